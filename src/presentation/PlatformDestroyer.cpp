/*
 * Start looks the point up by name once; Update then compares x each frame, and without a point
 * the piece stays active.
 */
#include "presentation/PlatformDestroyer.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"

void PlatformDestroyer::Start() { platformDestructionPoint = GameObject::Find("DestructionPoint"); }

void PlatformDestroyer::Update() {
    GameObject* point = platformDestructionPoint.Get();
    if (point && transform().position().x < point->transform().position().x) gameObject().SetActive(false);
}
