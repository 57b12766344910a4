#include "grid/ProgressbarController.h"

#include "platform/ui/Image.h"

void ProgressbarController::Awake() {
    if (imgFill) imgFill->SetFillAmount(0.0f);
}
