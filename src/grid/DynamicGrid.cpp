#include "grid/DynamicGrid.h"

#include "grid/NormalEnemy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>

#include "core/BaseValue.h"
#include "core/Utilities.h"
#include "flow/GameController.h"
#include "grid/CanvasBossFight.h"
#include "grid/DiamondObjectPooler.h"
#include "grid/Enemy.h"
#include "grid/LoadSpriteEnemy.h"
#include "grid/NormalEnemy.h"
#include "grid/ObjectPooler.h"
#include "grid/ParticleNormalBlockDestroyPooler.h"
#include "platform/object/GameObject.h"
#include "platform/frame/Log.h"
#include "platform/frame/Random.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/frame/Time.h"
#include "platform/tween/Tweens.h"
#include "presentation/SoundController.h"
#include "scenes/MainGameRefs.h"
#include "ui/CanvasTop.h"
#include "weapons/Gun.h"

namespace {
// Map code of a static block. It lies above the colour codes 1 to 16, so PlaceMapBlock draws no
// band value for it.
constexpr int32_t kStaticCode = 20;
constexpr float kBonusBaseY = 0.83f;
constexpr float kBlockZ = -7.0f;

// Without a controller the grid behaves as on level 1.
int32_t Level() {
    GameController* gc = GameController::instance;
    return gc ? gc->currentLevel : 1;
}

bool IsBonus() {
    GameController* gc = GameController::instance;
    return gc && gc->isBonus;
}

// Number 7 with the prefix MapData/Default/normal_ gives MapData/Default/normal_07.json.
std::string NumberedPath(const char* folderAndPrefix, int32_t number) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", number);  // "D2": at least two digits
    return std::string(folderAndPrefix) + buf + ".json";
}

// World size of the reference sprite; a 2 × 2 unit block when there is none.
glm::vec2 ReferenceSize(const std::shared_ptr<Sprite>& s) {
    // The result is used as a divisor for cellScale, so a missing sprite or a side of zero must
    // not get through.
    if (!s) return {2.0f, 2.0f};
    glm::vec2 w = s->worldSize();
    if (w.x <= 0.0f || w.y <= 0.0f) return {2.0f, 2.0f};
    return w;
}

void SetBlockSprite(Enemy& e, const std::shared_ptr<Sprite>& sprite) {
    if (e._renderer) e._renderer->SetSprite(sprite);
}
}  // namespace

void DynamicGrid::Awake() {
    random.Seed(Random::generator().NextSeed());
    if (LoadSpriteEnemy::instance) {
        LoadSpriteEnemy::instance->GetEnemySprites(listCellSprite, listTopCellSprite);
    } else {
        Log::Error("LoadSpriteEnemy not found!!!");
    }
    // Room for 128 blocks up front, so the target queries do not reallocate on maps up to that
    // size.
    candidates_.reserve(128);
}

