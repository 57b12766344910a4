#include "presentation/PlatformDestroyer.h"

#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"

void PlatformDestroyer::Start() { platformDestructionPoint = GameObject::Find("DestructionPoint"); }

void PlatformDestroyer::Update() {
    GameObject* point = platformDestructionPoint.Get();
    if (point && transform().position().x < point->transform().position().x) gameObject().SetActive(false);
}
