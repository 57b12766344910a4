#include "flow/FloatingLabels.h"

#include <string>

#include "grid/CoinObjectPooler.h"
#include "grid/DynamicGrid.h"
#include "platform/frame/Log.h"
#include "platform/frame/Random.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/render/TextMesh.h"
#include "platform/tween/Tweens.h"
#include "ui/CoinText.h"

void FloatingLabels::CoinFly(const glm::vec3& from, const glm::vec3& to, int64_t value, void (*landed)()) {
    if (!CoinObjectPooler::instance) return;
    GameObject* label = CoinObjectPooler::instance->GetPooledObject();
    if (!label) return;
    CoinText* text = label->GetComponent<CoinText>();
    if (!text) {
        Log::Error("Coin label without its text: ", label->name());
        return;
    }
    label->SetActive(true);
    TextMesh* mesh = text->textCoin;
    if (mesh) mesh->SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
    text->SetText(std::to_string(value));
    text->SetSize(0.06f);
    text->flyFrom = from;
    label->transform().SetLocalScale(glm::vec3(0.0f));
    label->transform().SetPosition(from);
    // Every tween here (and the sequence) is on the label, and a tween whose target is gone or
    // switched off ends without its callbacks: they may hold the label itself. Each callback
    // holds at most two pointers, so none of them allocates.
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Scale(*label, 0.5f, 0.2f).OnStart([label, text] {
        Tweens::Move(*label, text->flyFrom + glm::vec3(0.0f, 1.5f, 0.0f), 0.2f);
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
    GameObject* label = CoinObjectPooler::instance->GetPooledObject();
    if (!label) return;
    label->SetActive(true);
    label->transform().SetLocalScale(glm::vec3(1.0f));
    CoinText* text = label->GetComponent<CoinText>();
    TextMesh* mesh = text ? text->textCoin : nullptr;
    if (mesh) mesh->SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
    const float cell = DynamicGrid::instance ? DynamicGrid::instance->cellSize.x : 0.0f;
    const float r = Random::Range(-cell, cell);
    label->transform().SetPosition(glm::vec3(position.x + 0.5f * r, position.y, position.z));
    if (text) {
        text->SetText(std::to_string(-value));
        text->SetSize(0.03f);
    }
    // The move's target is the label itself: a tween whose target is gone or switched off ends
    // without its callbacks, so the completion may hold the plain pointer (a handle would not
    // fit the callback's inline storage and cost an allocation per hit).
    Tweens::Move(*label, label->transform().position() + glm::vec3(0.0f, 2.0f, 0.0f), 0.5f)
        .OnStart([mesh] {
            if (mesh) Tweens::Fade(*mesh, 0.0f, 0.22f).SetDelay(0.22f);
        })
        .OnComplete([label] { label->SetActive(false); });
}
