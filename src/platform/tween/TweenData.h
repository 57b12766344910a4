#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/frame/Color.h"
#include "platform/tween/Ease.h"
#include "platform/object/Handle.h"
#include "platform/tween/Tween.h"

class Component;
class GameObject;

// What a tween changes.
enum class TweenKind : std::uint8_t {
    Position,
    LocalPosition,
    Scale,
    Rotation,
    LocalRotation,
    Path,
    LocalPath,
    Float,
    Color,
    None,
    Sequence
};

// One element of a sequence's timeline.
struct SequenceItem {
    double at = 0.0;                   // start within the sequence
    std::uint32_t tween = UINT32_MAX;  // slot of a nested tween, or none for a callback
    std::function<void()> callback;
    bool fired = false;  // callback already ran in this loop
};

// The state of one tween or sequence, kept in the tween manager's slots.
struct TweenData {
    std::uint32_t generation = 0;
    bool alive = false;
    bool nested = false;   // played by a sequence, not by the manager
    bool started = false;  // start values captured, OnStart ran
    bool finished = false;
    bool hasTarget = false;
    bool relative = false;
    bool unscaled = false;
    bool beyond360 = false;
    TweenKind kind = TweenKind::None;
    std::uint8_t axisMask = 7;  // x=1, y=2, z=4
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    int completedLoops = 0;
    float duration = 0.0f;
    float delay = 0.0f;
    double elapsed = 0.0;           // delay included, all loops
    std::int64_t createdFrame = 0;  // first advanced in the frame after this one

    Handle<GameObject> target;
    Handle<Component> component;  // colour tweens
    std::string id;

    glm::vec3 from{0.0f}, to{0.0f}, change{0.0f};
    glm::vec4 colorFrom{0.0f}, colorTo{0.0f};
    bool alphaOnly = false;
    Color (*getColor)(Component&) = nullptr;
    void (*setColor)(Component&, const Color&) = nullptr;
    std::function<void(float)> floatSetter;
    std::vector<glm::vec3> points;  // path waypoints; [0] is the start, captured at start
    std::vector<float> cumulative;  // path lengths up to each point

    std::function<void()> onStart, onComplete, onUpdate;

    // Sequences.
    std::vector<SequenceItem> items;
    double lastJoinAt = 0.0;
    double sequenceDuration = 0.0;
    bool itemsSorted = false;

    double LoopLength() const { return kind == TweenKind::Sequence ? sequenceDuration : double(duration); }
    // Delay plus every loop; inside a sequence an endless tween counts once.
    double LengthInSequence() const { return delay + LoopLength() * (loops < 0 ? 1 : loops); }
};
