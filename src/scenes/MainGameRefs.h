#pragma once

#include <array>

#include <glm/glm.hpp>

class GameObject;
class Transform;
class GameController;
class CanvasTop;
class CanvasBossFight;
class SoundController;
class CompleteCameraController;
class DynamicGrid;
class BackGround;
class ObjectPooler;
class PoolerManager;
class CanvasItem;
class MissileLauncher;
class CanvasUpgrade;

// The main scene's layout in world units (and in pixels of the 1920 x 1080 UI reference).
// Everything that has to line up across the content builders and the game code that places
// things in the scene reads it from here, and nowhere else; the same numbers are written down in
// docs/ARCHITECTURE.md ("Main scene layout").
namespace MainGameLayout {
// Camera: orthographic, half the view height. At 16:9 the view is 32 x 18 units, 60 px a unit.
inline constexpr float kCameraOrthoSize = 9.0f;
// The camera keeps this offset to the tank (the tank sits near the left edge, the grid right).
inline constexpr glm::vec3 kCameraOffsetFromTank{11.5f, 4.5f, -10.0f};
// What every window shape must show, as x offsets from the tank: from a little behind the tank
// (its body reaches 1.7 back) to a little past the widest grid once the tank has parked (its
// right edge 24.5 ahead). Centred on the camera's offset, so 16:9 and 21:9 keep their view.
inline constexpr float kPlayFieldLeft = -3.0f;
inline constexpr float kPlayFieldRight = 26.0f;
// What a portrait screen shows instead, across its width: the widest grid once the tank has
// parked (10.5 to 24.5 ahead of it) with room for the item bar on its left and a margin on its
// right. The tank stands left of that view.
inline constexpr float kGridFieldLeft = 7.9f;
inline constexpr float kGridFieldRight = 25.3f;
// A view grown for a narrow window shows at most this much ground under the ground line (the
// ground art is 8 units deep; below it there is nothing).
inline constexpr float kGroundShownDepth = 7.75f;

// The tank's start (the centre of its body, resting on the ground).
inline constexpr glm::vec3 kTankStart{0.0f, -1.0f, 0.0f};
// The tank parks once it is this close to the grid's node (z included).
inline constexpr float kTankStopDistance = 17.5f;
// Normal and boss grids stand with the bottom edge of row 0 at this height (the grid moves its
// node there when it builds a map).
inline constexpr float kGridBaseY = -2.15f;
// The first grid stands exactly at the stop distance from the tank, so level 1 needs no drive.
inline constexpr glm::vec3 kGridStart{kTankStart.x + kTankStopDistance, kGridBaseY, 0.0f};
// Blocks rest on the ground; its top surface is the grid's base line.
inline constexpr float kGroundTopY = kGridBaseY;
inline constexpr float kGroundThickness = 4.0f;
// The ground is one static box that follows the camera in whole tiles of ground art. It is five
// tiles wide: the next grid is built up to 30 units ahead of the tank (after a bonus level)
// before the camera follows, and three tiles left its far column without ground under it.
inline constexpr float kGroundTile = 37.44f;
inline constexpr float kGroundWidth = 5.0f * kGroundTile;
// The ground pieces (the pictures; the box above is the collider) are laid by the platform
// generator up to this far right of the camera and switched off this far left of it: wide
// enough for a 9:1 window. The cycle holds more pieces than ever stand between the two points
// (at most 7), so a piece is never taken away while in view.
inline constexpr float kGroundReach = 100.0f;
inline constexpr int kGroundPieces = 9;

// Where the barrel's hinge sits on each tank body (the art marks it, 100 px a unit), from the
// centre of the body. The gun mount goes here.
inline constexpr glm::vec3 kRedTankGunPivot{0.42f, 0.35f, 0.0f};
inline constexpr glm::vec3 kGreenTankGunPivot{0.44f, 0.37f, 0.0f};
// Length of the classic barrel from its pivot to the muzzle.
inline constexpr float kBarrelLength = 1.72f;
// The green tank's two barrels sit this far above and below its pivot, turning with it, and
// are this long from the pivot to each muzzle.
inline constexpr float kTwinBarrelOffset = 0.14f;
inline constexpr float kTwinBarrelLength = 1.86f;
// Physics layer of the shells: shells never meet each other.
inline constexpr int kShellLayer = 8;
// Physics layer of the item projectiles, fires and fire drops: they meet neither each other nor
// the shells, only blocks and the ground (layer 0).
inline constexpr int kItemLayer = 9;
// Draw order (default sorting layer) of the weapons' pieces.
inline constexpr int kBarrelOrder = -1;  // behind the tank body (order 0)
inline constexpr int kShellOrder = 20;   // in front of the blocks
inline constexpr int kEffectOrder = 30;  // muzzle flash, hit effect, touch marker
// Shells in a shell pool at the start (the pool grows by one when all are in flight).
inline constexpr int kShellPoolSize = 30;

// UI strips in reference pixels (origin top-left, 1920 x 1080).
inline constexpr float kRefWidth = 1920.0f;
inline constexpr float kRefHeight = 1080.0f;
inline constexpr float kTopBarHeight = 110.0f;   // level, coins, diamonds
inline constexpr float kBonusLabelTop = 115.0f;  // bonus time, under the level label
// The item bar: a column at the left edge from under the top bar down to the ground line (at 16:9
// y 146 ... 879, clear of the tank at x 168 ... 372); on narrower windows, where the tank stands
// under the column, down to the tank's top, scaled to fit (ItemBarLayout).
inline constexpr float kItemBarLeft = 10.0f;
inline constexpr float kItemBarWidth = 124.0f;
inline constexpr float kItemBarHeight = 740.0f;
inline constexpr float kItemBarGapBelowTopBar = 36.0f;

// The bottom strip: the three upgrade buttons, then the places of the four booster buttons
// (speed, time warp, cooldown, revenue), then the buy-amount button. Centres in canvas units
// from the bottom-left of the arrangement; UpgradeStripLayout scales it to the canvas width and
// centres it.
inline constexpr glm::vec2 kUpgradeButtonSize{400.0f, 150.0f};
inline constexpr glm::vec2 kBoosterButtonSize{140.0f, 140.0f};
inline constexpr glm::vec2 kBuyAmountButtonSize{84.0f, 140.0f};
// Wide canvases: one row across the 1920-unit width, 180 high (y 900 ... 1080 at 16:9, over
// the soil under the ground's top at y ~ 879); the buy amount between upgrades and boosters.
inline constexpr glm::vec2 kStripWideSize{1920.0f, 180.0f};
inline constexpr std::array<glm::vec2, 8> kStripWideCenters = {{
    {215.0f, 82.0f},
    {620.0f, 82.0f},
    {1025.0f, 82.0f},  // upgrades
    {1386.0f, 82.0f},
    {1534.0f, 82.0f},
    {1682.0f, 82.0f},
    {1830.0f, 82.0f},  // boosters
    {1271.0f, 82.0f},  // buy amount
}};
// Narrow canvases (a tall window, or one row would shrink under 0.6 of its size): the
// boosters in a row above the upgrades, filling the width, the buy amount at that row's left.
inline constexpr glm::vec2 kStripNarrowSize{1232.0f, 330.0f};
inline constexpr std::array<glm::vec2, 8> kStripNarrowCenters = {{
    {208.0f, 82.0f},
    {616.0f, 82.0f},
    {1024.0f, 82.0f},
    {316.0f, 245.0f},
    {516.0f, 245.0f},
    {716.0f, 245.0f},
    {916.0f, 245.0f},
    {116.0f, 245.0f},
}};
inline constexpr float kStripNarrowBelow = 1152.0f;
// The booster purchase panel opens above the pressed booster button.
inline constexpr glm::vec2 kBoosterPanelSize{300.0f, 270.0f};
// The offline-earnings popup, centred.
inline constexpr glm::vec2 kPopUpSize{1000.0f, 640.0f};

// The fog wipe: the fog art (100 x 30 units, solid over its middle 70) stretched 2.4 times
// in x is 240 units wide, solid over 168. It starts 138.5 units right of the camera, just out
// of view, and ends just out of view on the left after its 277.2-unit slide; with the out-quad
// ease it covers the whole view (tall screens too) from 0.69 s to 2.45 s, so the reset at 1.5 s
// and the background swap at 1.875 s are never seen.
inline constexpr glm::vec3 kFogStartLocal{138.5f, 0.0f, 10.0f};
inline constexpr glm::vec2 kFogScale{2.4f, 1.0f};
}  // namespace MainGameLayout

