#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/frame/Color.h"
#include "platform/object/Component.h"
#include "platform/object/Handle.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

class GameObject;

enum class RotateMode {
    Fast,           // the shortest way, never more than 180 degrees per axis
    FastBeyond360,  // exactly the difference, turns beyond 360 degrees allowed
};

// Creating and killing tweens on the current engine. Transform tweens take the object as
// their target; a tween of a destroyed or inactive target stops silently (no callbacks).
class Tweens {
public:
    // Position, world or local, all axes or one.
    static Tween Move(GameObject& obj, const glm::vec3& to, float duration);
    static Tween MoveX(GameObject& obj, float to, float duration);
    static Tween MoveY(GameObject& obj, float to, float duration);
    static Tween MoveZ(GameObject& obj, float to, float duration);
    static Tween LocalMove(GameObject& obj, const glm::vec3& to, float duration);
    static Tween LocalMoveX(GameObject& obj, float to, float duration);
    static Tween LocalMoveY(GameObject& obj, float to, float duration);
    static Tween LocalMoveZ(GameObject& obj, float to, float duration);
    // Through the points in straight segments at constant speed, from where the object is.
    static Tween Path(GameObject& obj, std::vector<glm::vec3> points, float duration);
    static Tween LocalPath(GameObject& obj, std::vector<glm::vec3> points, float duration);
    // Local scale.
    static Tween Scale(GameObject& obj, const glm::vec3& to, float duration);
    static Tween Scale(GameObject& obj, float to, float duration);
    static Tween ScaleX(GameObject& obj, float to, float duration);
    static Tween ScaleY(GameObject& obj, float to, float duration);
    // Euler degrees, world or local.
    static Tween Rotate(GameObject& obj, const glm::vec3& to, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(GameObject& obj, const glm::vec3& to, float duration, RotateMode mode = RotateMode::Fast);
    // Any float through a setter; the target, if given, bounds its life.
    static Tween Float(float from, float to, float duration, std::function<void(float)> setter,
                       GameObject* target = nullptr);
    // Does nothing for its duration: a timer with OnComplete.
    static Tween Delay(float duration, GameObject* target = nullptr);

    // Colour and alpha of any component with `Color color() const` and `SetColor(Color)`
    // (sprites, images, texts). Its object is the target.
    template <class C>
    static Tween ColorTo(C& component, const Color& to, float duration) {
        return ColorImpl(component, &GetColorOf<C>, &SetColorOf<C>, to, duration, false);
    }
    template <class C>
    static Tween Fade(C& component, float alpha, float duration) {
        Color to = component.color();
        to.a = alpha;
        return ColorImpl(component, &GetColorOf<C>, &SetColorOf<C>, to, duration, true);
    }

    static Sequence NewSequence();

    // Kill the top-level tweens and sequences with this id / on this target. complete: jump to
    // their end and run OnComplete. Returns how many were killed.
    static int Kill(std::string_view id, bool complete = false);
    static int Kill(GameObject* target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(std::string_view id);
    static bool IsTweening(GameObject* target);
    static int activeCount();

    using ColorGetter = Color (*)(Component&);
    using ColorSetter = void (*)(Component&, const Color&);

private:
    template <class C>
    static Color GetColorOf(Component& c) {
        return static_cast<C&>(c).color();
    }
    template <class C>
    static void SetColorOf(Component& c, const Color& v) {
        static_cast<C&>(c).SetColor(v);
    }
    static Tween ColorImpl(Component& c, ColorGetter get, ColorSetter set, const Color& to, float duration,
                           bool alphaOnly);
};
