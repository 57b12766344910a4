#include "grid/ProgressbarController.h"

#include "platform/render/Image.h"

void ProgressbarController::Awake() {
    if (imgFill) imgFill->SetFillAmount(0.0f);
}
