#include "platform/ui/UISelectable.h"

#include "platform/object/GameObject.h"
#include "platform/ui/UIGraphic.h"

UISelectable::UISelectable() { target_ = gameObject().GetComponent<UIGraphic>(); }

void UISelectable::SetInteractable(bool on) {
    interactable_ = on;
    ApplyTint();
}

void UISelectable::SetTargetGraphic(UIGraphic* g) {
    if (target_) target_->SetTint(Color::White());
    target_ = g;
    ApplyTint();
}

void UISelectable::ApplyTint() {
    if (!target_) return;
    if (!interactable_) {
        target_->SetTint(disabledColor);
    } else if (pressed_) {
        target_->SetTint(pressedColor);
    } else {
        target_->SetTint(normalColor);
    }
}

void UISelectable::RemoveAllPointerListeners() {
    onPointerDown_.clear();
    onPointerUp_.clear();
    onPointerClick_.clear();
}

void UISelectable::Fire(const std::vector<Listener>& ls) {
    // A copy: a listener may add or remove listeners.
    std::vector<Listener> copy = ls;
    for (auto& l : copy) {
        if (l) l();
    }
}

void UISelectable::PointerDown() {
    pressed_ = true;
    ApplyTint();
    Fire(onPointerDown_);
}

void UISelectable::PointerUp() {
    pressed_ = false;
    ApplyTint();
    Fire(onPointerUp_);
}

void UISelectable::PointerClick() {
    Fire(onPointerClick_);
    if (interactable_ && isActiveAndEnabled()) Activate();
}

void UISelectable::OnEnable() { ApplyTint(); }

void UISelectable::OnDisable() {
    pressed_ = false;
    ApplyTint();
}
