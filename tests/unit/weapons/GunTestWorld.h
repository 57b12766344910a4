#pragma once
// What a concrete gun's tests stand the gun among, built inside the caller's build scope: the
// upgrade panel with its reload-speed button (whose level decides the bullets per shot), the
// pooler manager that holds the shell pool, and the muzzle-flash pool.
#include <vector>

#include "grid/ObjectPooler.h"
#include "grid/ParticleMuzzleFlashPooler.h"
#include "grid/PoolerManager.h"
#include "platform/object/GameObject.h"
#include "platform/object/Template.h"
#include "upgrades/ButtonUpgrade.h"
#include "upgrades/CanvasUpgrade.h"

struct GunTestWorld {
    ButtonUpgrade* reload = nullptr;
    GameObject* pools = nullptr;
    PoolerManager* manager = nullptr;
    ParticleMuzzleFlashPooler* flashes = nullptr;

    void Build() {
        auto* panel = GameObject::Create("CanvasUpgrade")->AddComponent<CanvasUpgrade>();
        reload = GameObject::Create("buttonUpgradeReloadSpeed")->AddComponent<ButtonUpgrade>();
        reload->upgradeType = UpgradeType::ReloadSpeed;
        reload->upgradeData.level = 1;
        panel->buttonUpgradeReloadSpeed = reload;
        pools = GameObject::Create("Pools");
        manager = GameObject::Create("PoolerManager", pools)->AddComponent<PoolerManager>();
        flashes = GameObject::Create("Flashes", pools)->AddComponent<ParticleMuzzleFlashPooler>();
        flashes->pooledObject = LoadTemplate("Prefabs/Effects/MuzzleFlash");
        flashes->pooledAmount = 2;
    }

    static std::vector<GameObject*> Active(const ObjectPooler& pool) {
        std::vector<GameObject*> out;
        for (GameObject* o : pool.pooledObjects)
            if (o->activeSelf()) out.push_back(o);
        return out;
    }
    std::vector<GameObject*> ActiveShells() const { return Active(*manager->projectilePooler); }
    std::vector<GameObject*> ActiveFlashes() const { return Active(*flashes); }
};
