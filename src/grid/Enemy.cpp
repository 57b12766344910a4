#include "grid/Enemy.h"

#include <cmath>

#include "core/BaseValue.h"
#include "core/Saturating.h"
#include "flow/GameController.h"
#include "flow/Statistics.h"
#include "grid/DiamondObjectPooler.h"
#include "grid/DynamicGrid.h"
#include "grid/ObjectPooler.h"
#include "grid/ParticleNormalBlockDestroyPooler.h"
#include "platform/object/GameObject.h"
#include "platform/frame/Log.h"
#include "platform/frame/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "presentation/SoundController.h"

namespace {
// SetDefaultValue puts this back after SetIsStatic has set the scale to 0.
constexpr float kFreeGravityScale = 3.0f;

// The gun's per-hit and bonus coin formulas are 32-bit in the game's tables; they are computed
// wide and cut to 32 bits so that an out-of-range level wraps instead of overflowing.
int32_t Wrap32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }
}  // namespace

// A failed lookup is tried again on the next call, and callers that use the body check for null.
Rigidbody2D* Enemy::Rigid() {
    if (!rigid) rigid = GetComponent<Rigidbody2D>();
    return rigid;
}

void Enemy::Start() {
    Rigid();
    if (_renderer) _renderer->SetColor(Color::White());
}

// Health 5 less damage 8 gives -3, stored as 0; a NaN fails the comparison and becomes 0 too. The
// sprite depends on isTop at this moment, so SetIsTop has to come before the health is set.
void Enemy::SetHealthPoint(double val) {
    healthPoint = val > 0.0 ? val : 0.0;
    if (DynamicGrid* grid = DynamicGrid::instance) {
        if (_renderer)
            _renderer->SetSprite(isTop ? grid->GetSpriteForTopEnemy(healthPoint) : grid->GetSprite(healthPoint));
    }
    SetText(healthPoint);
}

void Enemy::SubtractHealthPoint(double valueToSubtract) { SetHealthPoint(healthPoint - valueToSubtract); }

// For lvl 3 the bounds are 4 * 9 = 36 and 60 + 36 = 96.
int64_t Enemy::RandomValue(int32_t lvl) {
    const int64_t l = lvl;
    return static_cast<int64_t>(Random::Range(static_cast<int>(4 * l * l), static_cast<int>(20 * l + 4 * l * l)));
}

// Clearing the flag neither undoes the freeze nor brings the label back; SetDefaultValue does
// both.
void Enemy::SetIsStatic(bool value) {
    isStatic = value;
    if (!value) return;
    HideText();
    if (Rigidbody2D* rb = Rigid()) {
        // Frozen in every way is static in the physics, which keeps no speed of its own.
        rb->SetGravityScale(0.0f);
        rb->SetConstraints(RigidbodyConstraints2D::FreezeAll);
    }
}

void Enemy::SetIsStaticInBonusLevel(bool value) { SetIsStatic(value); }

// The label goes off for either value, so it takes ShowText to bring it back. Passing false leaves
// an attached diamond in place, which lets Die and Lose find it afterwards.
void Enemy::SetIsDiamond(bool value) {
    isDiamond = value;
    HideText();
    if (!value) return;
    DiamondObjectPooler* pool = DiamondObjectPooler::instance;
    if (!pool) return;
    GameObject* diamond = pool->GetPooledObject();
    if (!diamond) return;
    diamond->SetActive(true);
    diamond->transform().SetParent(&transform());
    diamond->transform().SetPosition(transform().position());
    diamond->transform().SetEulerAngles(glm::vec3(0.0f));
    // Die and Lose look the child up by this exact name.
    diamond->SetName("diamond");
    Log::Debug("Create Diamond");
}

void Enemy::SetDefaultValue() {
    Rigidbody2D* rb = Rigid();
    isStatic = false;
    isDiamond = false;
    isTop = false;
    if (rb) {
        // Blocks fall straight down their column but never turn: a tall column at the far side
        // of the grid used to tip over and roll out of every shell's reach.
        rb->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
        rb->SetGravityScale(kFreeGravityScale);
    }
    ShowText();
}

void Enemy::HideText() {
    if (textValue) textValue->gameObject().SetActive(false);
}

void Enemy::ShowText() {
    if (textValue) textValue->gameObject().SetActive(true);
}

