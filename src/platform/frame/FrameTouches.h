#pragma once
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger in this frame's touch list, as phones report it. Positions are screen pixels,
// origin bottom-left (y up), like the editor the game was made in.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

// The touch list of the current frame. The platform layer (window input, or the test
// harness headless) fills it during the event step; game code reads it during the frame.
class FrameTouches {
public:
    FrameTouches() { touches_.reserve(10); }
    void Clear() { touches_.clear(); }
    void Add(const Touch& t) { touches_.push_back(t); }
    std::size_t count() const { return touches_.size(); }
    const Touch& Get(std::size_t i) const { return touches_[i]; }
    const std::vector<Touch>& all() const { return touches_; }

private:
    std::vector<Touch> touches_;
};
