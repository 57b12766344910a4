#pragma once

#include "platform/ui/UISelectable.h"

// A UI button: onClick listeners run on a click while it is interactable.
class Button : public UISelectable {
public:
    void AddClickListener(Listener l) { onClick_.push_back(std::move(l)); }
    void RemoveAllClickListeners() { onClick_.clear(); }
    // As if clicked (game code and tests).
    void Click() { PointerClick(); }

protected:
    void Activate() override;

private:
    std::vector<Listener> onClick_;
};
