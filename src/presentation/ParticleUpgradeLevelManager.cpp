#include "presentation/ParticleUpgradeLevelManager.h"

#include "platform/object/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/object/World.h"

void ParticleUpgradeLevelManager::OnEnable() {
    transform().SetLocalPosition(glm::vec3(0.0f));
    StartCoroutine(CheckIfAlive(), "CheckIfAlive");
}

Routine ParticleUpgradeLevelManager::CheckIfAlive() {
    while (true) {
        co_await Wait(0.5);
        ParticleSystem* ps = GetComponent<ParticleSystem>();
        if (!ps) ps = GetComponentInChildren<ParticleSystem>();
        // An object with no particle system counts as finished, so it goes at the first check,
        // half a second in.
        if (ps && ps->IsAlive(true)) continue;
        if (OnlyDeactivate) {
            gameObject().SetActive(false);
        } else {
            Destroy(&gameObject());
        }
        co_return;
    }
}
