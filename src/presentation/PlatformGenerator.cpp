#include "presentation/PlatformGenerator.h"

#include "grid/ObjectPooler.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"

void PlatformGenerator::Start() {
    platformWidth = kPlatformWidth;
    // The first frame of the scene is drawn with the ground already under the whole view; from
    // then on one piece a frame keeps far ahead of any drive.
    for (int i = 0; i < 64 && PlaceNext(); ++i) {}
}

void PlatformGenerator::Update() { PlaceNext(); }

bool PlatformGenerator::PlaceNext() {
    if (!generationPoint || platformWidth <= 0.0f) return false;
    glm::vec3 p = transform().position();
    if (p.x >= generationPoint->position().x) return false;
    const float poolY = objectPooler ? objectPooler->transform().position().y : p.y;
    p = glm::vec3(p.x + platformWidth, poolY, p.z);
    transform().SetPosition(p);
    GameObject* piece = objectPooler ? objectPooler->GetPooledObject() : nullptr;
    if (!piece) return true;
    piece->transform().SetPosition(glm::vec3(p.x, p.y, kPieceZ));
    piece->transform().SetEulerAngles(transform().eulerAngles());
    piece->SetActive(true);
    return true;
}
