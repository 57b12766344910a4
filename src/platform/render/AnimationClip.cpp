#include "platform/render/AnimationClip.h"

#include <cmath>

#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"

float AnimationClip::length() const {
    float len = 0.0f;
    for (const Track& t : tracks)
        if (!t.keys.empty() && t.keys.back().time > len) len = t.keys.back().time;
    return len;
}

Transform* AnimationClip::FindNode(Transform& root, const std::string& name) {
    if (name.empty()) return &root;
    for (Transform* child : root.children()) {
        if (child->gameObject().name() == name) return child;
        if (Transform* deeper = FindNode(*child, name)) return deeper;
    }
    return nullptr;
}

void AnimationClip::Sample(Transform& root, float time) const {
    const float len = length();
    if (loop && len > 0.0f) {
        time = std::fmod(time, len);
        if (time < 0.0f) time += len;
    }
    for (const Track& track : tracks) {
        if (track.keys.empty()) continue;
        Transform* node = FindNode(root, track.node);
        if (!node) continue;
        const Key* a = &track.keys.front();
        const Key* b = a;
        for (const Key& k : track.keys) {
            b = &k;
            if (k.time >= time) break;
            a = &k;
        }
        float u = 0.0f;
        if (b->time > a->time) u = glm::clamp((time - a->time) / (b->time - a->time), 0.0f, 1.0f);
        node->SetLocalPosition(glm::mix(a->position, b->position, u));
        node->SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, a->rotationZ + (b->rotationZ - a->rotationZ) * u));
        node->SetLocalScale(glm::mix(a->scale, b->scale, u));
    }
}
