#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/object/SceneInstance.h"

class Button;
class GameObject;
class Sequence;
class Template;
class Text;
class Transform;

// The offline-earnings popup: the amount earned while away, collected as it is or doubled by
// a rewarded video. Collected money flies as a text to the coin counter and is added when it
// lands; the time warp pays through the same flight without the popup.
class CanvasPopUp : public SceneInstance<CanvasPopUp> {
public:
    // Parts of its own object (its children, set in the scene), gone only with it: plain pointers.
    Text* txtMoney = nullptr;
    Button* btnx2Money = nullptr;
    Button* btnGetMoney = nullptr;               // the collect button
    const Template* template_TextFly = nullptr;  // a UI text copied for each flight (templates outlive scenes)
    Transform* flyParent = nullptr;  // the canvas the flights draw on, over the popup: the scene's, outlives them
    int64_t offlineMoney = 0;

    int64_t OfflineMoney() const { return offlineMoney; }
    void SetOfflineMoney(int64_t value) { offlineMoney = value; }

    void UpdateText();
    // Offers `money` for the time away: the popup opens with it when its turn among the
    // announcements comes; an offer made while it is open or waiting replaces the amount in it.
    void Offer(int64_t money);
    void ButtonGetMoney();
    void ButtonGetMoneyx2();
    void GetMoneyX2();
    void AnimateTextTimeWarp(int64_t value);
    // Coins already paid (an offer collected or doubled, a time warp bought) whose text has not
    // landed yet. The saves count them as arrived, so quitting mid-flight loses nothing.
    int64_t CoinsInFlight() const { return coinsInFlight_; }

    void Awake() override;

private:
    // A flying text on the flight canvas at a point of it (canvas units from its centre).
    GameObject* CreateFlyingText(const glm::vec2& at, const std::string& text);
    // Where flights land: under the coin label; and the money label's place.
    glm::vec2 LandingPoint() const;
    glm::vec2 MoneyLabelPoint() const;
    // Set once the offer has been paid (or its payment started); a new offer clears it, so one
    // offer is never paid twice.
    bool isPaid_ = false;
    int64_t offer_ = 0;  // counts the offers filled in
    int64_t coinsInFlight_ = 0;
    uint32_t turn_ = 0;         // its turn among the announcements
    int64_t waitingOffer_ = 0;  // what it opens with when its turn comes
    // The coins start flying (and count in the statistics, as offline or time-warp coins) /
    // arrive: the counter pulses, the coins grow by the amount.
    void Launch(int64_t amount, bool timeWarp);
    void Land(int64_t amount, bool refreshUpgrades);
    // A text that waits `delay`, then flies to `to` while shrinking away; the coins are added
    // when it lands. Without a flight canvas the coins arrive at once.
    void Fly(GameObject* fly, const glm::vec2& to, float delay, int64_t amount, bool refreshUpgrades,
             Sequence* into = nullptr, std::function<void()> onStart = {});
};
