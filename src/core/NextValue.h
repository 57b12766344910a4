#pragma once

// The outcome of one upgrade step: the price after it (not yet truncated) and the new value.
class NextValue {
public:
    double nextCost = 0.0;
    double nextValue = 0.0;

    NextValue() = default;
    // Value first, then cost.
    NextValue(double value, double cost) : nextCost(cost), nextValue(value) {}
    NextValue(const NextValue&) = default;
    NextValue& operator=(const NextValue&) = default;
};
