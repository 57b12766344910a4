#include "platform/render/Animation.h"

#include "platform/frame/Log.h"
#include "platform/frame/Time.h"

void Animation::AddClip(AnimationClip clip) {
    for (AnimationClip& c : clips_) {
        if (c.name == clip.name) {
            c = std::move(clip);
            return;
        }
    }
    clips_.push_back(std::move(clip));
}

bool Animation::HasClip(const std::string& name) const {
    for (const AnimationClip& c : clips_)
        if (c.name == name) return true;
    return false;
}

bool Animation::Play(const std::string& name) {
    for (size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i].name != name) continue;
        playing_ = static_cast<int>(i);
        time_ = 0.0f;
        clips_[i].Sample(transform(), 0.0f);
        return true;
    }
    Log::Error("Animation clip not found: ", name);
    return false;
}

void Animation::Stop() {
    if (playing_ < 0) return;
    clips_[playing_].Sample(transform(), 0.0f);
    playing_ = -1;
}

std::string Animation::playingClip() const { return playing_ >= 0 ? clips_[playing_].name : std::string(); }

void Animation::Update() {
    if (playing_ < 0) return;
    const AnimationClip& clip = clips_[playing_];
    time_ += Time::deltaTime();
    if (!clip.loop && time_ >= clip.length()) {
        clip.Sample(transform(), clip.length());
        playing_ = -1;
        return;
    }
    clip.Sample(transform(), time_);
}
