#pragma once

#include <cstdint>

// The state of one upgrade: its level, the statistic it currently gives and the price of the
// next purchase.
class UpgradeData {
public:
    int32_t level = 0;
    double value = 0.0;
    int64_t currentPrice = 0;

    UpgradeData() = default;
    UpgradeData(int32_t level_, double value_, int64_t currentPrice_)
        : level(level_), value(value_), currentPrice(currentPrice_) {}

    int32_t Level() const { return level; }
    void SetLevel(int32_t v) { level = v; }
    double Value() const { return value; }
    void SetValue(double v) { value = v; }
    int64_t CurrentPrice() const { return currentPrice; }
    void SetCurrentPrice(int64_t v) { currentPrice = v; }
};
