#include "weapons/GunInput.h"

#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"

glm::vec2 GunInput::ScreenToWorld(glm::vec2 screen) {
    const Camera* camera = Camera::main();
    if (!camera) return screen;
    const glm::vec3 w = camera->ScreenToWorldPoint(screen);
    return glm::vec2(w.x, w.y);
}

bool GunInput::IsOverUI(int fingerId) {
    const EventSystem* events = EventSystem::current();
    return events && events->IsPointerOverGameObject(fingerId);
}
