#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/GameTypes.h"
#include "grid/MapData.h"
#include "platform/frame/RandomGenerator.h"
#include "platform/object/Handle.h"
#include "platform/object/SceneInstance.h"

class Enemy;
class GameObject;
class ObjectPooler;
struct Sprite;

// The field of blocks of a level. It picks the map file of the level, sizes the grid to it,
// places one block per map cell (or the bonus pattern), marks the diamond carriers, answers
// the guns' target queries, takes destroyed blocks off its list and ends the level when only
// static blocks are left.
//
// Grid coordinates: row 0 at the bottom, column 0 at the left. The centre of cell (row, col)
// is (x + gridOffset.x + cellSize.x col, y + gridOffset.y + cellSize.y row + cellSize.y / 2, −7)
// with (x, y) the grid node's world position. The live blocks are the node's children, in
// placement order (top row of the file first, left to right), the same order as `enemies`.
class DynamicGrid : public SceneInstance<DynamicGrid> {
public:
    using ValueTable = std::vector<std::vector<int64_t>>;  // [row][col], row 0 at the bottom

    Handle<ObjectPooler> enemyObjectPooler;     // normal blocks (enemyType Normal)
    Handle<ObjectPooler> enemyTopObjectPooler;  // top blocks (enemyType Top)
    int32_t numOfStaticEnemy = 0;                  // static blocks of the current map
    int32_t numOfEnemy = 0;                        // other blocks of the current map, less those removed
    int32_t rows = 0;
    int32_t cols = 0;
    glm::vec2 gridSize{0.0f};
    glm::vec2 gridOffset{0.0f};             // x: column 0's centre; y: row 0's bottom edge (from the node)
    std::shared_ptr<Sprite> cellSpriteOdd;  // reference sprite; its world size sets cellScale
    std::shared_ptr<Sprite> cellSpriteBonus;
    std::shared_ptr<Sprite> cellSpriteBonusTop;
    std::shared_ptr<Sprite> cellSpriteStatic;
    glm::vec2 cellSize{2.0f, 2.0f};
    glm::vec2 cellScale{1.0f, 1.0f};
    std::vector<std::shared_ptr<Sprite>> listCellSprite;     // 16 normal sprites by band
    std::vector<std::shared_ptr<Sprite>> listTopCellSprite;  // 16 top sprites by band
    int32_t lowestRow = 0;                                   // the row the automatic search looks at first
    int32_t shotToStaticStack = 0;                           // consecutive shell hits on static blocks
    std::vector<int32_t> listRandomMap;                      // random maps not yet played in the current band
    // Live blocks, in placement order. Pooled copies are never destroyed while the scene lives,
    // and each leaves this list when it goes back to its pool: plain pointers.
    std::vector<Enemy*> enemies;

    // Draws of block values. Seeded from the engine's generator when the grid wakes.
    RandomGenerator random;

    // Safety net for maps the game did not make (a user's or a damaged one): a map level on which
    // the automatic gun has been handed kStallShots targets over at least kStallSeconds of game
    // time without any breakable block being hit counts as cleared (an error line says so).
    static constexpr int32_t kStallShots = 120;
    static constexpr double kStallSeconds = 30.0;
    double lastBlockHitTime = 0.0;   // game time of the last hit on a breakable block (or the map's start)
    int32_t shotsSinceBlockHit = 0;  // automatic targets handed out since then
    int32_t stalledLevels = 0;       // levels the safety net has ended in this scene
    int32_t lostBlocks = 0;          // blocks taken off a level out of reach (Update)

    void Awake() override;
    // Takes off the level a breakable block that has fallen out of every shell's reach.
    void Update() override;

    // --- Building a level --------------------------------------------------------------------
    // The map of the current level: a new block list, then InitGridInfo and InitCells.
    void InitNextMap();
    // Chooses and reads the map file of the current level and sizes the grid. A missing or
    // malformed file (an error line names it) gives the built-in map of MapData::Fallback.
    MapRows InitGridInfo();
    // Reads and parses the map at that resource path and sizes the grid to it; empty, with the
    // error line, when the file is missing or malformed (the grid is then not resized).
    MapRows LoadMap(const std::string& path);
    // The sizing step of InitGridInfo for a map that has been read.
    void SizeToMap(const MapRows& map);
    void InitCells(const MapRows& mapData, bool isBossLevel);
    // The bonus level: a fixed 4 × 5 grid and the house-shaped pattern of static blocks.
    void InitGridInfoBonus();
    void InitCells();
    // One size for every block number of the grid, fitted to the widest any block can show.
    void FitBlockLabels();
    Enemy* DrawEnemyNormal(int32_t row, int32_t col, int64_t initHealPointValue, int32_t enemyIndex);
    Enemy* DrawEnemyBoss(int32_t row, int32_t col, int64_t initHealPointValue, int32_t enemyIndex);
    Enemy* DrawEnemy(int32_t row, int32_t col, int64_t initHealPointValue, EnemyType enemyType, bool isDiamond);
    // Diamond candidates of a new map (at most 5, from the bottom right upward).
    std::vector<Enemy*> FindLastEmelents();
    // The resource path of the map of level L (draws from listRandomMap for levels above 30).
    std::string ChooseMapPath(int32_t level);

    // --- Queries, removal, end of level ----------------------------------------------------------
    void AddStack();
    void ResetStack();
    void ChangeLowestRow();
    Enemy* GetLowestEnemy();
    Enemy* FindEnemy();
    Enemy* FindEnemyX();
    void RemoveEnemyFromList(Enemy* enemy);
    // A breakable block took damage: the level is moving.
    void NoteBlockHit();
    bool IsAllEnemyDestroy();
    void CheckEndOfLevel();
    void ClearAllEnemy();
    void _ClearAllEnemy(bool isBonus);
    void ClearAllEnemyAfterBonus();
    void MoveToDiamondPanel(GameObject* obj, glm::vec3 pos);

    // --- Values, bands and sprites ------------------------------------------------------------
    int64_t RandomValue(int32_t lv);
    ValueTable RandomArray();
    int64_t RandomValueByColorIndex(int32_t colorIndex);
    static int64_t LongRandom(int64_t min, int64_t max, RandomGenerator& rand);
    // Index 0..15 of the band sprite for a value (values above the 15th limit, and negative
    // ones, take 15).
    static int32_t SpriteIndexForValue(double value);
    const std::shared_ptr<Sprite>& GetSprite(double value) const;
    const std::shared_ptr<Sprite>& GetSpriteForTopEnemy(double value) const;

private:
    // A free block of the normal or top pool, switched on; null without a pool or a copy.
    Enemy* TakeBlock(bool top);
    bool FinishBlockLook(Enemy& e);
    Enemy* PlaceMapBlock(int32_t row, int32_t col, int64_t value, int32_t code, bool isBossMap);
    void PlaceAt(Enemy& enemy, GameObject& obj, int32_t row, int32_t col);
    void ClearAll(const char* effect, bool ownPool);
    void EndStalledLevel();

    std::vector<Enemy*> candidates_;  // reused by the target queries (no allocation per frame)
};
