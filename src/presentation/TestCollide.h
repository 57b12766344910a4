#pragma once
#include "platform/object/Component.h"

// Developer aid: when a collider enters its trigger, logs every collider within range.
class TestCollide : public Component {
public:
    float range = 0.5f;

    void OnTriggerEnter2D(Collider2D* other) override;
};
