#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/object/SceneInstance.h"

struct Sprite;

// Loads the two sets of sixteen block sprites once per app ("Textures/EnemyColor/1" … "16" and
// "Textures/TopEnemyColor/1a" … "16a"); it survives scene changes. Position k of a list is the
// sprite of colour band k + 1. A missing image is skipped (the following ones move down a band).
class LoadSpriteEnemy : public SceneInstance<LoadSpriteEnemy> {
public:
    std::vector<std::shared_ptr<Sprite>> listEnemySprite;
    std::vector<std::shared_ptr<Sprite>> listTopEnemySprite;

    void Awake() override;

    void LoadListEnemySprites();
    void LoadListTopEnemySprites();
    // Hands out both lists, first rebuilding one that is empty.
    void GetEnemySprites(std::vector<std::shared_ptr<Sprite>>& enemySprites,
                         std::vector<std::shared_ptr<Sprite>>& topEnemySprites);
    static std::string GetPath(int32_t number, bool isTop);
};