// A block can topple off the far side of its grid and roll away, out of the view where shells
// are switched off, or drop through the ground; no shot can reach it there, so the level would
// never end. One such block a frame is taken off the level.
void DynamicGrid::Update() {
    // FinishBlockLook makes every bonus block static, so there would be nothing to take off on a
    // bonus level.
    if (IsBonus() || enemies.empty()) return;
    const glm::vec3 g = transform().position();
    // This is one cell beyond the grid's right edge. With 6 columns of 1.6 and an offset of -4.0
    // the edge is at 4.8 and the limit at -4.0 + 1.6 * 6.5 = 6.4 from the node.
    const float farSide = g.x + gridOffset.x + cellSize.x * (static_cast<float>(cols) + 0.5f);
    const float underGround = g.y - cellSize.x;
    for (Enemy* e : enemies) {
        if (e->isStatic) continue;
        const glm::vec3 p = e->transform().position();
        if (p.x <= farSide && p.y >= underGround) continue;
        char line[160];
        std::snprintf(line, sizeof line, "Block %s fell out of reach at (%.1f, %.1f); it is taken off the level",
                      e->gameObject().name().c_str(), p.x - g.x, p.y);
        Log::Error(line);
        ++lostBlocks;
        e->Lose();
        // Leave the loop at once: a removal from enemies, as RemoveEnemyFromList does it,
        // invalidates the iterators used here.
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// Building a level

void DynamicGrid::InitNextMap() {
    // Only the list is emptied here. Old blocks must already have left the node through ClearAll,
    // because IsAllEnemyDestroy counts the children.
    enemies.clear();
    const MapRows map = InitGridInfo();
    InitCells(map, Level() % 5 == 0);
}

// Levels 1 to 30 have fixed maps, higher ones draw a random map from a band, and every multiple of
// five draws a boss map. A call for a random level uses up an entry of listRandomMap, so asking
// twice for the same level gives two different draws.
std::string DynamicGrid::ChooseMapPath(int32_t L) {
    if (L % 5 != 0) {
        if (L >= 1 && L <= 30) return NumberedPath("MapData/Default/normal_", L);
        // 701 and above (and anything the level counter should never hold) play the hard band.
        std::span<const int32_t> band = BaseValue::list_normal_hard;
        // Multiples of five never reach this branch, so 300 is missing from the bands without
        // leaving a gap.
        if (L >= 31 && L <= 299)
            band = BaseValue::list_normal_easy;
        else if (L >= 301 && L <= 699)
            band = BaseValue::list_normal_medium;
        Log::Debug("GetNewListEasy: ", listRandomMap.size());
        // The band is copied only when the list has run out. Until then draws continue from what
        // is left, so each entry is played once before the band starts again.
        if (listRandomMap.empty()) listRandomMap.assign(band.begin(), band.end());
        Log::Debug("GetNewListEasy: ", listRandomMap.size());
        const int index = Random::Range(0, static_cast<int>(listRandomMap.size()));
        const int32_t number = listRandomMap[static_cast<std::size_t>(index)];
        listRandomMap.erase(listRandomMap.begin() + index);
        return NumberedPath("MapData/Random/normal_", number);
    }
    // Emptying the list makes the next random level refill it from its own band: after 300, level
    // 301 starts on the medium maps instead of finishing the easy ones.
    if (L == 300 || L == 600 || L == 800 || L == 1000) listRandomMap.clear();
    const int index = Random::Range(0, static_cast<int>(BaseValue::list_boss_level.size()));
    std::string path = NumberedPath("MapData/Boss/boss_", BaseValue::list_boss_level[static_cast<std::size_t>(index)]);
    Log::Debug("Boss: ", path);
    return path;
}

MapRows DynamicGrid::InitGridInfo() {
    const int32_t L = Level();
    MapRows map = LoadMap(ChooseMapPath(L));
    if (map.empty()) {
        map = MapData::Fallback(L % 5 == 0);
        // LoadMap leaves the grid at its former size when it fails, so the built-in map must be
        // sized here before InitCells converts file rows to grid rows.
        SizeToMap(map);
    }
    return map;
}

MapRows DynamicGrid::LoadMap(const std::string& path) {
    const std::string text = Utilities::LoadResourceTextfile(path);
    MapRows map;
    std::string error = "missing or empty";
    if (!text.empty() && MapData::Parse(text, map, error)) {
        SizeToMap(map);
        return map;
    }
    Log::Error("Map file " + path + " cannot be used (" + error + "); the level plays the built-in map instead");
    return map;
}

void DynamicGrid::SizeToMap(const MapRows& map) {
    // The column count is a divisor below, so a map without cells leaves the grid as it was.
    if (map.empty() || map.front().empty()) return;
    rows = static_cast<int32_t>(map.size());
    cols = static_cast<int32_t>(map.front().size());
    // Tall maps get smaller cells. A map of 7 rows and 6 columns has k = 0.8, giving a grid of 9.6
    // by 11.2 and square cells of 1.6.
    const float k = rows == 7 ? 0.8f : rows == 6 ? 0.9f : 1.0f;
    gridSize = glm::vec2(2.0f * static_cast<float>(cols) * k, 2.0f * static_cast<float>(rows) * k);
    glm::vec3 p = transform().position();
    transform().SetPosition(glm::vec3(p.x, MainGameLayout::kGridBaseY, p.z));
    cellSize = glm::vec2(gridSize.x / static_cast<float>(cols));
    const glm::vec2 ref = ReferenceSize(cellSpriteOdd);
    // Scales the reference sprite to fill one cell, whatever its own size: a sprite 2 units wide
    // in a 1.6 cell gets 0.8.
    cellScale = glm::vec2(cellSize.x / ref.x, cellSize.x / ref.y);
    // Centres the columns on the node. In the 6-column example column 0 sits at 0.8 - 4.8 = -4.0
    // and column 5 at +4.0.
    gridOffset = glm::vec2(cellSize.x / 2.0f - gridSize.x / 2.0f, 0.0f);
}

void DynamicGrid::InitCells(const MapRows& mapData, bool isBossLevel) {
    numOfStaticEnemy = 0;
    numOfEnemy = 0;
    NoteBlockHit();  // the stall count starts with the map
    const ValueTable table = RandomArray();
    for (std::size_t r = 0; r < mapData.size(); ++r) {
        const std::vector<int32_t>& line = mapData[r];
        for (std::size_t c = 0; c < line.size(); ++c) {
            const int32_t code = line[c];
            if (code == 0) continue;
            const int32_t row = rows - 1 - static_cast<int32_t>(r);
            const auto col = static_cast<int32_t>(c);
            int64_t value = 0;
            if (row >= 0 && row < static_cast<int32_t>(table.size()) && c < table[static_cast<std::size_t>(row)].size())
                value = table[static_cast<std::size_t>(row)][c];
            Enemy* e = isBossLevel ? DrawEnemyBoss(row, col, value, code) : DrawEnemyNormal(row, col, value, code);
            if (e) enemies.push_back(e);
        }
    }
    FitBlockLabels();

    if (isBossLevel) {
        GameController* gc = GameController::instance;
        if (gc && gc->canvasBossFight) gc->canvasBossFight->AnimateBossFight(false);
    }

    const std::vector<Enemy*> found = FindLastEmelents();
    if (found.empty()) return;
    const int draw = Random::WholeUniform(1, 100);
    found[0]->SetIsDiamond(true);
    if (draw >= 50 && found.size() > 1) found[1]->SetIsDiamond(true);
}

// Parents the block first, then sets its world position and rotation, so that the later local
// scale is relative to the grid. With cells of 1.6 and no vertical offset, the centre of row 2 is
// 3.2 + 0.8 = 4.0 above the node.
void DynamicGrid::PlaceAt(Enemy& enemy, GameObject& obj, int32_t row, int32_t col) {
    Transform& t = obj.transform();
    t.SetParent(&transform(), false);
    const glm::vec3 g = transform().position();
    t.SetPosition(glm::vec3(g.x + gridOffset.x + cellSize.x * static_cast<float>(col),
                            g.y + gridOffset.y + cellSize.y * static_cast<float>(row) + cellSize.y / 2.0f, kBlockZ));
    t.SetEulerAngles(transform().eulerAngles());
    // The block is flat: z keeps scale 1 so that the block's children can still be placed in it.
    t.SetLocalScale(glm::vec3(cellScale.x, cellScale.y, 1.0f));
    obj.SetName("cellmold_" + std::to_string(row) + "_" + std::to_string(col));
}

Enemy* DynamicGrid::TakeBlock(bool top) {
    ObjectPooler* pool = (top ? enemyTopObjectPooler : enemyObjectPooler).Get();
    if (!pool) return nullptr;
    GameObject* obj = pool->GetPooledObject();
    if (!obj) return nullptr;
    Enemy* e = obj->GetComponent<Enemy>();
    if (!e) return nullptr;
    obj->SetActive(true);
    return e;
}

// White tint; on a bonus level the block is static and drawn with the bonus art (true then).
bool DynamicGrid::FinishBlockLook(Enemy& e) {
    // The top flag must be set before this call, because the bonus sprite is chosen by it.
    e.defaultColor = Color::White();
    if (e._renderer) e._renderer->SetColor(e.defaultColor);
    if (!IsBonus()) return false;
    e.SetIsStaticInBonusLevel(true);
    SetBlockSprite(e, e.isTop ? cellSpriteBonusTop : cellSpriteBonus);
    return true;
}

// Shared by normal and boss maps. The sign of the code selects the pool and its size the colour
// band, so -3 is a top block of band 3. Null means no block could be taken, and the cell stays
// empty.
Enemy* DynamicGrid::PlaceMapBlock(int32_t row, int32_t col, int64_t value, int32_t code, bool isBossMap) {
    Enemy* e = TakeBlock(code < 0);
    if (!e) return nullptr;
    PlaceAt(*e, e->gameObject(), row, col);
    // Pooled blocks are reused, so the defaults go in before the top flag, the static flag and the
    // health are set.
    e->SetDefaultValue();
    if (code < 0) e->SetIsTop(true);
    // Bonus blocks leave here without a health value and without being counted in numOfStaticEnemy
    // or numOfEnemy.
    if (FinishBlockLook(*e)) return e;
    // Widened before the sign change, since the lowest 32-bit value has no positive counterpart.
    const int64_t band = code < 0 ? -static_cast<int64_t>(code) : code;
    // On a normal map the colour code decides the strength and replaces the table's value; a boss
    // map keeps the table's value for every code.
    if (!isBossMap && band >= 1 && band <= 16) value = RandomValueByColorIndex(code);
    e->SetHealthPoint(static_cast<double>(value));
    e->initHealthPoint = static_cast<double>(value);
    if (code == kStaticCode) {
        e->SetIsStatic(true);
        SetBlockSprite(*e, cellSpriteStatic);
        ++numOfStaticEnemy;
    } else {
        ++numOfEnemy;
    }
    return e;
}

Enemy* DynamicGrid::DrawEnemyNormal(int32_t row, int32_t col, int64_t initHealPointValue, int32_t enemyIndex) {
    return PlaceMapBlock(row, col, initHealPointValue, enemyIndex, false);
}

Enemy* DynamicGrid::DrawEnemyBoss(int32_t row, int32_t col, int64_t initHealPointValue, int32_t enemyIndex) {
    return PlaceMapBlock(row, col, initHealPointValue, enemyIndex, true);
}

Enemy* DynamicGrid::DrawEnemy(int32_t row, int32_t col, int64_t initHealPointValue, EnemyType enemyType,
                              bool isDiamond) {
    Enemy* e = TakeBlock(enemyType == EnemyType::Top);
    if (!e) return nullptr;
    e->SetDefaultValue();
    PlaceAt(*e, e->gameObject(), row, col);
    if (enemyType == EnemyType::Top) e->SetIsTop(true);
    if (FinishBlockLook(*e)) return e;
    e->SetHealthPoint(static_cast<double>(initHealPointValue));
    e->initHealthPoint = static_cast<double>(initHealPointValue);
    return e;
}

std::vector<Enemy*> DynamicGrid::FindLastEmelents() {
    std::vector<Enemy*> out;
    const glm::vec3 g = transform().position();
    Transform& t = transform();
    // Walks backwards from the last placed block and stops at five. The decrement inside the
    // condition keeps the unsigned index from passing below zero.
    for (std::size_t i = t.childCount(); i-- > 0 && out.size() < 5;) {
        Enemy* e = t.GetChild(i)->gameObject().GetComponent<Enemy>();
        if (!e || e->isStatic) continue;
        const glm::vec3 p = e->transform().position();
        // Blocks more than 3 units left of the node's centre, or below the node, are passed over.
        if (p.x >= g.x - 3.0f && p.y >= g.y) out.push_back(e);
    }
    return out;
}

void DynamicGrid::InitGridInfoBonus() {
    glm::vec3 p = transform().position();
    transform().SetPosition(glm::vec3(p.x, kBonusBaseY, p.z));
    cellSize = glm::vec2(2.0f, 2.0f);
    const glm::vec2 ref = ReferenceSize(cellSpriteOdd);
    cellScale = glm::vec2(2.0f / ref.x, 2.0f / ref.y);
    rows = 4;
    cols = 5;
    gridSize = glm::vec2(10.0f, 8.0f);
    // Same centring as in SizeToMap: 1 - 5 = -4. The vertical offset of -3 puts the centre of row
    // 0 at 0.83 - 3 + 1 = -1.17 in world height.
    gridOffset = glm::vec2(-4.0f, -3.0f);
}

void DynamicGrid::InitCells() {
    // The table is only used when the bonus flag is not set (a bonus pattern built by hand).
    const ValueTable table = RandomArray();
    auto valueAt = [&](int32_t row, int32_t col) -> int64_t {
        if (row < 0 || row >= static_cast<int32_t>(table.size())) return 0;
        const auto& line = table[static_cast<std::size_t>(row)];
        return col >= 0 && col < static_cast<int32_t>(line.size()) ? line[static_cast<std::size_t>(col)] : 0;
    };
    int32_t a = 2;
    for (int32_t row = rows - 1; row >= 0; --row) {
        if (row >= rows - 2) {
            for (int32_t col = a; col <= cols - a - 1; ++col) {
                const bool end = col == a || col == cols - a - 1;
                if (Enemy* e = DrawEnemy(row, col, valueAt(row, col), end ? EnemyType::Top : EnemyType::Normal, false))
                    enemies.push_back(e);
            }
            --a;
        } else {
            for (int32_t col = 0; col < cols; ++col) {
                const bool top = row == 1 && (col == 0 || col == cols - 1);
                if (Enemy* e = DrawEnemy(row, col, valueAt(row, col), top ? EnemyType::Top : EnemyType::Normal, false))
                    enemies.push_back(e);
            }
        }
    }
    FitBlockLabels();
}

void DynamicGrid::FitBlockLabels() {
    std::string widest;
    float widestEms = 0.0f;
    const NormalEnemy* first = nullptr;
    for (Enemy* e : enemies) {
        const auto* n = dynamic_cast<NormalEnemy*>(e);
        if (!n || e->isStatic) continue;
        if (!first) first = n;
        const std::string text = BlockLabelFit::WidestOnTheWayDown(e->healthPoint);
        if (const float w = BlockLabelFit::WidthInEms(text); w > widestEms) {
            widest = text;
            widestEms = w;
        }
    }
    if (!first) return;
    const BlockLabelFit::Fit fit = BlockLabelFit::For(widest, first->labelCharacterSize, first->labelMaxWidth);
    for (Enemy* e : enemies)
        if (auto* n = dynamic_cast<NormalEnemy*>(e)) n->ApplyLabelFit(fit);
}

// ---------------------------------------------------------------------------------------------
// Queries, removal and the end of a level

void DynamicGrid::AddStack() {
    // The fifth hit in a row on static blocks moves the search to another row, so the gun does not
    // keep firing at a target hidden behind them.
    ++shotToStaticStack;
    if (shotToStaticStack >= 5) {
        ChangeLowestRow();
        shotToStaticStack = 0;
    }
}

void DynamicGrid::ResetStack() { shotToStaticStack = 0; }

// Steps one row up and returns to 0 after the last: with 7 rows, 6 is followed by 0. The result
// stays 0 when the grid has no rows.
void DynamicGrid::ChangeLowestRow() { lowestRow = lowestRow + 1 < rows ? lowestRow + 1 : 0; }

// Chooses a breakable block by height around lowestRow, starting from the last one placed. A block
// within the row is returned at once if it lies left of the current choice, while a lower block
// merely replaces that choice. The outcome therefore depends on the order of enemies.
Enemy* DynamicGrid::GetLowestEnemy() {
    candidates_.clear();
    for (Enemy* e : enemies)
        if (!e->isStatic) candidates_.push_back(e);
    if (candidates_.empty()) {
        ChangeLowestRow();
        return nullptr;
    }
    const float h = cellSize.x / 2.0f;
    // Centre height of the searched row. With cells of 1.6, the node at height 0 and lowestRow 1
    // this is 2.4: centres from 3.2 up are skipped, those at 1.6 or lower count as below the row.
    const float c = transform().position().y + cellSize.x * static_cast<float>(lowestRow) + h;
    Enemy* result = candidates_.back();
    float resultX = result->transform().position().x;
    for (Enemy* e : candidates_) {
        const glm::vec3 p = e->transform().position();
        if (p.y >= c + h) continue;
        if (p.y + h <= c) {
            result = e;
            resultX = p.x;
            continue;
        }
        if (p.x < resultX) return e;
    }
    return result;
}

Enemy* DynamicGrid::FindEnemy() {
    if (IsBonus()) return FindEnemyX();
    Enemy* target = GetLowestEnemy();
    // Only the gun's own choices count: a player directing the shots is not stuck.
    const Gun* gun = Gun::instance;
    if (!target || (gun && gun->_touchPos.x != Gun::kNoTouch)) return target;
    // Both limits must be reached, so neither rapid fire nor a long pause alone ends a level. The
    // count rises with every automatic target handed out, even while the time limit is still open.
    if (++shotsSinceBlockHit >= kStallShots && Time::time() - lastBlockHitTime >= kStallSeconds) {
        EndStalledLevel();
        // The field has just been cleared, so the target found above must not be handed out.
        return nullptr;
    }
    return target;
}

void DynamicGrid::NoteBlockHit() {
    lastBlockHitTime = Time::time();
    shotsSinceBlockHit = 0;
}

void DynamicGrid::EndStalledLevel() {
    int32_t left = 0;
    for (const Enemy* e : enemies) left += e->isStatic ? 0 : 1;
    char line[200];
    std::snprintf(line, sizeof line,
                  "Level %d: no breakable block was hit in %d shots and %.0f s; the level counts as cleared "
                  "(%d blocks left)",
                  Level(), shotsSinceBlockHit, Time::time() - lastBlockHitTime, left);
    Log::Error(line);
    ++stalledLevels;
    // The counters restart only after the message has used them, and before the level ends, so the
    // same stall is not reported twice.
    NoteBlockHit();
    CheckEndOfLevel();
}

Enemy* DynamicGrid::FindEnemyX() {
    const bool bonus = IsBonus();
    candidates_.clear();
    for (Enemy* e : enemies)
        if (bonus || !e->isStatic) candidates_.push_back(e);
    // The draw below needs at least one candidate. On a bonus level static blocks are candidates
    // too, as there are no others.
    if (candidates_.empty()) return nullptr;
    return candidates_[static_cast<std::size_t>(Random::Range(0, static_cast<int>(candidates_.size())))];
}

void DynamicGrid::RemoveEnemyFromList(Enemy* enemy) {
    // ClearAll leaves the list empty, so a removal that arrives after the field was cleared cannot
    // end the level a second time.
    if (enemies.empty()) return;
    ChangeLowestRow();
    auto it = std::find(enemies.begin(), enemies.end(), enemy);
    if (it != enemies.end()) enemies.erase(it);
    --numOfEnemy;
    if (IsAllEnemyDestroy()) CheckEndOfLevel();
}

bool DynamicGrid::IsAllEnemyDestroy() {
    // Counts children, not list entries: a destroyed block must have left the node before
    // RemoveEnemyFromList is called, or the level goes on.
    return static_cast<int64_t>(transform().childCount()) == static_cast<int64_t>(numOfStaticEnemy);
}

void DynamicGrid::CheckEndOfLevel() {
    if (SoundController::instance) SoundController::instance->PlaySoundBonusLevel();
    // The old blocks go first, so that none placed for the next level are swept away with them.
    ClearAllEnemy();
    GameController* gc = GameController::instance;
    if (!gc) {
        Log::Error("GameController not found!!!");
        return;
    }
    gc->GoToNextLevel();
    // Set after GoToNextLevel, so touch is disabled whatever that call left in the flag.
    gc->isDisableTouch = true;
}

void DynamicGrid::ClearAll(const char* effect, bool ownPool) {
    Transform& t = transform();
    ParticleNormalBlockDestroyPooler* effects = ParticleNormalBlockDestroyPooler::instance;
    while (t.childCount() > 0) {
        GameObject& block = t.GetChild(0)->gameObject();
        Enemy* e = block.GetComponent<Enemy>();
        ObjectPooler* pool = enemyObjectPooler.Get();
        if (ownPool && e && e->enemyType == EnemyType::Top) pool = enemyTopObjectPooler.Get();
        const glm::vec3 at = block.transform().position();
        if (pool) {
            block.transform().SetParent(&pool->transform());
        } else {
            block.transform().SetParent(nullptr);
        }
        block.SetActive(false);
        if (effects) effects->ShowAt(effect, at);
    }
    enemies.clear();
}

void DynamicGrid::ClearAllEnemy() { ClearAll("static_particle", false); }

void DynamicGrid::_ClearAllEnemy(bool isBonus) { ClearAll(isBonus ? "bonus_particle" : "static_particle", false); }

void DynamicGrid::ClearAllEnemyAfterBonus() { ClearAll("bonus_particle", true); }

void DynamicGrid::MoveToDiamondPanel(GameObject* obj, glm::vec3 pos) {
    if (!obj) return;
    if (SoundController::instance) SoundController::instance->PlaySoundDiamond();
    // The diamond leaves its block first, so it does not follow that block back to a pool or
    // vanish with it.
    if (DiamondObjectPooler::instance) obj->transform().SetParent(&DiamondObjectPooler::instance->transform());
    const glm::vec3 start = obj->transform().position();
    std::vector<glm::vec3> path;
    path.reserve(BaseValue::paths.size() + 1);
    for (const glm::vec3& offset : BaseValue::paths) path.push_back(start + offset);
    // The flight ends at the panel's x and y but keeps the diamond's own depth.
    path.emplace_back(pos.x, pos.y, start.z);
    Tweens::Path(*obj, std::move(path), 0.6f).OnComplete([obj] {
        obj->SetActive(false);
        if (CanvasTop::instance) CanvasTop::instance->AnimateTextDiamond();
    });
}

// ---------------------------------------------------------------------------------------------
// Values, colour bands and sprites

int64_t DynamicGrid::RandomValue(int32_t lv) {
    int32_t low;
    int32_t high;
    switch (lv) {
        case 1: low = 1, high = 3; break;
        case 2: low = 2, high = 20; break;
        case 3: low = 10, high = 50; break;
        case 4: low = 40, high = 150; break;
        default:
            // In 32 bits as the tables were tuned; a level counter far outside the game's range
            // wraps instead of overflowing.
            low = static_cast<int32_t>(static_cast<int64_t>(5) * lv * (static_cast<int64_t>(lv) + 1));
            high = static_cast<int32_t>((static_cast<int64_t>(lv) + 1) * (static_cast<int64_t>(7) * lv + 14));
            break;
    }
    return static_cast<int64_t>(random.Range(low, high));
}

// Draws one value per cell, sorts them all and deals them out column by column, so strength grows
// from left to right. With 2 rows and 3 columns and the values 1 to 6, column 0 gets 1 and 2,
// column 2 gets 5 and 6, and the bottom right cell ends with 6.
DynamicGrid::ValueTable DynamicGrid::RandomArray() {
    // A negative size would become a huge unsigned one in the allocations below.
    const int32_t R = std::max(rows, 0);
    const int32_t C = std::max(cols, 0);
    const int32_t level = Level();
    std::vector<int64_t> s(static_cast<std::size_t>(R) * static_cast<std::size_t>(C));
    for (int64_t& v : s) v = RandomValue(level);
    std::sort(s.begin(), s.end());
    ValueTable table(static_cast<std::size_t>(R), std::vector<int64_t>(static_cast<std::size_t>(C)));
    for (int32_t c = 0; c < C; ++c)
        for (int32_t r = 0; r < R; ++r)
            table[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
                s[static_cast<std::size_t>(R) * static_cast<std::size_t>(c) + static_cast<std::size_t>(r)];
    // Each column descends from the bottom row upward: the strongest block carries the column.
    for (int32_t c = 0; c < C; ++c) {
        for (int32_t j = 0; j + 1 < R; ++j) {
            for (int32_t k = j + 1; k < R; ++k) {
                int64_t& a = table[static_cast<std::size_t>(j)][static_cast<std::size_t>(c)];
                int64_t& b = table[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)];
                if (b > a) std::swap(a, b);
            }
        }
    }
    return table;
}

int64_t DynamicGrid::RandomValueByColorIndex(int32_t colorIndex) {
    const int64_t n = colorIndex < 0 ? -static_cast<int64_t>(colorIndex) : colorIndex;
    const auto& B = BaseValue::list_color_block;
    if (n == 1) return LongRandom(1, B[0] + 1, random);
    // Each band starts one above the previous limit and includes its own, because LongRandom
    // excludes its upper bound. With limits of 10 and 25, band 2 draws from 11 to 25, and
    // SpriteIndexForValue gives all of these index 1.
    if (n >= 2 && n <= 16) return LongRandom(B[n - 2] + 1, B[n - 1] + 1, random);
    return 1;
}

int64_t DynamicGrid::LongRandom(int64_t min, int64_t max, RandomGenerator& rand) {
    const int64_t v = rand.NextInt64();
    const int64_t d = max - min;
    // An empty range returns its lower bound, though the generator has already advanced by one
    // draw.
    if (d <= 0) return min;
    // The remainder takes the sign of v, hence the sign change below. For the range 11 to 26 and v
    // = -17, d is 15, r is -2 and the result is 13.
    const int64_t r = v - (v / d) * d;
    return min + (r < 0 ? -r : r);
}

int32_t DynamicGrid::SpriteIndexForValue(double value) {
    const auto& B = BaseValue::list_color_block;
    if (value >= 0.0 && value <= B[0]) return 0;
    for (int32_t n = 2; n <= 15; ++n)
        if (value > B[n - 2] && value <= B[n - 1]) return n - 1;
    return 15;
}

namespace {
const std::shared_ptr<Sprite>& Pick(const std::vector<std::shared_ptr<Sprite>>& list, int32_t index) {
    // Static because the function returns a reference, which must outlive the call even when the
    // list is empty.
    static const std::shared_ptr<Sprite> none;
    if (list.empty()) return none;
    // A shorter list (a missing image) keeps its last sprite for the bands past its end.
    return list[std::min(static_cast<std::size_t>(index), list.size() - 1)];
}
}  // namespace

const std::shared_ptr<Sprite>& DynamicGrid::GetSprite(double value) const {
    return Pick(listCellSprite, SpriteIndexForValue(value));
}

const std::shared_ptr<Sprite>& DynamicGrid::GetSpriteForTopEnemy(double value) const {
    return Pick(listTopCellSprite, SpriteIndexForValue(value));
}
