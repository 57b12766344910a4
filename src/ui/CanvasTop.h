#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/frame/Color.h"
#include "platform/object/SceneInstance.h"

class GameObject;
class Image;
class Text;

// The top bar: level, coins, diamonds and, during a bonus level, the time left. The texts are
// composed by their owners; the bar shows them, pulses the counters when money arrives, glows
// while the money booster runs, and tells where flying coins and diamonds land.
class CanvasTop : public SceneInstance<CanvasTop> {
public:
    // Parts of its own object (its children, set in the scene), gone only with it: plain pointers.
    Text* txtCurrentLevel = nullptr;
    Text* txtTimeBonus = nullptr;
    Text* txtCoin = nullptr;
    Text* txtDiamond = nullptr;
    Image* imgDiamond = nullptr;
    GameObject* particle_star = nullptr;
    static constexpr float duration = 0.05f;

    void SetTextCurrentLevel(const std::string& value);
    void SetTextCoin(const std::string& value);
    void SetTextDiamond(const std::string& value);
    void SetTextTimeBonus(const std::string& value);
    void SetTextCurrentLevelColor(const Color& color);
    void SetTextBonusColor(const Color& color);
    void ShowTextBonus();
    void HideTextBonus();
    glm::vec3 GetTextCoinPos() const;
    // The world height just under the bar, whatever its arrangement: labels that rise from the
    // field stay below it (the largest float when no camera shows the bar at the top).
    float BarBottomWorldY() const;
    glm::vec3 GetTextDiamondPos() const;
    void AnimateTextCoin();
    void AnimateTextDiamond();
    void ShowMoneyBoosterEffect();
    void HideMoneyBoosterEffect();
    void AnimateBonus() {}

    void Start() override;
};
