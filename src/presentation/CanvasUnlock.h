#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "core/GameTypes.h"
#include "platform/object/SceneInstance.h"

class ButtonItem;
class GameObject;
class Image;
class Text;
struct Sprite;

// The panel that celebrates a newly unlocked item: the item's icon grows in the middle of
// the screen with a congratulation text, then flies to its button, which unlocks when it
// arrives; then the panel removes itself.
// CanvasUnlock::instance is the newest panel.
class CanvasUnlock : public SceneInstance<CanvasUnlock> {
public:
    // Parts of its own object, gone only with it: plain pointers.
    GameObject* particle = nullptr;  // celebration behind the icon, off when the icon leaves
    Image* imgWeapon = nullptr;
    Text* txtCongrat = nullptr;
    Text* txtMsg = nullptr;
    Text* txtItem = nullptr;  // which item and how to fire it
    Image* imgOverlay = nullptr;
    GameObject* movePoint = nullptr;  // carries the icon to the button
    glm::vec3 targetPos{0.0f};        // the button, in the panel's canvas units from its centre

    static constexpr float kShowWeaponScale = 0.8f;
    static constexpr float kArrivedScale = 0.575f;
    static constexpr double kHideDelay = 3.0;

    // "<item>: tap its button … or switch AUTO on" for an item, in the chosen language.
    static std::string HowToFire(ItemType item);

    void InitValue(ButtonItem* btnItem);
    void SetImage(std::shared_ptr<Sprite> sprite);
    void ShowText();
    void HideText();
    void ShowImageWeapon();
    void HideImageWeapon();
    void HideWeapon();
    void ShowOverlay();
    void HideOverlay();

private:
    ButtonItem* button_ = nullptr;  // where the icon goes (the bar lives as long as the scene)
};
