#pragma once
#include <vector>

#include "platform/Handle.h"
#include "platform/SceneInstance.h"

class GameObject;
class Tank;

// The parallax background that follows the tank. Only its shell exists in this build: the
// controller's calls (the reset stops it following and hands it the new tank) and the copy list
// the landscape change writes into. No scene object carries it yet, so its instance stays null
// and the controller skips it; the scene's landscape is the Backdrop until the layers are built.
class BackGround : public SceneInstance<BackGround> {
public:
    Handle<GameObject> player;                 // the object followed: the tank
    std::vector<GameObject*> allCreateSprite;  // every sprite copy, layer by layer, three per layer
    bool isFollowTank = false;                 // the background follows player

    // Follows the tank from now on.
    void SetTank(Tank* tank);
};