// Template paths that more than one place names (the builder that registers a template and the
// code that loads it).
namespace TemplatePaths {
inline constexpr const char* kRedTank = "Prefabs/Tanks/RedTank";
inline constexpr const char* kGreenTank = "Prefabs/Tanks/GreenTank";
inline constexpr const char* kShellPoolTank1 = "Prefabs/ObjectPools/object_pool_tank1";
inline constexpr const char* kShellPoolTank2 = "Prefabs/ObjectPools/object_pool_tank2";
inline constexpr const char* kMuzzleFlash = "Prefabs/Effects/MuzzleFlash";
inline constexpr const char* kBulletHit = "Prefabs/Effects/BulletHit";
inline constexpr const char* kTouchMarker = "Prefabs/Effects/TouchMarker";
inline constexpr const char* kGroundPiece = "Prefabs/Background/Ground";
inline constexpr const char* kUpgradeArrow = "Prefabs/Effects/UpgradeArrow";  // the upgrade-arrow pool's copies
}  // namespace TemplatePaths

// What the content builders hand each other while the main scene is built. MainGameScene
// fills `world` and `controller` first, then calls the content builders in this order: grid,
// weapons, flow, upgrades, items, boosters, end of run. Each fills in the pointers it owns
// (noted per field) and may read the ones filled before it. Pointers are valid only while the
// scene is being built; components that need a reference later keep their own field (set by the
// builder).
struct MainGameRefs {
    // --- filled by MainGameScene before any builder runs --------------------------------------
    GameObject* world = nullptr;             // tagged "World"; the tank is created under it
    GameObject* controllerObject = nullptr;  // holds GameController (created first)
    GameController* controller = nullptr;

