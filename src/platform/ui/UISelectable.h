#pragma once

#include <functional>
#include <vector>

#include "platform/frame/Color.h"
#include "platform/object/Component.h"

class UIGraphic;

// A UI control that takes presses (buttons, toggles). Pointer down, up and
// click are reported whether or not it is interactable (a game plays its
// "disabled" sound on a click of a disabled button); the control's own action
// only happens while it is interactable. The target graphic (the object's
// image by default) is tinted: pressed darker, disabled greyed out.
class UISelectable : public Component {
public:
    using Listener = std::function<void()>;

    UISelectable();

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    UIGraphic* targetGraphic() const { return target_; }
    void SetTargetGraphic(UIGraphic* g);
    bool pressed() const { return pressed_; }

    void AddPointerDownListener(Listener l) { onPointerDown_.push_back(std::move(l)); }
    void AddPointerUpListener(Listener l) { onPointerUp_.push_back(std::move(l)); }
    void AddPointerClickListener(Listener l) { onPointerClick_.push_back(std::move(l)); }
    void RemoveAllPointerListeners();

    // Sent by the event system.
    void PointerDown();
    void PointerUp();
    void PointerClick();

    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The control's own action on a click while interactable.
    virtual void Activate() = 0;
    void ApplyTint();

private:
    static void Fire(const std::vector<Listener>& ls);
    UIGraphic* target_ = nullptr;
    bool interactable_ = true;
    bool pressed_ = false;
    std::vector<Listener> onPointerDown_, onPointerUp_, onPointerClick_;
};
