#pragma once

#include "platform/object/Component.h"

class VidoeScenes;

// Starts the advertising service once for the whole app (its object survives scene changes)
// and holds the video component of its own object.
class ADManager : public Component {
public:
    // The first copy stays and a later one removes itself (the reverse of SceneInstance,
    // where the last to wake wins), so the pointer is kept by hand.
    static ADManager* instance;
    static ADManager* Instance() { return instance; }  // the same, read as a property
    VidoeScenes* vidSce = nullptr;  // on its own object, gone only with it

    void Awake() override;
    void OnDestroy() override;
};
