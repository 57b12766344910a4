#pragma once

#include <string>
#include <vector>

#include "platform/render/AnimationClip.h"
#include "platform/object/Component.h"

// A small state animator: named float parameters, and looping motions that play while a
// parameter is above a threshold (their clip runs at the parameter's value times its speed)
// and return to their first pose when it drops. Runs on scaled game time.
class Animator : public Component {
public:
    void SetFloat(const std::string& name, float value);
    // 0 for a parameter never set.
    float GetFloat(const std::string& name) const;

    // While `parameter` > threshold the looping `clip` plays, `parameter` × speedPerUnit
    // clip seconds per second.
    void AddMotion(const std::string& parameter, float threshold, AnimationClip clip, float speedPerUnit = 1.0f);

    void Update() override;

private:
    struct Param {
        std::string name;
        float value;
    };
    struct Motion {
        std::string parameter;
        float threshold;
        AnimationClip clip;
        float speed;
        float time = 0.0f;
        bool active = false;
    };
    std::vector<Param> params_;
    std::vector<Motion> motions_;
};
