#include "scenes/WeaponsContent.h"

#include <string>

#include "grid/ObjectPooler.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/frame/Color.h"
#include "platform/object/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Resources.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/object/Template.h"
#include "platform/render/TrailRenderer.h"
#include "platform/object/Transform.h"
#include "presentation/ParticleUpgradeLevelManager.h"
#include "scenes/ContentParts.h"
#include "scenes/MainGameRefs.h"
#include "weapons/BallisticMotionForProjectile.h"
#include "weapons/ClassicGun.h"
#include "weapons/ClassicProjectile.h"

using namespace ContentParts;
using namespace MainGameLayout;

namespace {

constexpr const char* kClassicBullet = "Prefabs/Bullets/ClassicBullet";
constexpr const char* kGreenBullet = "Prefabs/Bullets/GreenBullet";

// A shell: drawn along +x, turned to its direction of travel by its integrator. It is moved by
// the game in the physics step, so its body is dynamic without gravity: Box2D only reports
// contacts where one body is dynamic, and the blocks and the ground may be static.
void BuildShell(GameObject& root, const char* spritePath, const Color& trailColor) {
    root.SetLayer(kShellLayer);
    AddSprite(root, spritePath, kShellOrder);

    auto* trail = root.AddComponent<TrailRenderer>();
    trail->SetTime(0.0f);  // set to 0.07 s when the shell leaves the barrel
    trail->startWidth = 0.16f;
    trail->endWidth = 0.0f;
    trail->startColor = trailColor;
    trail->endColor = trailColor.WithAlpha(0.0f);
    trail->minVertexDistance = 0.03f;
    trail->SetSortingOrder(kShellOrder - 1);

    auto* body = root.AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Dynamic);
    body->SetGravityScale(0.0f);
    body->SetMovedByGame(true);  // shares one Box2D body with the other shells
    auto* collider = root.AddComponent<CircleCollider2D>();
    collider->SetRadius(0.14f);
    collider->SetIsTrigger(true);

    root.AddComponent<ClassicProjectile>();
    root.AddComponent<BallisticMotionForProjectile>();
}

void BuildShellPool(GameObject& root, const char* shellTemplate) {
    auto* pool = root.AddComponent<ObjectPooler>();
    pool->pooledObject = LoadTemplate(shellTemplate);
    pool->pooledAmount = kShellPoolSize;
}

void BuildMuzzleFlash(GameObject& root) {
    SpriteRenderer* sprite = AddSprite(root, "Textures/Effects/muzzle_flash", kEffectOrder);
    sprite->SetPivot({0.0f, 0.5f});  // the flash grows out of the muzzle along +x
    root.transform().SetLocalScale(glm::vec3(0.6f));
}

// The impact of a shell: a short burst of fire that swells and fades, and a spray of sparks.
void BuildBulletHit(GameObject& root) {
    ParticleSystem* burst = AddOneShot(root, 0.3f, kEffectOrder);
    burst->sprite = Resources::LoadSprite("Textures/Effects/hit");
    burst->bursts = {{0.0f, 1}};
    burst->startLifetime = {0.22f, 0.22f};
    burst->startSize = {0.95f, 0.95f};
    burst->sizeOverLifetime = {0.6f, 1.4f};
    burst->colorOverLifetime.keys = {
        {0.0f, Color::White()}, {0.5f, Color::White()}, {1.0f, Color::White().WithAlpha(0.0f)}};

    GameObject* sparksObj = GameObject::Create("Sparks", &root);
    ParticleSystem* sparks = AddOneShot(*sparksObj, 0.3f, kEffectOrder);
    sparks->bursts = {{0.0f, 8}};
    sparks->shape = ParticleSystem::Shape::Circle;
    sparks->shapeRadius = 0.05f;
    sparks->startSpeed = {2.5f, 5.0f};
    sparks->startLifetime = {0.2f, 0.35f};
    sparks->startSize = {0.12f, 0.22f};
    sparks->gravityModifier = 0.6f;
    sparks->startColor = Color(1.0f, 0.78f, 0.3f, 1.0f);
    sparks->colorOverLifetime.keys = {{0.0f, Color::White()}, {1.0f, Color(1.0f, 0.4f, 0.1f, 0.0f)}};
    sparks->sizeOverLifetime = {1.0f, 0.3f};

    EndWhenFinished(root);
}

// Where the player touches the field: a ring that opens and fades.
void BuildTouchMarker(GameObject& root) {
    ParticleSystem* ring = AddOneShot(root, 0.4f, kEffectOrder);
    ring->sprite = Resources::LoadSprite("Textures/Effects/touch_marker");
    ring->bursts = {{0.0f, 1}};
    ring->startLifetime = {0.35f, 0.35f};
    ring->startSize = {1.2f, 1.2f};
    ring->sizeOverLifetime = {0.6f, 1.4f};
    ring->colorOverLifetime.keys = {
        {0.0f, Color::White()}, {0.6f, Color::White().WithAlpha(0.8f)}, {1.0f, Color::White().WithAlpha(0.0f)}};
    EndWhenFinished(root);
}

}  // namespace

void RegisterWeaponsTemplates() {
    TemplateRegistry::Register(kClassicBullet, [](GameObject& root) {
        BuildShell(root, "Textures/Projectiles/shell_tank1", Color(1.0f, 0.93f, 0.7f, 0.9f));
    });
    TemplateRegistry::Register(kGreenBullet, [](GameObject& root) {
        BuildShell(root, "Textures/Projectiles/shell_tank2", Color(0.85f, 1.0f, 0.75f, 0.9f));
    });
    TemplateRegistry::Register(TemplatePaths::kShellPoolTank1,
                               [](GameObject& root) { BuildShellPool(root, kClassicBullet); });
    TemplateRegistry::Register(TemplatePaths::kShellPoolTank2,
                               [](GameObject& root) { BuildShellPool(root, kGreenBullet); });
    TemplateRegistry::Register(TemplatePaths::kMuzzleFlash, BuildMuzzleFlash);
    TemplateRegistry::Register(TemplatePaths::kBulletHit, BuildBulletHit);
    TemplateRegistry::Register(TemplatePaths::kTouchMarker, BuildTouchMarker);
}

void BuildWeaponsContent(MainGameRefs& refs) {
    (void)refs;
    // Shells pass through each other; each one only cares about blocks, the ground and the
    // barrel's trigger.
    Physics2D::IgnoreLayerCollision(kShellLayer, kShellLayer, true);
}

void AttachClassicGun(GameObject* tankMount) {
    if (!tankMount) return;
    GameObject* gunObj = Child(tankMount, "Gun");
    auto* gun = gunObj->AddComponent<ClassicGun>();

    // The barrel art points along +x with its hinge 24 px from its left end (200 x 48 px).
    GameObject* barrel = GameObject::Create("Barrel", gunObj);
    AddSprite(*barrel, "Textures/Tanks/RedTank/barrel", kBarrelOrder)->SetPivot({24.0f / 200.0f, 0.5f});

    GameObject* muzzle = Child(gunObj, "Muzzle", glm::vec3(kBarrelLength, 0.0f, 0.0f));
    gun->muzzle = &muzzle->transform();

    // Shells are spawned on the pivot and leave this circle at the muzzle.
    AddNongSung(gunObj, kBarrelLength);
}
