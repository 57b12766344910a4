#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/object/Component.h"

class GameObject;
class Template;
struct Sprite;

// A pool of inactive copies of one template. A caller takes a free copy (still inactive),
// activates and places it, and later deactivates it, which hands it back. When every copy is
// in use the pool grows by exactly one copy; it never shrinks and never destroys a copy.
class ObjectPooler : public Component {
public:
    const Template* pooledObject = nullptr;  // the template copies are made from (templates outlive scenes)
    int32_t pooledAmount = 0;                // initial count; afterwards the number of copies
    std::vector<GameObject*> pooledObjects;  // the copies, in creation order: its own children, gone only with it

    // Registers the pool under its pool name, then builds its copies.
    void Awake() override;
    void OnDestroy() override;
    // The name the registry knows the pool by: its object's name, or its class's for the pools
    // the game calls by class (their `instance`).
    virtual std::string PoolName() const;

    // The creation step: builds the initial copies, each a deactivated child of the pool.
    virtual void CreatePool();
    // The first copy that is not active in the scene, or a new one when all are in use.
    virtual GameObject* GetPooledObject();
    virtual GameObject* _GetPooledObject();
    // A free copy switched on at a world position (the one-shot effects); null when there is none.
    GameObject* ShowAt(const glm::vec3& position);
    // No copy is active.
    virtual bool IsAllObjectDisable();

    // Gives every child of the pool the sprite, through its sprite renderer (the ground
    // pieces follow the background).
    void SetSpriteAllGround(const std::shared_ptr<Sprite>& sprite);

protected:
    void Register();
    // One deactivated copy of tpl as a child of the pool (not yet in the list).
    GameObject* CreateCopy(const Template* tpl);
    // Switches a free copy on at a world position; null stays null.
    static GameObject* Show(GameObject* copy, const glm::vec3& position);
};
