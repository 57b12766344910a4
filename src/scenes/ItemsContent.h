#pragma once
#include <glm/glm.hpp>

struct MainGameRefs;

// The items' place in the main scene. Positions of the launcher's anchors are given from the
// centre of the tank's body (they stand on a mount that follows the tank); UI numbers are pixels of the 1920 x 1080
// reference canvas. The bar's place on screen and the items' physics layer are MainGameLayout's.
namespace ItemsLayout {
// Draw order in the world's default layer: in front of the blocks (10..13) and the shells (20).
inline constexpr int kProjectileOrder = 22;
inline constexpr int kBeamOrder = 24;
inline constexpr int kEffectOrder = 26;

// The launcher over the turret; items 1, 2 and 4 start between the muzzle above the turret
// and the launcher's height (a band of 2.6 units).
inline constexpr glm::vec3 kLauncherFromTank{0.4f, 3.6f, 0.0f};
inline constexpr glm::vec3 kLowerFromTank{0.4f, 1.0f, 0.0f};
// Release height of the bombs, the heavy shell and the beam: high above the view, so the
// beam emitter, 10 below it, sweeps just under the top bar and over the tallest grid.
inline constexpr glm::vec3 kTopFromTank{8.0f, 21.0f, 0.0f};
// The rocket salvo's three launch points, stepping up behind the turret.
inline constexpr glm::vec3 kRocketPointsFromTank[] = {{-1.0f, 1.4f, 0.0f}, {-0.4f, 1.8f, 0.0f}, {0.2f, 2.2f, 0.0f}};

// The slots of the item bar (the bar's place on screen is MainGameLayout's kItemBar numbers).
inline constexpr float kSlotStep = 100.0f;   // seven slots
inline constexpr float kFirstSlotY = 68.0f;  // centre of the first slot below the bar's top
inline constexpr float kSlotSize = 96.0f;    // the frame
inline constexpr float kButtonSize = 80.0f;  // the icon inside it (the button)
}  // namespace ItemsLayout

// Scene content of the items.
//
// Templates registered by RegisterItemsTemplates():
//   "Prefabs/Items/Item1" … "Item8", "Prefabs/Items/Item2Small"   the item projectiles
//   "Prefabs/Items/Fire", "Prefabs/Items/FireDrop"                  napalm fires and burning patches
//   "Prefabs/Particles/item1_particle" … "item8_particle", "item2_particle_split"   item effects
//   "Prefabs/UI/CanvasUnlock"                                       the unlock panel
void RegisterItemsTemplates();

// Creates the item pools (filling refs.poolerManager's), the item effect, fire and fire-drop
// pools, the launcher and its anchors (on a mount under refs.world that follows the tank) and the
// item bar on its own canvas;
// gives the controller the unlock panel's template. Runs after the flow content.
void BuildItemsContent(MainGameRefs& refs);
