#include "grid/ProgressbarController.h"

#include "platform/Image.h"

ProgressbarController* ProgressbarController::instance = nullptr;

void ProgressbarController::Awake() {
    instance = this;
    if (imgFill) imgFill->SetFillAmount(0.0f);
}

void ProgressbarController::OnDestroy() {
    if (instance == this) instance = nullptr;
}
