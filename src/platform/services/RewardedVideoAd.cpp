#include "platform/services/RewardedVideoAd.h"

#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/frame/Log.h"
#include "platform/services/Settings.h"
#include "platform/ui/Text.h"
#include "platform/frame/Time.h"
#include "platform/ui/UIRect.h"

namespace {

constexpr int kOverlaySortingOrder = 1000;  // over every game canvas

Text* AddLabel(GameObject* parent, const char* name, const char* text, float size, const glm::vec2& anchor,
               const glm::vec2& at, const glm::vec2& box, const Color& color) {
    GameObject* o = GameObject::Create(name, parent);
    o->AddComponent<UIRect>()->Place(anchor, at, box);
    auto* t = o->AddComponent<Text>();
    t->SetFontSize(size);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->SetColor(color);
    t->SetText(text);
    return t;
}

Image* AddPanel(GameObject* parent, const char* name, const Color& color) {
    GameObject* o = GameObject::Create(name, parent);
    auto* image = o->AddComponent<Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

}  // namespace

void RewardedVideoAd::Awake() { BuildOverlay(); }

void RewardedVideoAd::Init(const std::string& appId, const std::string& appKey,
                           const std::function<void(bool, const std::string&)>& done) {
    initialized_ = !appId.empty() && !appKey.empty();
    if (debugLog_) Log::Debug("RewardedVideoAd init: ", initialized_);
    if (done) done(initialized_, initialized_ ? std::string() : std::string("the application ID or key is missing"));
}

void RewardedVideoAd::SetCustomData(const std::string& placement, std::map<std::string, std::string> data) {
    customData_[placement] = std::move(data);
}

void RewardedVideoAd::Load(const std::string& placement, std::map<std::string, std::string> extras) {
    // One video at a time: a ready or playing one is kept, a running load goes on.
    if (state_ != State::Idle) return;
    retryLeft_ = -1.0;
    placement_ = placement;
    extras_ = std::move(extras);
    if (!initialized_) {
        Emit(listener_.onLoadFailed);
        return;
    }
    state_ = State::Loading;
    left_ = Settings::Current().adLoadSeconds;
    if (debugLog_) Log::Debug("RewardedVideoAd loading ", placement);
}

bool RewardedVideoAd::IsReady(const std::string& placement) const {
    return state_ == State::Ready && placement == placement_;
}

void RewardedVideoAd::Show(const std::string& placement) {
    if (!IsReady(placement)) {
        Log::Error("Rewarded video not ready: ", placement);
        return;
    }
    state_ = State::Showing;
    length_ = Settings::Current().adVideoSeconds;
    left_ = length_;
    ShowOverlay(true);
    Emit(listener_.onPlayStart);
}

void RewardedVideoAd::Close() {
    if (state_ != State::Showing) return;
    state_ = State::Idle;
    ShowOverlay(false);
    Emit(listener_.onClosed);
}

void RewardedVideoAd::Update() {
    if (state_ == State::Idle && retryLeft_ >= 0.0) {
        retryLeft_ -= Time::unscaledDeltaTime();
        if (retryLeft_ <= 1e-6) Load(placement_, extras_);
        return;
    }
    if (state_ == State::Loading) {
        left_ -= Time::unscaledDeltaTime();
        if (left_ > 1e-6) return;
        const double fill = Settings::Current().adFill;
        const bool filled = fill >= 1.0 || (fill > 0.0 && fill_.Value() < fill);
        state_ = filled ? State::Ready : State::Idle;
        left_ = 0.0;
        if (!filled) retryLeft_ = kRetrySeconds;
        Emit(filled ? listener_.onLoaded : listener_.onLoadFailed);
        return;
    }
    if (state_ != State::Showing) return;
    left_ -= Time::unscaledDeltaTime();
    if (left_ > 1e-6) {
        RefreshOverlay();
        return;
    }
    // Watched to the end: the reward, then the close.
    left_ = 0.0;
    state_ = State::Idle;
    ShowOverlay(false);
    Emit(listener_.onPlayEnd);
    Emit(listener_.onRewarded);
    Emit(listener_.onClosed);
}

void RewardedVideoAd::Emit(const std::function<void(const std::string&)>& event) const {
    if (event) event(placement_);
}

void RewardedVideoAd::BuildOverlay() {
    overlay_ = GameObject::Create("RewardedVideo", &gameObject());
    overlay_->AddComponent<Canvas>()->SetSortingOrder(kOverlaySortingOrder);
    overlay_->AddComponent<UIRect>();

    // The backdrop takes every touch, so nothing under the video can be pressed.
    Image* backdrop = AddPanel(overlay_, "VideoBackdrop", Color(0.03f, 0.04f, 0.07f, 0.97f));
    backdrop->rect()->Stretch();
    backdrop->SetRaycastTarget(true);

    screen_ = AddPanel(overlay_, "VideoScreen", Color(0.2f, 0.3f, 0.5f, 1.0f));
    screen_->rect()->Place({0.5f, 0.5f}, {0.0f, 20.0f}, {1280.0f, 720.0f});
    screen_->rect()->SetPivot({0.5f, 0.5f});
    AddLabel(&screen_->gameObject(), "TxtVideoTitle", "奖励视频", 110.0f, {0.5f, 0.5f}, {0.0f, 60.0f},
             {1200.0f, 160.0f}, Color::White());
    AddLabel(&screen_->gameObject(), "TxtVideoHint", "看完视频即可获得奖励", 48.0f, {0.5f, 0.5f}, {0.0f, -90.0f},
             {1200.0f, 80.0f}, Color(1.0f, 1.0f, 1.0f, 0.85f));

    Image* track = AddPanel(overlay_, "VideoProgressTrack", Color(1.0f, 1.0f, 1.0f, 0.2f));
    track->rect()->Place({0.5f, 0.5f}, {0.0f, -370.0f}, {1280.0f, 14.0f});
    track->rect()->SetPivot({0.5f, 0.5f});
    progress_ = AddPanel(&track->gameObject(), "VideoProgress", Color(1.0f, 0.8f, 0.2f, 1.0f));
    progress_->rect()->Stretch();
    progress_->SetFillMethod(Image::FillMethod::Horizontal);
    progress_->SetFillOrigin(Image::FillOrigin::Left);

    countdown_ = AddLabel(overlay_, "TxtVideoCountdown", "", 56.0f, {0.0f, 1.0f}, {70.0f, -60.0f}, {200.0f, 90.0f},
                          Color::White());
    countdown_->rect()->SetPivot({0.5f, 0.5f});

    Image* close = AddPanel(overlay_, "ButtonCloseVideo", Color(0.0f, 0.0f, 0.0f, 0.6f));
    close->rect()->Place({1.0f, 1.0f}, {-110.0f, -60.0f}, {180.0f, 84.0f});
    close->rect()->SetPivot({0.5f, 0.5f});
    close->SetRaycastTarget(true);
    closeButton_ = close->gameObject().AddComponent<Button>();
    closeButton_->SetTargetGraphic(close);
    closeButton_->AddClickListener([this] { Close(); });
    AddLabel(&close->gameObject(), "TxtCloseVideo", "关闭", 44.0f, {0.5f, 0.5f}, {0.0f, 0.0f}, {180.0f, 84.0f},
             Color::White())
        ->rect()
        ->SetPivot({0.5f, 0.5f});

    overlay_->SetActive(false);
}

void RewardedVideoAd::ShowOverlay(bool on) {
    if (!overlay_) return;
    if (on) RefreshOverlay();
    overlay_->SetActive(on);
}

void RewardedVideoAd::RefreshOverlay() {
    const double shown = length_ > 0.0 ? 1.0 - left_ / length_ : 1.0;
    if (progress_) progress_->SetFillAmount(static_cast<float>(shown));
    const int seconds = static_cast<int>(std::ceil(left_ - 1e-6));
    if (countdown_ && seconds != shownSeconds_) {
        shownSeconds_ = seconds;
        countdown_->SetText(std::to_string(seconds));
    }
    // A slow colour drift stands in for the moving picture.
    if (screen_) {
        const float t = static_cast<float>(shown);
        screen_->SetColor(Color(0.18f + 0.25f * t, 0.3f, 0.55f - 0.25f * t, 1.0f));
    }
}
