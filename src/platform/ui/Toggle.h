#pragma once

#include <functional>
#include <vector>

#include "platform/object/Handle.h"
#include "platform/ui/UISelectable.h"

// A UI switch: a click while interactable flips isOn; the graphic (a check
// mark) shows while it is on; value-change listeners hear every change.
class Toggle : public UISelectable {
public:
    using ValueListener = std::function<void(bool)>;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void AddValueChangedListener(ValueListener l) { onValueChanged_.push_back(std::move(l)); }
    void RemoveAllValueChangedListeners() { onValueChanged_.clear(); }

    // The object shown while on.
    GameObject* graphic() const { return graphic_.Get(); }
    void SetGraphic(GameObject* g);

protected:
    void Activate() override { SetIsOn(!isOn_); }

private:
    void ShowGraphic();
    bool isOn_ = false;
    Handle<GameObject> graphic_;
    std::vector<ValueListener> onValueChanged_;
};
