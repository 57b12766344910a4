#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "platform/object/Component.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/frame/StableSort.h"
#include "platform/frame/Time.h"

namespace {
constexpr double kEpsilon = 1e-6;

bool IsRotation(TweenKind k) { return k == TweenKind::Rotation || k == TweenKind::LocalRotation; }

float WrapSigned180(float d) {
    float r = std::fmod(d + 180.0f, 360.0f);
    if (r < 0.0f) r += 360.0f;
    return r - 180.0f;
}

// Calls a one-shot callback kept in a slot: moved out first, so the callback may create
// tweens or kill this one without pulling the function out from under itself.
void CallOnce(std::function<void()>& slot) {
    if (!slot) return;
    std::function<void()> fn = std::move(slot);
    slot = nullptr;
    fn();
}
}  // namespace

TweenManager* TweenManager::Current() {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    if (!e->tweens()) e->SetTweens(std::make_unique<TweenManager>());
    return static_cast<TweenManager*>(e->tweens());
}

TweenManager::TweenManager() {
    free_.reserve(256);
    pendingRelease_.reserve(256);
}

TweenManager::~TweenManager() = default;

std::uint32_t TweenManager::Create(TweenKind kind) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = std::uint32_t(slots_.size());
        // Room for a short sequence's timeline from the start: a slot keeps its containers'
        // memory from tween to tween, so a sequence made in a slot of plain tweens (the coin
        // counter's pulse, a flying coin) takes nothing from the heap.
        slots_.emplace_back().items.reserve(kItemsKept);
    }
    TweenData& d = slots_[index];
    d.alive = true;
    d.kind = kind;
    d.createdFrame = Time::frameCount();
    return index;
}

TweenData* TweenManager::Get(std::uint32_t index, std::uint32_t generation) {
    if (index >= slots_.size()) return nullptr;
    TweenData& d = slots_[index];
    return (d.alive && d.generation == generation) ? &d : nullptr;
}

bool TweenManager::TargetGone(const TweenData& d) const {
    if (d.hasTarget && !d.target) return true;
    if (d.kind == TweenKind::Color && !d.component) return true;
    return false;
}

bool TweenManager::TargetInactive(const TweenData& d) const {
    GameObject* t = d.target.Get();
    return d.hasTarget && t && !t->activeInHierarchy();
}

void TweenManager::CaptureStart(TweenData& d) {
    GameObject* obj = d.target.Get();
    switch (d.kind) {
        case TweenKind::Position:
        case TweenKind::LocalPosition:
        case TweenKind::Scale: {
            Transform& t = obj->transform();
            d.from = d.kind == TweenKind::Position        ? t.position()
                     : d.kind == TweenKind::LocalPosition ? t.localPosition()
                                                          : t.localScale();
            glm::vec3 to = d.relative ? d.from + d.to : d.to;
            d.change = to - d.from;
            break;
        }
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: {
            Transform& t = obj->transform();
            d.from = d.kind == TweenKind::Rotation ? t.eulerAngles() : t.localEulerAngles();
            d.change = d.relative ? d.to : d.to - d.from;
            if (!d.beyond360 && !d.relative)
                for (int i = 0; i < 3; ++i) d.change[i] = WrapSigned180(d.change[i]);
            break;
        }
        case TweenKind::Path:
        case TweenKind::LocalPath: {
            Transform& t = obj->transform();
            d.points[0] = d.kind == TweenKind::Path ? t.position() : t.localPosition();
            d.cumulative.resize(d.points.size());
            d.cumulative[0] = 0.0f;
            for (std::size_t i = 1; i < d.points.size(); ++i)
                d.cumulative[i] = d.cumulative[i - 1] + glm::length(d.points[i] - d.points[i - 1]);
            break;
        }
        case TweenKind::Float:
            if (d.relative) d.to.x = d.from.x + d.to.x;
            d.change.x = d.to.x - d.from.x;
            break;
        case TweenKind::Color: {
            Color c = d.getColor(*d.component.Get());
            d.colorFrom = {c.r, c.g, c.b, c.a};
            if (d.alphaOnly) d.colorTo = {c.r, c.g, c.b, d.colorTo.a};
            break;
        }
        case TweenKind::None:
        case TweenKind::Sequence: break;
    }
}

