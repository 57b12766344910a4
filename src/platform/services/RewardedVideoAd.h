#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/frame/RandomGenerator.h"
#include "platform/object/SceneInstance.h"

class Button;
class GameObject;
class Image;
class Text;

// The local stand-in of an advertising service with rewarded videos. A load request becomes a
// ready video after a short delay (or fails, by the fill setting); showing it covers the screen
// with an overlay that counts the video down and has a close button. A video watched to the end
// sends its reward and then its close; one closed early sends only its close. Times run on the
// unscaled clock, so the game's own time scale does not stretch a video. A load that finds no
// video is tried again after kRetrySeconds, as a real service does, so a partial fill does not
// leave the game without videos. Nothing leaves the machine. The delays and the fill come from
// Settings (adLoadSeconds, adVideoSeconds, adFill).
class RewardedVideoAd : public SceneInstance<RewardedVideoAd> {
public:
    // The service's events, as a real one reports them (the placement's ID is passed along).
    struct Listener {
        std::function<void(const std::string&)> onLoaded;
        std::function<void(const std::string&)> onLoadFailed;
        std::function<void(const std::string&)> onPlayStart;
        std::function<void(const std::string&)> onPlayEnd;
        std::function<void(const std::string&)> onRewarded;
        std::function<void(const std::string&)> onClosed;
    };

    enum class State { Idle, Loading, Ready, Showing };
    static constexpr double kRetrySeconds = 10.0;  // after a load without a video

    // Starts the service: succeeds when both identifiers are given. `done` gets the result and,
    // on failure, the reason (the key itself is never part of it).
    void Init(const std::string& appId, const std::string& appKey,
              const std::function<void(bool success, const std::string& message)>& done);
    bool initialized() const { return initialized_; }
    // The stand-in has no consent dialogue: consent is unknown and traffic is not from the EU.
    int ConsentLevel() const { return -1; }
    bool IsEUTraffic() const { return false; }
    void SetDebugLog(bool on) { debugLog_ = on; }

    void SetListener(Listener listener) { listener_ = std::move(listener); }
    // Custom data and request extras are kept for the placement (a real service would send them).
    void SetCustomData(const std::string& placement, std::map<std::string, std::string> data);
    void Load(const std::string& placement, std::map<std::string, std::string> extras = {});
    bool IsReady(const std::string& placement) const;
    // Shows the ready video of the placement; nothing happens when none is ready.
    void Show(const std::string& placement);
    // The overlay's close button: ends the video without its reward.
    void Close();

    State state() const { return state_; }
    bool IsShowing() const { return state_ == State::Showing; }
    double secondsLeft() const { return left_; }
    Button* closeButton() const { return closeButton_; }

    void Awake() override;
    void Update() override;

private:
    void BuildOverlay();
    void ShowOverlay(bool on);
    void RefreshOverlay();
    void Emit(const std::function<void(const std::string&)>& event) const;

    Listener listener_;
    State state_ = State::Idle;
    bool initialized_ = false;
    bool debugLog_ = false;
    std::string placement_;
    double left_ = 0.0;    // seconds left of the load or of the video
    double length_ = 0.0;  // of the video being shown
    int shownSeconds_ = -1;
    double retryLeft_ = -1.0;         // seconds until an unfilled load is tried again; < 0: none due
    RandomGenerator fill_{0x5eedad};  // its own draws, so the game's random sequence is untouched
    std::map<std::string, std::map<std::string, std::string>> customData_;
    std::map<std::string, std::string> extras_;

    GameObject* overlay_ = nullptr;
    Image* screen_ = nullptr;
    Image* progress_ = nullptr;
    Text* countdown_ = nullptr;
    Button* closeButton_ = nullptr;
};
