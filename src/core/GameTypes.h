#pragma once

#include <cstdint>

// Enumerations shared across the game. Their numeric values are part of the save data and of
// the tables indexed by them, so they are fixed explicitly.

enum class UpgradeType : int32_t { Power = 0, BulletSpeed = 1, ReloadSpeed = 2, OfflineEarning = 3 };

enum class BoosterType : int32_t { None = 0, Speed = 1, TimeWarp = 2, Cooldown = 3, Revenue = 4 };

enum class ItemType : int32_t {
    Item1 = 0,
    Item2 = 1,
    Item3 = 2,
    Item4 = 3,
    Item5 = 4,
    Item6 = 5,
    Item7 = 6,
    Item8 = 7,
};

enum class EnemyType : int32_t { Normal = 0, Top = 1 };

// How a hit is paid: by the main gun's shells or by an item.
enum class ProjectileType : int32_t { Non_Projectile = 0, Projectile = 1 };

enum class BackgroundType : int32_t { Plain = 0, Desert = 1, City = 2 };

// Declared for explosion shapes; nothing uses it yet.
enum class ExplosionType : int32_t { Vertical = 0, Horizontal = 1, Circle = 2 };
