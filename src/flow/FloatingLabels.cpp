#include "flow/FloatingLabels.h"

#include <algorithm>
#include <limits>
#include <string>

#include <glm/glm.hpp>

#include "core/Saturating.h"
#include "grid/CoinObjectPooler.h"
#include "grid/DynamicGrid.h"
#include "platform/frame/Log.h"
#include "platform/frame/Random.h"
#include "platform/frame/Time.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/render/TextMesh.h"
#include "platform/tween/Tweens.h"
#include "ui/CanvasTop.h"
#include "ui/CoinText.h"

namespace {

// A label of that kind to add `value` to instead of starting one more: one that started at the
// same place a moment ago, or, with the kind's labels all in use, the newest of them.
CoinText* LabelToMergeInto(bool damage, const glm::vec3& from) {
    if (!CoinObjectPooler::instance) return nullptr;
    const double now = Time::time();
    CoinText* newest = nullptr;
    int live = 0;
    for (GameObject* o : CoinObjectPooler::instance->pooledObjects) {
        if (!o || !o->activeSelf()) continue;
        CoinText* t = o->GetComponent<CoinText>();
        if (!t || t->isDamage != damage) continue;
        ++live;
        if (!newest || t->startedAt > newest->startedAt) newest = t;
        const glm::vec2 d(t->flyFrom.x - from.x, t->flyFrom.y - from.y);
        if (now - t->startedAt <= FloatingLabels::kMergeSeconds &&
            glm::dot(d, d) <= FloatingLabels::kMergeDistance * FloatingLabels::kMergeDistance)
            return t;
    }
    const int cap = damage ? FloatingLabels::kMaxDamageLabels : FloatingLabels::kMaxCoinLabels;
    return live >= cap ? newest : nullptr;
}

void Merge(CoinText& into, int64_t value, bool damage) {
    into.amount = Saturating::Add(into.amount, value);
    into.SetText(std::to_string(damage ? -into.amount : into.amount));
}

// The highest a label may rise: under the top bar.
float Ceiling(float halfHeight) {
    return CanvasTop::instance ? CanvasTop::instance->BarBottomWorldY() - halfHeight
                               : std::numeric_limits<float>::max();
}

}  // namespace

void FloatingLabels::CoinFly(const glm::vec3& from, const glm::vec3& to, int64_t value, void (*landed)()) {
    if (!CoinObjectPooler::instance) return;
    if (CoinText* same = LabelToMergeInto(false, from)) {
        // The coins are already counted; that label's landing shows the new count.
        Merge(*same, value, false);
        return;
    }
    GameObject* label = CoinObjectPooler::instance->GetPooledObject();
    if (!label) return;
    CoinText* text = label->GetComponent<CoinText>();
    if (!text) {
        Log::Error("Coin label without its text: ", label->name());
        return;
    }
    label->SetActive(true);
    TextMesh* mesh = text->textCoin;
    if (mesh) {
        mesh->SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
        mesh->SetSortingOrder(kCoinOrder);
    }
    text->SetText(std::to_string(value));
    text->SetSize(0.06f);
    text->flyFrom = from;
    text->amount = value;
    text->startedAt = Time::time();
    text->isDamage = false;
    label->transform().SetLocalScale(glm::vec3(0.0f));
    label->transform().SetPosition(from);
    // Every tween here (and the sequence) is on the label, and a tween whose target is gone or
    // switched off ends without its callbacks: they may hold the label itself. Each callback
    // holds at most two pointers, so none of them allocates.
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Scale(*label, 0.5f, 0.2f).OnStart([label, text] {
        glm::vec3 up = text->flyFrom + glm::vec3(0.0f, 1.5f, 0.0f);
        up.y = std::min(up.y, Ceiling(kCoinHalfHeight));
        Tweens::Move(*label, up, 0.2f);
        if (text->textCoin) Tweens::Fade(*text->textCoin, 1.0f, 0.2f);
    }));
    s.Append(Tweens::Move(*label, glm::vec3(to.x - 1.0f, to.y, 0.0f), 0.5f).OnStart([label] {
        Tweens::Scale(*label, 1.0f, 0.35f);
        Tweens::Scale(*label, 0.0f, 0.1f).SetDelay(0.35f);
    }));
    s.OnComplete([label, landed] {
        label->SetActive(false);
        landed();
    });
    s.SetTarget(label);
}

void FloatingLabels::DamageFly(const glm::vec3& position, int64_t value) {
    if (!CoinObjectPooler::instance) return;
    // Drawn for every hit, merged or not, so the game's random sequence does not depend on it.
    const float cell = DynamicGrid::instance ? DynamicGrid::instance->cellSize.x : 0.0f;
    const float r = Random::Range(-cell, cell);
    if (CoinText* same = LabelToMergeInto(true, position)) {
        Merge(*same, value, true);
        return;
    }
    GameObject* label = CoinObjectPooler::instance->GetPooledObject();
    if (!label) return;
    label->SetActive(true);
    label->transform().SetLocalScale(glm::vec3(1.0f));
    CoinText* text = label->GetComponent<CoinText>();
    TextMesh* mesh = text ? text->textCoin : nullptr;
    if (mesh) {
        mesh->SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
        mesh->SetSortingOrder(kDamageOrder);
    }
    label->transform().SetPosition(glm::vec3(position.x + 0.5f * r, position.y, position.z));
    if (text) {
        text->SetText(std::to_string(-value));
        text->SetSize(0.03f);
        text->flyFrom = position;
        text->amount = value;
        text->startedAt = Time::time();
        text->isDamage = true;
    }
    // The move's target is the label itself: a tween whose target is gone or switched off ends
    // without its callbacks, so the completion may hold the plain pointer (a handle would not
    // fit the callback's inline storage and cost an allocation per hit).
    glm::vec3 top = label->transform().position() + glm::vec3(0.0f, 2.0f, 0.0f);
    top.y = std::max(label->transform().position().y, std::min(top.y, Ceiling(kDamageHalfHeight)));
    Tweens::Move(*label, top, 0.5f)
        .OnStart([mesh] {
            if (mesh) Tweens::Fade(*mesh, 0.0f, 0.22f).SetDelay(0.22f);
        })
        .OnComplete([label] { label->SetActive(false); });
}
