#include "flow/LoadingScreenFit.h"

#include "platform/ui/Canvas.h"
#include "platform/frame/Screen.h"

void LoadingScreenFit::Update() {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || Screen::height() <= 0) return;
    const glm::vec2 reference = canvas->referenceResolution();
    const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    canvas->SetMatchWidthOrHeight(aspect >= reference.x / reference.y ? 1.0f : 0.0f);
}
