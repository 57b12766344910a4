#include "platform/tween/Tweens.h"

#include "platform/object/GameObject.h"
#include "platform/tween/TweenManager.h"

namespace {
constexpr std::uint8_t kX = 1, kY = 2, kZ = 4, kAll = 7;

Tween Make(TweenKind kind, GameObject* target, const glm::vec3& to, float duration, std::uint8_t mask) {
    TweenManager* m = TweenManager::Current();
    if (!m) return {};
    std::uint32_t index = m->Create(kind);
    TweenData& d = m->Slot(index);
    if (target) {
        d.target = Handle<GameObject>(target);
        d.hasTarget = true;
    }
    d.to = to;
    d.duration = duration > 0.0f ? duration : 0.0f;
    d.axisMask = mask;
    return Tween(index, d.generation);
}

Tween MakePath(TweenKind kind, GameObject& obj, std::vector<glm::vec3> points, float duration) {
    Tween t = Make(kind, &obj, glm::vec3(0.0f), duration, kAll);
    TweenManager* m = TweenManager::Current();
    if (!m || !t.IsActive()) return t;
    TweenData& d = m->Slot(t.index());
    d.points.clear();
    d.points.push_back(glm::vec3(0.0f));  // the start, filled in when the tween starts
    d.points.insert(d.points.end(), points.begin(), points.end());
    if (d.points.size() < 2) d.kind = TweenKind::None;
    return t;
}
}  // namespace

Tween Tweens::Move(GameObject& o, const glm::vec3& to, float dur) {
    return Make(TweenKind::Position, &o, to, dur, kAll);
}
Tween Tweens::MoveX(GameObject& o, float to, float dur) { return Make(TweenKind::Position, &o, {to, 0, 0}, dur, kX); }
Tween Tweens::MoveY(GameObject& o, float to, float dur) { return Make(TweenKind::Position, &o, {0, to, 0}, dur, kY); }
Tween Tweens::MoveZ(GameObject& o, float to, float dur) { return Make(TweenKind::Position, &o, {0, 0, to}, dur, kZ); }
Tween Tweens::LocalMove(GameObject& o, const glm::vec3& to, float dur) {
    return Make(TweenKind::LocalPosition, &o, to, dur, kAll);
}
Tween Tweens::LocalMoveX(GameObject& o, float to, float dur) {
    return Make(TweenKind::LocalPosition, &o, {to, 0, 0}, dur, kX);
}
Tween Tweens::LocalMoveY(GameObject& o, float to, float dur) {
    return Make(TweenKind::LocalPosition, &o, {0, to, 0}, dur, kY);
}
Tween Tweens::LocalMoveZ(GameObject& o, float to, float dur) {
    return Make(TweenKind::LocalPosition, &o, {0, 0, to}, dur, kZ);
}
Tween Tweens::Path(GameObject& o, std::vector<glm::vec3> points, float dur) {
    return MakePath(TweenKind::Path, o, std::move(points), dur);
}
Tween Tweens::LocalPath(GameObject& o, std::vector<glm::vec3> points, float dur) {
    return MakePath(TweenKind::LocalPath, o, std::move(points), dur);
}
Tween Tweens::Scale(GameObject& o, const glm::vec3& to, float dur) { return Make(TweenKind::Scale, &o, to, dur, kAll); }
Tween Tweens::Scale(GameObject& o, float to, float dur) { return Make(TweenKind::Scale, &o, glm::vec3(to), dur, kAll); }
Tween Tweens::ScaleX(GameObject& o, float to, float dur) { return Make(TweenKind::Scale, &o, {to, 0, 0}, dur, kX); }
Tween Tweens::ScaleY(GameObject& o, float to, float dur) { return Make(TweenKind::Scale, &o, {0, to, 0}, dur, kY); }

Tween Tweens::Rotate(GameObject& o, const glm::vec3& to, float dur, RotateMode mode) {
    Tween t = Make(TweenKind::Rotation, &o, to, dur, kAll);
    if (TweenManager* m = TweenManager::Current(); m && t.IsActive())
        m->Slot(t.index()).beyond360 = mode == RotateMode::FastBeyond360;
    return t;
}

Tween Tweens::LocalRotate(GameObject& o, const glm::vec3& to, float dur, RotateMode mode) {
    Tween t = Make(TweenKind::LocalRotation, &o, to, dur, kAll);
    if (TweenManager* m = TweenManager::Current(); m && t.IsActive())
        m->Slot(t.index()).beyond360 = mode == RotateMode::FastBeyond360;
    return t;
}

Tween Tweens::Float(float from, float to, float dur, std::function<void(float)> setter, GameObject* target) {
    Tween t = Make(TweenKind::Float, target, {to, 0, 0}, dur, kX);
    if (TweenManager* m = TweenManager::Current(); m && t.IsActive()) {
        TweenData& d = m->Slot(t.index());
        d.from.x = from;
        d.floatSetter = std::move(setter);
    }
    return t;
}

Tween Tweens::Delay(float dur, GameObject* target) { return Make(TweenKind::None, target, glm::vec3(0.0f), dur, 0); }

Tween Tweens::ColorImpl(Component& c, ColorGetter get, ColorSetter set, const Color& to, float dur, bool alphaOnly) {
    Tween t = Make(TweenKind::Color, &c.gameObject(), glm::vec3(0.0f), dur, 0);
    if (TweenManager* m = TweenManager::Current(); m && t.IsActive()) {
        TweenData& d = m->Slot(t.index());
        d.component = Handle<Component>(&c);
        d.getColor = get;
        d.setColor = set;
        d.colorTo = {to.r, to.g, to.b, to.a};
        d.alphaOnly = alphaOnly;
    }
    return t;
}

Sequence Tweens::NewSequence() {
    TweenManager* m = TweenManager::Current();
    if (!m) return {};
    std::uint32_t index = m->Create(TweenKind::Sequence);
    TweenData& d = m->Slot(index);
    d.ease = Ease::Linear;
    return Sequence(index, d.generation);
}

int Tweens::Kill(std::string_view id, bool complete) {
    TweenManager* m = TweenManager::Current();
    return m ? m->KillById(id, complete) : 0;
}

int Tweens::Kill(GameObject* target, bool complete) {
    TweenManager* m = TweenManager::Current();
    return m ? m->KillByTarget(target, complete) : 0;
}

int Tweens::KillAll(bool complete) {
    TweenManager* m = TweenManager::Current();
    return m ? m->KillAll(complete) : 0;
}

bool Tweens::IsTweening(std::string_view id) {
    TweenManager* m = TweenManager::Current();
    return m && m->AnyWithId(id);
}

bool Tweens::IsTweening(GameObject* target) {
    TweenManager* m = TweenManager::Current();
    return m && m->AnyWithTarget(target);
}

int Tweens::activeCount() {
    TweenManager* m = TweenManager::Current();
    return m ? m->activeCount() : 0;
}
