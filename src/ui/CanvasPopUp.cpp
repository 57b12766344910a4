#include "ui/CanvasPopUp.h"

#include <string>

#include "core/Saturating.h"
#include "core/Utilities.h"
#include "flow/Wallet.h"
#include "flow/Statistics.h"
#include "platform/ui/Button.h"
#include "platform/render/Camera.h"
#include "presentation/AnnouncementQueue.h"
#include "platform/ui/Canvas.h"
#include "platform/object/GameObject.h"
#include "platform/frame/Log.h"
#include "platform/ui/Text.h"
#include "platform/object/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIRect.h"
#include "platform/object/World.h"
#include "presentation/SoundController.h"
#include "ui/AdsControl.h"
#include "ui/CanvasTop.h"
#include "upgrades/CanvasUpgrade.h"

namespace {

constexpr float kLandingDrop = 0.5f;  // world units under the coin label

std::string MoneyText(int64_t amount) {
    return "O " + Utilities::getStringFromNumber(static_cast<double>(amount), false);
}

Canvas* CanvasOf(Transform* t) { return t ? t->gameObject().GetComponentInParent<Canvas>() : nullptr; }

// A screen point in canvas units from the centre of the canvas.
glm::vec2 ToCanvas(const Canvas* canvas, const glm::vec2& screen) {
    if (!canvas) return screen;
    // With a scale factor of 1.5 and a canvas of 1280 x 720, the screen point (1500, 540) becomes
    // (1000, 360) and then (360, 0), which is right of the centre.
    return screen / canvas->scaleFactor() - canvas->size() * 0.5f;
}

}  // namespace

// --- Payments -------------------------------------------------------------------------------------

// The coins are paid as they start flying: the statistics count them now, as the saves count
// coins in flight as arrived, so a quit before they land keeps the counters and the coins alike.
void CanvasPopUp::Launch(int64_t amount, bool timeWarp) {
    coinsInFlight_ = Saturating::Add(coinsInFlight_, amount);
    if (!Wallet::instance) return;
    Statistics::NoteCoinsAdded(amount);
    Statistics::NoteCoinsFrom(timeWarp ? Statistics::CoinSource::TimeWarp : Statistics::CoinSource::Offline, amount);
}

// The coins arrive: the counter pulses and shows the new amount; after a time warp the upgrade
// buttons follow the new coins too.
void CanvasPopUp::Land(int64_t amount, bool refreshUpgrades) {
    coinsInFlight_ = amount >= coinsInFlight_ ? 0 : coinsInFlight_ - amount;
    if (CanvasTop::instance) CanvasTop::instance->AnimateTextCoin();
    Wallet* wallet = Wallet::instance;
    if (!wallet) return;
    wallet->AddCoins(amount);
    if (refreshUpgrades && CanvasUpgrade::instance)
        CanvasUpgrade::instance->UpdateAllButtonUpgradeInteraction(static_cast<double>(wallet->coin));
}

void CanvasPopUp::Fly(GameObject* fly, const glm::vec2& to, float delay, int64_t amount, bool refreshUpgrades,
                      Sequence* into, std::function<void()> onStart) {
    Launch(amount, refreshUpgrades);
    if (!fly) {
        if (onStart) onStart();
        Land(amount, refreshUpgrades);
        return;
    }
    Handle<GameObject> handle = fly->handle();
    Handle<GameObject> self = gameObject().handle();
    Tween move = Tweens::LocalMove(*fly, glm::vec3(to, 0.0f), 0.5f)
                     .SetDelay(delay)
                     .OnStart([handle, onStart] {
                         if (onStart) onStart();
                         if (GameObject* o = handle.Get()) Tweens::Scale(*o, 0.0f, 0.5f);
                     })
                     .OnComplete([this, self, handle, amount, refreshUpgrades] {
                         if (self.Get()) Land(amount, refreshUpgrades);
                         if (GameObject* o = handle.Get()) Destroy(o);
                     });
    if (into) into->Append(move);
}

void CanvasPopUp::Awake() {
    if (btnGetMoney) btnGetMoney->AddClickListener([this] { ButtonGetMoney(); });
    if (btnx2Money) btnx2Money->AddClickListener([this] { ButtonGetMoneyx2(); });
}

void CanvasPopUp::UpdateText() {
    isPaid_ = false;
    // The new number makes the callbacks of an earlier doubling show leave this offer's label and
    // popup alone.
    ++offer_;
    if (txtMoney) {
        txtMoney->SetText(MoneyText(offlineMoney));
        // An earlier show may have left the label in the middle of its pulse.
        txtMoney->transform().SetLocalScale(glm::vec3(1.0f));
    }
}

void CanvasPopUp::Offer(int64_t money) {
    waitingOffer_ = money;
    if (AnnouncementQueue::Pending(turn_)) {
        if (gameObject().activeSelf()) {
            SetOfflineMoney(money);
            UpdateText();
        }
        return;
    }
    turn_ = AnnouncementQueue::Request("offline popup", &gameObject(), [this]() -> GameObject* {
        gameObject().SetActive(true);
        SetOfflineMoney(waitingOffer_);
        UpdateText();
        return &gameObject();
    });
}

// --- Flights ----------------------------------------------------------------------------------

