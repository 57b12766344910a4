#include "platform/ui/Button.h"

void Button::Activate() {
    std::vector<Listener> copy = onClick_;
    for (auto& l : copy) {
        if (l) l();
    }
}
