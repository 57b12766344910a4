#pragma once
#include "platform/object/Component.h"

// A fire thrown by a napalm shell. Where it meets the ground it leaves a burning patch;
// blocks it flies through are not touched.
class FireFlyProjectile : public Component {
public:
    void OnTriggerEnter2D(Collider2D* other) override;
};
