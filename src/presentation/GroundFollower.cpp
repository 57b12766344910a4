#include "presentation/GroundFollower.h"

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/object/Transform.h"

void GroundFollower::LateUpdate() {
    Camera* camera = Camera::main();
    if (!camera || tileWidth <= 0.0f) return;
    const float cameraX = camera->transform().position().x;
    const glm::vec3 p = transform().position();
    // With tiles 10 wide, a camera at 26 gives round(2.6) * 10 = 30.
    const float snapped = std::round(cameraX / tileWidth) * tileWidth;
    if (snapped != p.x) transform().SetPosition(glm::vec3(snapped, p.y, p.z));
}
