#pragma once
#include "platform/object/Component.h"

// Carries the launcher and its anchors with the tank: every frame, after the tank has moved,
// the mount stands at the tank's centre, so the muzzle stays over the turret whatever the
// camera does (narrow windows raise the view).
class LauncherMount : public Component {
public:
    void Awake() override { LateUpdate(); }
    void LateUpdate() override;
};
