#pragma once
#include "platform/object/Component.h"
#include "platform/object/Routine.h"

// Ends a particle effect once its particles have died: every activation starts a check every
// 0.5 s; when the effect (children included) has no live particle left, the object is switched
// off (OnlyDeactivate, so a pool can hand it out again) or destroyed.
class ParticleUpgradeLevelManager : public Component {
public:
    bool OnlyDeactivate = true;

    void OnEnable() override;

private:
    Routine CheckIfAlive();
};
