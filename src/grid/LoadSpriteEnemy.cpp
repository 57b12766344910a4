#include "grid/LoadSpriteEnemy.h"

#include "core/Utilities.h"
#include "platform/render/Sprite.h"
#include "platform/object/World.h"

namespace {
constexpr int32_t kBands = 16;

void LoadList(std::vector<std::shared_ptr<Sprite>>& list, bool isTop) {
    list.clear();
    // Image numbers start at 1 while list positions start at 0.
    for (int32_t n = 1; n <= kBands; ++n) {
        if (auto sprite = Utilities::LoadImageFrom(LoadSpriteEnemy::GetPath(n, isTop)))
            list.push_back(std::move(sprite));
    }
}
}  // namespace

void LoadSpriteEnemy::Awake() {
    DontDestroyOnLoad(&gameObject());
    LoadListEnemySprites();
    LoadListTopEnemySprites();
}

void LoadSpriteEnemy::LoadListEnemySprites() { LoadList(listEnemySprite, false); }

void LoadSpriteEnemy::LoadListTopEnemySprites() { LoadList(listTopEnemySprite, true); }

void LoadSpriteEnemy::GetEnemySprites(std::vector<std::shared_ptr<Sprite>>& enemySprites,
                                      std::vector<std::shared_ptr<Sprite>>& topEnemySprites) {
    if (listEnemySprite.empty()) LoadListEnemySprites();
    if (listTopEnemySprite.empty()) LoadListTopEnemySprites();
    // The caller's vectors are overwritten with copies that share the same sprites, so later
    // changes to those vectors do not reach the lists kept here.
    enemySprites = listEnemySprite;
    topEnemySprites = listTopEnemySprite;
}

std::string LoadSpriteEnemy::GetPath(int32_t number, bool isTop) {
    return isTop ? "Textures/TopEnemyColor/" + std::to_string(number) + "a"
                 : "Textures/EnemyColor/" + std::to_string(number);
}
