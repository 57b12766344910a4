#include "grid/CanvasBossFight.h"

#include "flow/GameController.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/tween/Tweens.h"
#include "presentation/SoundController.h"

Color CanvasBossFight::_color = Color(0.0f, 0.0f, 0.0f, 0.0f);

void CanvasBossFight::SetUp(bool isBonus) {
    if (panelBossFight) {
        panelBossFight->gameObject().SetActive(true);
        panelBossFight->SetColor(_color);
    }
    if (txtBossFight) {
        txtBossFight->transform().SetLocalPosition(glm::vec3(0.0f));
        txtBossFight->transform().SetLocalScale(glm::vec3(2.0f));
        txtBossFight->SetText(isBonus ? "奖励关卡" : "挑战Boss");
    }
}

void CanvasBossFight::PlaySound(bool isBonus) {
    if (SoundController* sound = SoundController::instance) {
        if (isBonus) {
            sound->PlaySoundBonusLevel();
        } else {
            sound->PlaySoundBossFight();
        }
    }
}

void CanvasBossFight::AnimateBossFight(bool isBonus) {
    const GameController* gc = GameController::instance;
    // A second call for the same banner while it waits or shows (a boss level loaded from a
    // save calls twice in one frame) sounds again and shows the one banner, for the newer level.
    if (AnnouncementQueue::Pending(turn_) && turnIsBonus_ == isBonus) {
        if (gc) turnLevel_ = gc->currentLevel;
        PlaySound(isBonus);
        return;
    }
    turnIsBonus_ = isBonus;
    turnLevel_ = gc ? gc->currentLevel : 0;
    const char* name = isBonus ? "bonus banner" : "boss banner";
    turn_ = AnnouncementQueue::Request(name, &gameObject(), [this, isBonus]() -> GameObject* {
        if (LevelIsOver(isBonus)) return nullptr;
        Play(isBonus);
        return panelBossFight ? &panelBossFight->gameObject() : nullptr;
    });
}

// A banner that waited for its turn (behind a popup the player left open, say) while the game
// played on announces nothing once its level is over: another level has started, or the boss
// was beaten and its bonus level runs. The bonus banner is asked for just before the bonus
// level begins, so only a change of level ends it.
bool CanvasBossFight::LevelIsOver(bool isBonus) const {
    const GameController* gc = GameController::instance;
    if (!gc) return false;
    return gc->currentLevel != turnLevel_ || (!isBonus && gc->isBonus);
}

void CanvasBossFight::Play(bool isBonus) {
    PlaySound(isBonus);
    Sequence s = Tweens::NewSequence();
    s.SetTarget(&gameObject());
    s.AppendCallback([this, isBonus] { SetUp(isBonus); });
    if (panelBossFight) s.Append(Tweens::Fade(*panelBossFight, 0.7f, 0.3f));
    if (imgNoti) {
        if (panelBossFight) {
            s.Join(Tweens::Fade(*imgNoti, 1.0f, 0.3f));
        } else {
            s.Append(Tweens::Fade(*imgNoti, 1.0f, 0.3f));
        }
    }
    s.AppendInterval(1.5f);  // the banner holds
    if (panelBossFight) s.Append(Tweens::Fade(*panelBossFight, 0.0f, 0.3f));
    if (imgNoti) {
        if (panelBossFight) {
            s.Join(Tweens::Fade(*imgNoti, 0.0f, 0.3f));
        } else {
            s.Append(Tweens::Fade(*imgNoti, 0.0f, 0.3f));
        }
    }
    s.AppendCallback([this] {
        if (panelBossFight) panelBossFight->gameObject().SetActive(false);
    });
}
