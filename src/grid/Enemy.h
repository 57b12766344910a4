#pragma once
#include <cstdint>
#include <string>

#include "core/GameTypes.h"
#include "platform/frame/Color.h"
#include "platform/object/Component.h"
#include "platform/object/Routine.h"

class Rigidbody2D;
class SpriteRenderer;
class TextMesh;

// One block of the level grid: a sprite coloured by its value, a number label with its health
// points and a 2D body. Every hit goes through CallFlash, which pays coins, shows the damage,
// lowers the health and at zero destroys the block (diamond, effect, sound, back to its pool,
// removal from the grid). The base class shows no number; NormalEnemy does.
class Enemy : public Component {
public:
    double healthPoint = 0.0;       // never below 0
    double initHealthPoint = 0.0;   // health given at placement
    bool isStatic = false;          // cannot be damaged (static map cell, any bonus block)
    bool isDiamond = false;         // carries a diamond
    bool isTop = false;             // drawn with the top sprite set
    // Parts of its own object, gone only with it: plain pointers.
    TextMesh* textValue = nullptr;  // world-space number label (a child object)
    SpriteRenderer* _renderer = nullptr;
    ::EnemyType enemyType = ::EnemyType::Normal;  // which pool the block returns to
    Rigidbody2D* rigid = nullptr;                 // found on first use
    Color defaultColor = Color::White();          // tint given at placement

    // --- Properties ---------------------------------------------------------------------------
    double HealthPoint() const { return healthPoint; }
    bool IsStatic() const { return isStatic; }
    void SetIsStatic(bool value);
    bool IsStaticInBonusLevel() const { return isStatic; }
    void SetIsStaticInBonusLevel(bool value);
    bool IsDiamond() const { return isDiamond; }
    void SetIsDiamond(bool value);
    bool IsTop() const { return isTop; }
    void SetIsTop(bool value) { isTop = value; }
    // (The property is called EnemyType; a member of that name would hide the enumeration.)
    ::EnemyType GetEnemyType() const { return enemyType; }
    void SetEnemyType(::EnemyType value) { enemyType = value; }
    Rigidbody2D* Rigid();

    // --- Overridable operations ------------------------------------------------------------------
    // The HealthPoint setter: clamps at 0, picks the sprite of the value, updates the label.
    virtual void SetHealthPoint(double val);
    virtual double GetHealPoint() { return healthPoint; }
    virtual void SubtractHealthPoint(double valueToSubtract);
    virtual void DestroyEnemy() {}
    virtual void AnimateHitEffect() {}
    virtual void SetText(double value) {}
    virtual void SetText(const std::string& value) {}
    // Uniform in [4 lvl², 20 lvl + 4 lvl²). Nothing calls it.
    virtual int64_t RandomValue(int32_t lvl);

    // --- Operations ---------------------------------------------------------------------------
    // One hit: value is the damage, coinToAdd the coin base of an item hit (a shell hit pays
    // the gun's per-hit coins and ignores it).
    void CallFlash(double value, int64_t coinToAdd, ProjectileType projectileType);
    // Eight item hits of damage, 0.5 s apart; every call burns on its own.
    void StartBurn(int64_t damage, int64_t coin);
    // Resets a pooled block before it is placed again: flags cleared, body free to fall (not to
    // turn), label shown.
    void SetDefaultValue();
    void HideText();
    void ShowText();
    // The block fell out of reach (through the ground, or off the far side of the grid): it goes
    // back to its pool and off the grid's list without paying coins or its diamond.
    void Lose();

    void Start() override;

private:
    Routine Burn(int64_t damage, int64_t coin);
    void Die();
    // Back under its pool and off the grid's list (which may end the level), then switched off.
    void LeaveGrid();
};
