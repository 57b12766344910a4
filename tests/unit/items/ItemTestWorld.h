#pragma once
// A bare engine with a game controller (disabled, so it never builds a level) whose level the
// tests set, and blocks made by hand: small static boxes tagged "Enemy" at chosen points, with
// plenty of health, so that what one explosion, beam tick or burn hands to each block can be
// read off its health and the controller's coins.
#include <vector>

#include <glm/glm.hpp>

#include "flow/GameController.h"
#include "grid/Enemy.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/object/GameObject.h"
#include "support/TestHarness.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"

struct ItemTestWorld {
    static constexpr double kHealth = 1e9;

    TestHarness harness;
    GameController* controller = nullptr;

    explicit ItemTestWorld(int level) {
        World& w = harness.world();
        w.BeginBuild();
        controller = GameObject::Create("GameController")->AddComponent<GameController>();
        controller->SetEnabled(false);
        w.EndBuild();
        controller->currentLevel = level;
    }

    // A block of 0.4 x 0.4 at a point.
    Enemy* Block(glm::vec2 at, bool isStatic = false) {
        GameObject* o = GameObject::Create("Block");
        o->SetTag("Enemy");
        o->transform().SetPosition(glm::vec3(at, 0.0f));
        o->AddComponent<BoxCollider2D>()->SetSize({0.4f, 0.4f});
        auto* e = o->AddComponent<Enemy>();
        e->healthPoint = kHealth;
        e->isStatic = isStatic;
        return e;
    }

    // The ground: a wide box tagged "Ground" under the origin.
    Collider2D* Ground() {
        GameObject* o = GameObject::Create("Ground");
        o->SetTag("Ground");
        o->transform().SetPosition(glm::vec3(0.0f, -5.0f, 0.0f));
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetSize({40.0f, 2.0f});
        return box;
    }

    template <class P>
    P* Projectile(glm::vec2 at) {
        GameObject* o = GameObject::Create("Projectile");
        o->transform().SetPosition(glm::vec3(at, 0.0f));
        return o->AddComponent<P>();
    }

    static double Damage(const Enemy* e) { return kHealth - e->healthPoint; }
    static Collider2D* ColliderOf(const Enemy* e) { return e->GetComponent<BoxCollider2D>(); }
};
