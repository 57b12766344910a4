#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

class Transform;

// A keyframed clip of local transforms: each track drives one node (the animated object
// itself, or a child found by name) through keys of local position, z rotation and scale,
// interpolated linearly. A clip's length is its last key's time.
struct AnimationClip {
    struct Key {
        float time = 0.0f;
        glm::vec3 position{0.0f};
        float rotationZ = 0.0f;  // degrees
        glm::vec3 scale{1.0f};
    };
    struct Track {
        std::string node;       // a direct or deeper child by name; empty: the animated object
        std::vector<Key> keys;  // in time order
    };

    std::string name;
    bool loop = false;
    std::vector<Track> tracks;

    float length() const;
    // Poses every track's node at `time` (clamped to the clip, wrapped when looping).
    void Sample(Transform& root, float time) const;

    // The node a track drives under `root`; null when it is missing.
    static Transform* FindNode(Transform& root, const std::string& name);
};
