#include "presentation/CanvasUnlock.h"

#include "core/Texts.h"
#include "flow/RunLevel.h"
#include "items/ButtonItem.h"
#include "items/CanvasItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/frame/Log.h"
#include "platform/frame/Screen.h"
#include "platform/ui/Text.h"
#include "platform/object/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIRect.h"
#include "platform/object/World.h"

namespace {
constexpr float kFade = 0.3f;

// The button's centre as an offset from the middle of its canvas, in canvas units: where the
// panel's moving node (anchored in the middle) has to go.
glm::vec3 CanvasOffsetOf(const ButtonItem& button) {
    UIRect* rect = button.GetComponent<UIRect>();
    Canvas* canvas = rect ? rect->canvas() : nullptr;
    // Zero is the middle of the canvas, so a button without a rect or canvas gives the centre as
    // the target.
    if (!rect || !canvas) return glm::vec3(0.0f);
    canvas->EnsureLayout();
    const float scale = canvas->scaleFactor();
    if (scale <= 0.0f) return glm::vec3(0.0f);
    const glm::vec2 screenMiddle(0.5f * static_cast<float>(Screen::width()),
                                 0.5f * static_cast<float>(Screen::height()));
    // Screen pixels become canvas units: on a 1920 by 1080 screen at scale 2, a centre at (1700,
    // 100) lies (740, -440) from the middle and gives (370, -220).
    return glm::vec3((rect->ScreenCenter() - screenMiddle) / scale, 0.0f);
}
}  // namespace

void CanvasUnlock::InitValue(ButtonItem* btnItem) {
    if (!btnItem) return;
    button_ = btnItem;
    targetPos = CanvasOffsetOf(*btnItem);
    if (const Image* icon = btnItem->GetComponent<Image>()) SetImage(icon->sprite());
    if (txtItem) txtItem->SetText(HowToFire(btnItem->itemType));
    ShowImageWeapon();
    ShowText();
    Invoke(&CanvasUnlock::HideWeapon, kHideDelay);
}

void CanvasUnlock::SetImage(std::shared_ptr<Sprite> sprite) {
    if (imgWeapon) imgWeapon->SetSprite(std::move(sprite));
}

void CanvasUnlock::ShowText() {
    for (Text* t : {txtCongrat, txtMsg, txtItem})
        if (t) Tweens::Fade(*t, 1.0f, kFade);
}

void CanvasUnlock::HideText() {
    for (Text* t : {txtCongrat, txtMsg, txtItem})
        if (t) Tweens::Fade(*t, 0.0f, kFade);
}

std::string CanvasUnlock::HowToFire(ItemType item) {
    const int i = static_cast<int>(item);
    if (i < 0 || i > 6) return "";
    const auto name = static_cast<Texts::Id>(static_cast<int>(Texts::Id::Item1Name) + i);
    std::string text(Texts::Get(Texts::Id::ItemHowToFire));
    text.replace(text.find("{0}"), 3, std::string(Texts::Get(name)));
    return text;
}

void CanvasUnlock::ShowImageWeapon() {
    if (imgWeapon) Tweens::Scale(imgWeapon->gameObject(), kShowWeaponScale, 1.4f);
}

void CanvasUnlock::HideImageWeapon() {
    if (!imgWeapon) {
        Destroy(&gameObject());
        return;
    }
    GameObject* panel = &gameObject();
    Tweens::Fade(*imgWeapon, 0.0f, kFade).OnComplete([panel] { Destroy(panel); });
}

void CanvasUnlock::ShowOverlay() {
    if (imgOverlay) Tweens::Fade(*imgOverlay, 1.0f, kFade);
}

void CanvasUnlock::HideOverlay() {
    if (imgOverlay) Tweens::Fade(*imgOverlay, 0.0f, kFade);
}

void CanvasUnlock::HideWeapon() {
    // The window may have changed shape since the panel opened (a phone turned): the button is
    // where the bar stands now.
    if (button_) targetPos = CanvasOffsetOf(*button_);
    if (Log::debugWanted())
        Log::Debug("(" + Log::ToText(targetPos.x) + ", " + Log::ToText(targetPos.y) + ", " + Log::ToText(targetPos.z) +
                   ")");
    if (!movePoint) return;
    CanvasUnlock* self = this;
    Tweens::LocalMove(*movePoint, targetPos, 0.5f)
        .OnStart([self] {
            self->HideText();
            self->HideOverlay();
            if (self->particle) self->particle->SetActive(false);
            if (self->imgWeapon) Tweens::Scale(self->imgWeapon->gameObject(), kArrivedScale, kFade);
        })
        .OnComplete([self] {
            if (CanvasItem::instance && RunLevel::instance)
                CanvasItem::instance->CheckUnlockItem(RunLevel::instance->currentLevel);
            self->HideImageWeapon();
        });
}