    // --- grid -----------------------------------------------------------------------------------
    GameObject* grid = nullptr;  // DynamicGrid's node, at MainGameLayout::kGridStart
    DynamicGrid* dynamicGrid = nullptr;
    GameObject* pools = nullptr;                  // parent of the object pools
    ObjectPooler* groundPool = nullptr;           // the ground pieces' cycle (GroundObjectPooler)
    PoolerManager* poolerManager = nullptr;       // the items fill in their pools
    GameObject* canvasBossFightObject = nullptr;  // the boss / bonus banner (a UI canvas)
    CanvasBossFight* canvasBossFight = nullptr;   // flow copies it into the controller

    // --- weapons --------------------------------------------------------------------------------
    GameObject* weaponsRoot = nullptr;  // parent of the weapons' scene objects, if any

    // --- flow -----------------------------------------------------------------------------------
    GameObject* camera = nullptr;  // main camera, with CompleteCameraController
    CompleteCameraController* cameraController = nullptr;
    BackGround* background = nullptr;  // the parallax landscape
    GameObject* ground = nullptr;      // static ground tagged "Ground"
    GameObject* canvasMain = nullptr;  // screen-space root canvas; panels are created under it
    GameObject* canvasTopObject = nullptr;
    CanvasTop* canvasTop = nullptr;
    Transform* diamondImagePos = nullptr;         // where flying diamonds land (the top bar's icon)
    Transform* coinImagePos = nullptr;            // the coin label, for flying coins
    GameObject* soundControllerObject = nullptr;  // survives scene changes
    SoundController* soundController = nullptr;

    // --- upgrades -------------------------------------------------------------------------------
    GameObject* canvasUpgrade = nullptr;  // the bottom strip's canvas, with CanvasUpgrade
    CanvasUpgrade* canvasUpgradePanel = nullptr;
    // The empty places of the booster buttons in the strip (speed, time warp, cooldown,
    // revenue), 140 x 140 each: a booster button goes in as a child stretched over its place,
    // and the strip's layout moves it with the place.
    std::array<GameObject*, 4> boosterPlaces{};

    // --- items --------------------------------------------------------------------------------
    GameObject* canvasItemObject = nullptr;  // the item bar's canvas; panels of items open on it
    CanvasItem* canvasItem = nullptr;
    MissileLauncher* missileLauncher = nullptr;

    // --- later rounds (null until their builders exist) -----------------------------------------
    GameObject* canvasPopUp = nullptr;
};
