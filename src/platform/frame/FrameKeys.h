#pragma once
#include <algorithm>
#include <vector>

// The keys held in the current frame, by scancode (SDL's numbering, so names and codes come
// from one table). The platform layer (window input, or a script) fills it during the event
// step; game code reads it through Input::GetKey. A key pressed and released between two
// frames still counts as held in the frame that saw the press.
class FrameKeys {
public:
    FrameKeys() { held_.reserve(8); }
    void Clear() { held_.clear(); }
    void Add(int scancode) {
        if (!IsHeld(scancode)) held_.push_back(scancode);
    }
    bool IsHeld(int scancode) const { return std::find(held_.begin(), held_.end(), scancode) != held_.end(); }
    const std::vector<int>& all() const { return held_; }

private:
    std::vector<int> held_;
};