glm::vec2 CanvasPopUp::MoneyLabelPoint() const {
    if (!txtMoney) return glm::vec2(0.0f);
    return ToCanvas(CanvasOf(flyParent), txtMoney->rect()->ScreenCenter());
}

glm::vec2 CanvasPopUp::LandingPoint() const {
    Camera* camera = Camera::main();
    if (!CanvasTop::instance || !camera) return glm::vec2(0.0f);
    // The drop is applied in world units before the projection, so its size on the screen follows
    // the camera.
    const glm::vec3 world = CanvasTop::instance->GetTextCoinPos() - glm::vec3(0.0f, kLandingDrop, 0.0f);
    return ToCanvas(CanvasOf(flyParent), camera->WorldToScreenPoint(world));
}

GameObject* CanvasPopUp::CreateFlyingText(const glm::vec2& at, const std::string& text) {
    // A null result is allowed: Fly then pays the amount at once.
    if (!template_TextFly || !flyParent) return nullptr;
    GameObject* fly = Instantiate(template_TextFly, flyParent);
    if (!fly) return nullptr;
    fly->transform().SetLocalPosition(glm::vec3(at, 0.0f));
    fly->transform().SetLocalEulerAngles(glm::vec3(0.0f));
    fly->transform().SetLocalScale(glm::vec3(1.0f));
    if (Text* t = fly->GetComponent<Text>()) t->SetText(text);
    return fly;
}

void CanvasPopUp::ButtonGetMoney() {
    if (isPaid_) return;
    isPaid_ = true;
    if (SoundController::instance) {
        SoundController::instance->PlaySoundButtonDefault();
        SoundController::instance->PlaySoundMoneyBooster();
    }
    const int64_t amount = offlineMoney;
    const glm::vec2 from = MoneyLabelPoint();
    GameObject* fly = CreateFlyingText(from, txtMoney ? txtMoney->text() : MoneyText(amount));
    Fly(fly, glm::vec2(from.x, LandingPoint().y), 0.2f, amount, false);
    Log::Debug("Get offline money: ", amount);
    AnnouncementQueue::HandOver(turn_, fly);  // the next announcement waits for the coins to land
    gameObject().SetActive(false);
}

void CanvasPopUp::ButtonGetMoneyx2() {
    if (SoundController::instance) SoundController::instance->PlaySoundButtonDefault();
    Log::Debug("Get offline money x2: ", offlineMoney);
    // Nothing is marked as paid yet. AdsControl calls GetMoneyX2 when the video completes, so
    // after an abandoned one the offer can still be collected.
    if (AdsControl::instance)
        AdsControl::instance->ShowRewardedVideo();
    else
        Log::Error("AdsControl not found!!!");
}

void CanvasPopUp::GetMoneyX2() {
    if (isPaid_) return;
    isPaid_ = true;
    Log::Debug("GetMoneyX2");
    if (SoundController::instance) SoundController::instance->PlaySoundMoneyBooster();
    const int64_t doubled = Saturating::Mul(offlineMoney, 2);
    const std::string text = MoneyText(doubled);
    // The show takes about two seconds. Should a new offer fill the popup meanwhile (the app came
    // back from a long pause), the label and the popup belong to that offer: this payment still
    // lands but neither relabels nor hides them.
    Handle<GameObject> popup = gameObject().handle();
    const auto stillThisOffer = [this, popup, offer = offer_] { return popup.Get() && offer_ == offer; };
    Sequence s = Tweens::NewSequence();
    if (txtMoney) {
        GameObject& label = txtMoney->gameObject();
        Text* money = txtMoney;
        s.Append(Tweens::Scale(label, 1.0f, 0.4f));
        s.Append(Tweens::Scale(label, 1.2f, 0.2f).OnComplete([money, text, stillThisOffer] {
            if (stillThisOffer()) money->SetText(text);
        }));
        s.Append(Tweens::Scale(label, 1.0f, 0.2f));
        s.Append(Tweens::Scale(label, 1.0f, 1.0f));
    }
    const glm::vec2 from = MoneyLabelPoint();
    GameObject* fly = CreateFlyingText(from, text);
    Handle<GameObject> flying(fly);
    Fly(fly, glm::vec2(from.x, LandingPoint().y), 0.2f, doubled, false, &s, [this, stillThisOffer, flying] {
        if (!stillThisOffer()) return;
        AnnouncementQueue::HandOver(turn_, flying.Get());
        gameObject().SetActive(false);
    });
}

void CanvasPopUp::AnimateTextTimeWarp(int64_t value) {
    GameObject* fly =
        CreateFlyingText(glm::vec2(0.0f), Utilities::getStringFromNumber(static_cast<double>(value), false));
    if (fly) {
        if (Text* t = fly->GetComponent<Text>()) t->SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
    }
    float landingX = 0.0f;
    // Unlike the popup's payments, this flight starts at the canvas centre and heads for the
    // counter's own x; without a counter label it stays at x = 0.
    if (CanvasTop::instance && CanvasTop::instance->txtCoin)
        landingX = ToCanvas(CanvasOf(flyParent), CanvasTop::instance->txtCoin->rect()->ScreenCenter()).x;
    Fly(fly, glm::vec2(landingX, LandingPoint().y), 0.4f, value, true);
}
