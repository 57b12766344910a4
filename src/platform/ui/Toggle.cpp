#include "platform/ui/Toggle.h"

#include "platform/object/GameObject.h"

void Toggle::SetGraphic(GameObject* g) {
    graphic_ = g;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (GameObject* g = graphic_.Get()) g->SetActive(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    std::vector<ValueListener> copy = onValueChanged_;
    for (auto& l : copy) {
        if (l) l(isOn_);
    }
}
