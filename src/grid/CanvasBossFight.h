#pragma once
#include <cstdint>

#include "platform/frame/Color.h"
#include "platform/object/Component.h"
#include "presentation/AnnouncementQueue.h"

class Image;
class Text;

// The banner of a boss or bonus level: a dark panel fades in behind a large text, holds for
// 1.5 s and fades out (2.1 s in all), with a notice image fading along and a sound. It takes
// its turn among the announcements: one that would overlap another waits for it to end.
class CanvasBossFight : public Component {
public:
    // Parts of its own object, gone only with it: plain pointers.
    Image* panelBossFight = nullptr;  // full-screen panel; inactive between banners
    Text* txtBossFight = nullptr;
    static Color _color;  // the panel's start colour: transparent black
    Image* imgNoti = nullptr;

    // isBonus false: "挑战Boss" with the boss-fight sound; true: "奖励关卡" with the
    // bonus-level sound.
    void AnimateBossFight(bool isBonus);
    void SetUp(bool isBonus);

private:
    void Play(bool isBonus);
    void PlaySound(bool isBonus);
    bool LevelIsOver(bool isBonus) const;

    AnnouncementQueue::Ticket turn_ = 0;
    bool turnIsBonus_ = false;
    int32_t turnLevel_ = 0;  // the level the banner announces
};
