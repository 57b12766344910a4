#include "platform/render/Animator.h"

#include "platform/frame/Time.h"

void Animator::SetFloat(const std::string& name, float value) {
    for (Param& p : params_) {
        if (p.name == name) {
            p.value = value;
            return;
        }
    }
    params_.push_back({name, value});
}

float Animator::GetFloat(const std::string& name) const {
    for (const Param& p : params_)
        if (p.name == name) return p.value;
    return 0.0f;
}

void Animator::AddMotion(const std::string& parameter, float threshold, AnimationClip clip, float speedPerUnit) {
    clip.loop = true;
    motions_.push_back({parameter, threshold, std::move(clip), speedPerUnit});
}

void Animator::Update() {
    for (Motion& m : motions_) {
        const float v = GetFloat(m.parameter);
        if (v > m.threshold) {
            m.active = true;
            m.time += v * m.speed * Time::deltaTime();
            m.clip.Sample(transform(), m.time);
        } else if (m.active) {
            m.active = false;
            m.time = 0.0f;
            m.clip.Sample(transform(), 0.0f);
        }
    }
}