void TweenManager::Apply(TweenData& d, float eased, int loopIndex) {
    GameObject* obj = d.target.Get();
    const bool incremental = d.loopType == LoopType::Incremental;
    switch (d.kind) {
        case TweenKind::Position:
        case TweenKind::LocalPosition:
        case TweenKind::Scale:
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: {
            Transform& t = obj->transform();
            glm::vec3 cur;
            switch (d.kind) {
                case TweenKind::Position: cur = t.position(); break;
                case TweenKind::LocalPosition: cur = t.localPosition(); break;
                case TweenKind::Scale: cur = t.localScale(); break;
                case TweenKind::Rotation: cur = t.eulerAngles(); break;
                default: cur = t.localEulerAngles(); break;
            }
            const double k = incremental ? double(loopIndex) : 0.0;
            for (int i = 0; i < 3; ++i) {
                if (!(d.axisMask & (1 << i))) continue;
                double v = double(d.from[i]) + double(d.change[i]) * (k + double(eased));
                // An endless turn stays within one revolution, so precision never drifts.
                if (incremental && IsRotation(d.kind)) v = std::fmod(v, 360.0);
                cur[i] = float(v);
            }
            switch (d.kind) {
                case TweenKind::Position: t.SetPosition(cur); break;
                case TweenKind::LocalPosition: t.SetLocalPosition(cur); break;
                case TweenKind::Scale: t.SetLocalScale(cur); break;
                case TweenKind::Rotation: t.SetEulerAngles(cur); break;
                default: t.SetLocalEulerAngles(cur); break;
            }
            break;
        }
        case TweenKind::Path:
        case TweenKind::LocalPath: {
            const float total = d.cumulative.empty() ? 0.0f : d.cumulative.back();
            glm::vec3 p = d.points.back();
            if (total > 0.0f) {
                const float along = total * eased;
                std::size_t seg = 1;
                while (seg + 1 < d.points.size() && d.cumulative[seg] < along) ++seg;
                const float len = d.cumulative[seg] - d.cumulative[seg - 1];
                const float f = len > 0.0f ? (along - d.cumulative[seg - 1]) / len : 1.0f;
                p = d.points[seg - 1] + (d.points[seg] - d.points[seg - 1]) * std::clamp(f, 0.0f, 1.0f);
            }
            if (d.kind == TweenKind::Path)
                obj->transform().SetPosition(p);
            else
                obj->transform().SetLocalPosition(p);
            break;
        }
        case TweenKind::Float: {
            const double k = incremental ? double(loopIndex) : 0.0;
            if (d.floatSetter) d.floatSetter(float(double(d.from.x) + double(d.change.x) * (k + eased)));
            break;
        }
        case TweenKind::Color: {
            glm::vec4 v = d.colorFrom + (d.colorTo - d.colorFrom) * eased;
            Component& c = *d.component.Get();
            if (d.alphaOnly) {
                Color cur = d.getColor(c);
                cur.a = v.a;
                d.setColor(c, cur);
            } else {
                d.setColor(c, Color(v.r, v.g, v.b, v.a));
            }
            break;
        }
        case TweenKind::None:
        case TweenKind::Sequence: break;
    }
}

