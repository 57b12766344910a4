#include "presentation/TutorialBallistics.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/object/Transform.h"

bool TutorialBallistics::Angles(float x, float y, float v, float* high, float* low) {
    constexpr float g = 9.81f;
    const float v2 = v * v;
    // Negative means no arc reaches the target. For v = 20, x = 20, y = 0 it is about 121506,
    // giving angles near 75.3 and 14.7 degrees.
    const float d = v2 * v2 - g * (g * x * x + 2.0f * y * v2);
    if (d < 0.0f) return false;
    const float root = std::sqrt(d);
    *high = std::atan2(v2 + root, g * x) * 180.0f / glm::pi<float>();
    *low = std::atan2(v2 - root, g * x) * 180.0f / glm::pi<float>();
    return true;
}

void TutorialBallistics::Update() {
    if (!targetObj || !gunObj) return;
    const glm::vec3 gun = gunObj->position();
    const glm::vec3 target = targetObj->position();
    const glm::vec2 flat(target.x - gun.x, target.z - gun.z);
    float high = 0.0f, low = 0.0f;
    if (!Angles(glm::length(flat), target.y - gun.y, bulletSpeed, &high, &low)) return;
    // Raising the barrel is a negative x rotation: 75.3 becomes 284.7.
    gunObj->SetLocalEulerAngles(glm::vec3(360.0f - high, 0.0f, 0.0f));
    // Towards the target about the vertical axis only.
    const float yaw = std::atan2(flat.x, flat.y) * 180.0f / glm::pi<float>();
    transform().SetEulerAngles(glm::vec3(0.0f, yaw, 0.0f));
}
