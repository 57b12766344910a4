#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/object/Handle.h"
#include "platform/object/Routine.h"
#include "platform/object/SceneInstance.h"

class GameObject;
class ObjectPooler;
class PoolerManager;
class Transform;
struct Sprite;

// Turns one item use into projectiles in the world: where they start, how many, how they fly
// (ballistic arcs, straight rockets, falling bombs, a sweeping beam), when each leaves and
// which sound plays. Every projectile and effect comes from a pool.
class MissileLauncher : public SceneInstance<MissileLauncher> {
public:
    std::shared_ptr<Sprite> spriteItem5;  // given to every item-5 rocket at launch
    Handle<PoolerManager> poolerManager;
    float speed = 0.0f;  // not read by any attack
    int32_t damage = 0;  // not read by any attack
    // Anchors, read at each launch (the launcher's siblings on its mount, gone only with it): the muzzle of items 1, 2 and 4, the muzzle handed over
    // for item 3, and the release height of items 3, 6, 7 and 8.
    Transform* originPos = nullptr;
    Transform* topPosition = nullptr;
    Transform* lowerPosition = nullptr;
    std::vector<Transform*> listItem5Pos;  // launch points of the rocket salvo
    // The height band above the muzzle where items 1, 2 and 4 may start.
    float randomDistance = 0.0f;

    // Item 2's split effect is shown for this long.
    static constexpr float kSplitEffectTime = 0.8f;

    void FireItem1(glm::vec3 curTargetPos, glm::vec3 muzzlePos, glm::vec3 mouseposition, float projSpeed, float gravity,
                   float _angle);
    void FireItem2(glm::vec3 curTargetPos, glm::vec3 muzzlePos, glm::vec3 mouseposition, float projSpeed, float gravity,
                   float _angle);
    void FireItem3(glm::vec3 curTargetPos, glm::vec3 muzzlePos, glm::vec3 mouseposition, float projSpeed, float gravity,
                   float _angle);
    void FireItem4(glm::vec3 curTargetPos, glm::vec3 muzzlePos, glm::vec3 mouseposition, float projSpeed, float gravity,
                   float _angle);
    void FireItem5(glm::vec3 curTargetPos);
    void FireItem6(glm::vec3 curTargetPos);
    void FireItem7(glm::vec3 target);
    void FireItem8(glm::vec3 curTargetPos);
    // For binding to controls: items 5, 6 and 8 at the grid, item 7 from here.
    void FireItem5();
    void FireItem6();
    void FireItem7();
    void FireItem8();

    // The launch velocity of an arc that reaches target from origin in `time` seconds under
    // the physics gravity.
    static glm::vec3 CalculateVelocity(glm::vec3 target, glm::vec3 origin, float time);
    // Straight at target at `speed`.
    static glm::vec2 CalculateVeloCity(glm::vec3 target, glm::vec3 origin, float speed);

    // The stages of item 2.
    Routine Split(Handle<GameObject> current, float t);
    Routine Split2(Handle<GameObject> current, float t);
    void FireItem(GameObject* currentItem, GameObject* newBullet, glm::vec3 muzzlePos, float index, float timeToDelay);
    void SpawnNewProjectile(GameObject* currentItem, float index);

    Routine DropBomb(glm::vec3 position);
    Routine Napalm(glm::vec3 curTargetPos, glm::vec3 muzzlePos);
    Routine LaunchItem5(glm::vec3 curTargetPos);
    void DrawItem5(ObjectPooler* item5Pooler, glm::vec3 curTargetPos, glm::vec2 velocity, glm::vec3 offset, int i);

    void Awake() override;

private:
    // A projectile from the pool, placed (angle in degrees), switched on, its trail cleared.
    static GameObject* Take(ObjectPooler* pool, glm::vec3 position, float angle);
    static void SetVelocity(GameObject* o, glm::vec2 v);
    static void ShowSplitEffect(glm::vec3 position);
    void TurnTo(float degrees);
    float Angle() const;
    void FireHeavyShell(ObjectPooler* pool, glm::vec3 target);
};