bool TweenManager::GotoTime(std::uint32_t index, double t) {
    TweenData& d = slots_[index];  // stable: the deque never moves its elements
    if (d.finished || !d.alive) return true;
    if (d.kind == TweenKind::Sequence) return GotoSequence(index, t);
    if (t + kEpsilon < d.delay) return false;
    if (TargetGone(d)) {
        d.finished = true;  // nothing left to move; stop without callbacks
        return true;
    }
    if (!d.started) {
        d.started = true;
        CaptureStart(d);
        CallOnce(d.onStart);
        if (!d.alive || d.finished || TargetGone(d)) return true;
    }
    const double active = t - d.delay;
    const double dur = d.duration;
    int loop;
    double frac;
    if (dur <= 0.0) {
        loop = d.loops < 0 ? 0 : std::max(d.loops - 1, 0);
        frac = 1.0;
    } else {
        loop = int(std::floor((active + kEpsilon) / dur));
        frac = (active - loop * dur) / dur;
        if (frac < 0.0) frac = 0.0;
    }
    const bool done = dur <= 0.0 ? d.loops >= 0 : (d.loops >= 0 && loop >= d.loops);
    if (done) {
        loop = std::max(d.loops - 1, 0);
        frac = 1.0;
    }
    float eased = Evaluate(d.ease, float(frac));
    if (d.loopType == LoopType::Yoyo && (loop % 2) == 1) eased = 1.0f - eased;
    Apply(d, eased, loop);
    d.completedLoops = loop;
    if (d.onUpdate) d.onUpdate();
    if (done && d.alive && !d.finished) {
        d.finished = true;
        CallOnce(d.onComplete);
        return true;
    }
    return done;
}

void TweenManager::PlayItems(std::uint32_t index, double local) {
    for (std::size_t j = 0; j < slots_[index].items.size(); ++j) {
        TweenData& d = slots_[index];
        SequenceItem& item = d.items[j];
        if (local + kEpsilon < item.at) continue;
        if (item.tween == UINT32_MAX) {
            if (item.fired) continue;
            item.fired = true;
            std::function<void()> fn = std::move(item.callback);
            if (fn) fn();
            slots_[index].items[j].callback = std::move(fn);
        } else {
            GotoTime(item.tween, local - item.at);
        }
        if (!slots_[index].alive) return;
    }
}

bool TweenManager::GotoSequence(std::uint32_t index, double t) {
    TweenData& d = slots_[index];
    if (t + kEpsilon < d.delay) return false;
    if (!d.started) {
        d.started = true;
        if (!d.itemsSorted) {
            // By start time, keeping the order of equal ones.
            StableSortInPlace(d.items.begin(), d.items.end(),
                              [](const SequenceItem& a, const SequenceItem& b) { return a.at < b.at; });
            d.itemsSorted = true;
        }
        CallOnce(d.onStart);
        if (!d.alive || d.finished) return true;
    }
    const double length = d.sequenceDuration;
    const double active = std::max(0.0, t - d.delay);
    int loop = length > 0.0 ? int(std::floor((active + kEpsilon) / length)) : std::max(d.loops, 1);
    double local = active - double(loop) * length;
    const bool last = d.loops >= 0 && loop >= d.loops;
    if (last) {
        loop = std::max(d.loops - 1, 0);
        local = length;
    }
    // Finish the loops passed since the last advance, then play into the current one.
    while (d.completedLoops < loop) {
        PlayItems(index, length);
        if (!d.alive || d.finished) return true;
        for (SequenceItem& item : d.items) {
            item.fired = false;
            if (item.tween != UINT32_MAX) {
                slots_[item.tween].finished = false;
                slots_[item.tween].completedLoops = 0;
            }
        }
        d.completedLoops++;
    }
    PlayItems(index, local);
    if (!d.alive || d.finished) return true;
    if (d.onUpdate) d.onUpdate();
    if (last) {
        d.finished = true;
        CallOnce(d.onComplete);
        return true;
    }
    return false;
}

void TweenManager::Advance(float scaledDelta, float unscaledDelta) {
    advancing_ = true;
    const std::int64_t frame = Time::frameCount();
    const std::size_t n = slots_.size();
    for (std::size_t i = 0; i < n; ++i) {
        TweenData& d = slots_[i];
        if (!d.alive || d.nested || d.finished || d.createdFrame == frame) continue;
        if (TargetGone(d) || TargetInactive(d)) {
            FinishKill(std::uint32_t(i), false);
            continue;
        }
        d.elapsed += d.unscaled ? unscaledDelta : scaledDelta;
        if (GotoTime(std::uint32_t(i), d.elapsed)) FinishKill(std::uint32_t(i), false);
    }
    advancing_ = false;
    for (std::uint32_t idx : pendingRelease_) Release(idx);
    pendingRelease_.clear();
}

