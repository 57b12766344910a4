#pragma once

#include <string>
#include <vector>

#include "platform/render/AnimationClip.h"
#include "platform/object/Component.h"

// Plays named clips on its object, one at a time, on scaled game time. Stop rewinds the
// clip that plays to its first pose.
class Animation : public Component {
public:
    void AddClip(AnimationClip clip);
    bool HasClip(const std::string& name) const;

    // Starts the clip from its beginning; false (and an error line) for an unknown name.
    bool Play(const std::string& name);
    void Stop();
    bool isPlaying() const { return playing_ >= 0; }
    // The clip that plays, empty when none.
    std::string playingClip() const;

    void Update() override;

private:
    std::vector<AnimationClip> clips_;
    int playing_ = -1;
    float time_ = 0.0f;
};
