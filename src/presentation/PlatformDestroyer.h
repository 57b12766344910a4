#pragma once
#include "platform/object/Component.h"
#include "platform/object/Handle.h"

class GameObject;

// On each ground piece: switches the piece off once it is behind the "DestructionPoint".
class PlatformDestroyer : public Component {
public:
    Handle<GameObject> platformDestructionPoint;

    void Start() override;
    void Update() override;
};