void Enemy::CallFlash(double value, int64_t coinToAdd, ProjectileType projectileType) {
    // A block that has already gone back to its pool takes no more hits (several hits can be
    // handed out in one physics step, or by one splash).
    if (!gameObject().activeInHierarchy()) return;
    GameController* gc = GameController::instance;
    const int32_t L = gc ? gc->currentLevel : 1;
    const int32_t F = gc ? gc->factorMoney : 1;
    const glm::vec3 pos = transform().position();

    if (!isStatic) {
        int64_t coins;
        if (projectileType == ProjectileType::Projectile) {
            // The first factor is widened so that the product forms in 64 bits before the cut:
            // 3,000,000,000 would come out as -1,294,967,296.
            coins = Wrap32(static_cast<int64_t>(BaseValue::GetCoefLevel(L)) * BaseValue::coin_per_hit * F);
        } else {
            coins = coinToAdd * BaseValue::GetCoefLevel_2(L) * F;
        }
        if (gc) {
            Statistics::NoteCoinsFrom(projectileType == ProjectileType::Projectile ? Statistics::CoinSource::Shells
                                                                                   : Statistics::CoinSource::Items,
                                      coins);
            gc->AddCoin(coins, pos);
            gc->SubtractDamage(Saturating::ToInt64(value), pos);  // kept inside 64 bits
        }
        // A hit with zero damage still pays coins but is not counted here.
        if (value > 0.0 && DynamicGrid::instance) DynamicGrid::instance->NoteBlockHit();
        // Health goes down last, because Die switches the block off and may end the level; coins
        // and damage are booked by then.
        SubtractHealthPoint(value);
        if (healthPoint <= 0.0) Die();
        return;
    }
    // A static block keeps its health, and outside a bonus level the hit has no effect at all.
    if (gc && gc->isBonus) {
        int64_t coins;
        if (projectileType == ProjectileType::Projectile) {
            coins = Wrap32(static_cast<int64_t>(BaseValue::GetCoefLevel_2(L)) * BaseValue::GetCoefBonus(L) *
                           BaseValue::coin_per_hit * F);
        } else {
            coins = coinToAdd * BaseValue::GetCoefLevelBonus(L) * BaseValue::GetCoefBonus(L) * F;
        }
        gc->AddCoinForBonus(coins, pos);
    }
}

void Enemy::Die() {
    if (SoundController::instance) SoundController::instance->PlaySoundEnemyDestroy();
    // A burn left running could go on hitting this block after its reuse.
    StopAllCoroutines();
    DynamicGrid* grid = DynamicGrid::instance;
    GameController* gc = GameController::instance;
    Statistics::Note(Stat::BlocksBroken);

    if (isDiamond) {
        SetIsDiamond(false);
        Statistics::Note(Stat::DiamondsEarned);
        if (gc) gc->SetDiamond(Saturating::Add(gc->Diamond(), 1));
        // The diamond has to leave the block before LeaveGrid, or it would be put away together
        // with it.
        if (Transform* d = transform().Find("diamond")) {
            if (grid && gc && gc->diamondImagePos) {
                grid->MoveToDiamondPanel(&d->gameObject(), gc->diamondImagePos->position());
            } else if (DiamondObjectPooler::instance) {
                // Nowhere to fly to: the diamond still goes back to its pool.
                d->SetParent(&DiamondObjectPooler::instance->transform());
                d->gameObject().SetActive(false);
            }
        }
    }

    if (ParticleNormalBlockDestroyPooler* fx = ParticleNormalBlockDestroyPooler::instance)
        fx->ShowAt("normal_particle", transform().position());

    LeaveGrid();
}

void Enemy::Lose() {
    StopAllCoroutines();
    if (isDiamond) {
        SetIsDiamond(false);
        Transform* d = transform().Find("diamond");
        if (d && DiamondObjectPooler::instance) {
            d->SetParent(&DiamondObjectPooler::instance->transform());
            d->gameObject().SetActive(false);
        }
    }
    LeaveGrid();
}

void Enemy::LeaveGrid() {
    if (DynamicGrid* grid = DynamicGrid::instance) {
        ObjectPooler* pool =
            (enemyType == ::EnemyType::Top ? grid->enemyTopObjectPooler : grid->enemyObjectPooler).Get();
        if (pool) transform().SetParent(&pool->transform());
        grid->RemoveEnemyFromList(this);
    }
    gameObject().SetActive(false);
}

void Enemy::StartBurn(int64_t damage, int64_t coin) {
    if (!gameObject().activeInHierarchy()) return;
    StartCoroutine(Burn(damage, coin));
}

// The first hit lands at once and the eighth 3.5 s later, so damage 100 adds up to 800 at most.
// Die stops the coroutines, so a block destroyed earlier takes no further hits.
Routine Enemy::Burn(int64_t damage, int64_t coin) {
    for (int i = 0; i < 8; ++i) {
        CallFlash(static_cast<double>(damage), coin, ProjectileType::Non_Projectile);
        co_await Wait(0.5);
    }
}