void TweenManager::FinishKill(std::uint32_t index, bool complete) {
    TweenData& d = slots_[index];
    if (!d.alive) return;
    if (complete && !d.finished && !TargetGone(d)) {
        double end = d.delay + d.LoopLength() * (d.loops < 0 ? std::max(1, d.completedLoops + 1) : d.loops);
        GotoTime(index, end + kEpsilon);
        if (!d.finished && d.alive) {  // endless: stopped at the end of its current loop
            d.finished = true;
            CallOnce(d.onComplete);
        }
    }
    d.finished = true;
    if (advancing_) {
        if (d.alive) {
            d.alive = false;
            pendingRelease_.push_back(index);
        }
    } else {
        d.alive = false;
        Release(index);
    }
}

void TweenManager::Kill(std::uint32_t index, bool complete) { FinishKill(index, complete); }

void TweenManager::Release(std::uint32_t index) {
    TweenData& d = slots_[index];
    for (const SequenceItem& item : d.items)
        if (item.tween != UINT32_MAX) {
            TweenData& c = slots_[item.tween];
            c.alive = false;
            Release(item.tween);
        }
    const std::uint32_t gen = d.generation + 1;
    // Keep the containers' memory for the next tween in this slot.
    std::vector<SequenceItem> items = std::move(d.items);
    std::vector<glm::vec3> points = std::move(d.points);
    std::vector<float> cumulative = std::move(d.cumulative);
    std::string id = std::move(d.id);
    items.clear();
    points.clear();
    cumulative.clear();
    id.clear();
    d = TweenData();
    d.items = std::move(items);
    d.points = std::move(points);
    d.cumulative = std::move(cumulative);
    d.id = std::move(id);
    d.generation = gen;
    free_.push_back(index);
}

int TweenManager::KillById(std::string_view id, bool complete) {
    int n = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        TweenData& d = slots_[i];
        if (d.alive && !d.nested && !d.finished && d.id == id) {
            FinishKill(std::uint32_t(i), complete);
            ++n;
        }
    }
    return n;
}

int TweenManager::KillByTarget(const GameObject* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        TweenData& d = slots_[i];
        if (d.alive && !d.nested && !d.finished && d.hasTarget && d.target.Get() == target) {
            FinishKill(std::uint32_t(i), complete);
            ++n;
        }
    }
    return n;
}

int TweenManager::KillAll(bool complete) {
    int n = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        TweenData& d = slots_[i];
        if (d.alive && !d.nested) {
            FinishKill(std::uint32_t(i), complete);
            ++n;
        }
    }
    return n;
}

bool TweenManager::AnyWithId(std::string_view id) const {
    for (const TweenData& d : slots_)
        if (d.alive && !d.nested && !d.finished && d.id == id) return true;
    return false;
}

bool TweenManager::AnyWithTarget(const GameObject* target) const {
    for (const TweenData& d : slots_)
        if (d.alive && !d.nested && !d.finished && d.hasTarget && d.target.Get() == target) return true;
    return false;
}

int TweenManager::activeCount() const {
    int n = 0;
    for (const TweenData& d : slots_)
        if (d.alive && !d.nested && !d.finished) ++n;
    return n;
}

void TweenManager::Adopt(std::uint32_t sequence, std::uint32_t child, double at) {
    TweenData& s = slots_[sequence];
    TweenData& c = slots_[child];
    c.nested = true;
    s.items.push_back({at, child, nullptr, false});
    s.itemsSorted = false;
    s.sequenceDuration = std::max(s.sequenceDuration, at + c.LengthInSequence());
}
