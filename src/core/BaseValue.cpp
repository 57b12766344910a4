#include "core/BaseValue.h"

#include "core/Saturating.h"
#include "platform/frame/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

NextValue BaseValue::CalculateNextCost(UpgradeData& data, int32_t /*round*/, UpgradeType type) {
    // Raised before the coefficient is read, so the new level decides the step: going from 9 to 10
    // already adds 2 power, not 1.
    data.level += 1;
    const int32_t newLevel = data.level;

    // Stays 0 for a type outside the enumeration, which leaves the value unchanged although level
    // and price still rise.
    double step = 0.0;
    switch (type) {
        case UpgradeType::Power: step = static_cast<double>(upgrade_level_power); break;
        case UpgradeType::BulletSpeed: step = static_cast<double>(upgrade_level_bulletspeed); break;
        case UpgradeType::ReloadSpeed: step = static_cast<double>(upgrade_level_reloadspeed); break;
        case UpgradeType::OfflineEarning: step = static_cast<double>(upgrade_level_offlineearning); break;
    }

    // The price grows in single precision: the stored price becomes a float, is multiplied by
    // the float factor, and only then widened. The buyer truncates the result.
    const float cost = static_cast<float>(data.currentPrice) * coef;

    double value = 0.0;
    if (type == UpgradeType::Power) {
        value = data.value + step * static_cast<double>(GetCoefPowerLevel(newLevel));
    } else {
        value = data.value + step;
    }

    // The check comes first so the text is built only when debug output is wanted.
    if (Log::debugWanted()) Log::Debug(Log::ToText(value) + " BASE VALUE");
    // Near the 64-bit limit the price stops growing, so the buyer's truncation stays defined.
    return NextValue(value, std::min(static_cast<double>(cost), Saturating::MaxDouble));
}

float BaseValue::CalculateNextCost(float /*currentValue*/, int32_t round) {
    // The power is taken in double precision and then narrowed: round 0 gives 100, round 2 about
    // 121.
    const float growth = static_cast<float>(std::pow(static_cast<double>(coef), static_cast<double>(round)));
    return growth * static_cast<float>(basecost_power);
}

double BaseValue::GetBaseCost(UpgradeType type) {
    switch (type) {
        case UpgradeType::Power: return static_cast<double>(basecost_power);
        case UpgradeType::BulletSpeed: return static_cast<double>(basecost_bulletspeed);
        case UpgradeType::ReloadSpeed: return static_cast<double>(basecost_reloadspeed);
        case UpgradeType::OfflineEarning: return static_cast<double>(basecost_offlineearning);
    }
    return 0.0;
}

double BaseValue::GetBaseValue(UpgradeType type) {
    switch (type) {
        case UpgradeType::Power: return static_cast<double>(basevalue_power);
        case UpgradeType::BulletSpeed: return static_cast<double>(basevalue_bulletspeed);
        case UpgradeType::ReloadSpeed: return static_cast<double>(basevalue_reloadspeed);
        case UpgradeType::OfflineEarning: return static_cast<double>(basevalue_offlineearning);
    }
    return 0.0;
}

namespace {
// Levels come from the save file; an absurd one must not overflow the coefficient.
int32_t saturate(int64_t v) {
    // The caller computes in 64 bits and clamps here: level 2147483647 would give 2147483665 and
    // becomes 2147483647.
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
}  // namespace

// Levels 0 to 9 give 1, and 10 to 19 give 2. The division keeps the added 1 from overflowing.
int32_t BaseValue::GetCoefPowerLevel(int32_t level) { return level / 10 + 1; }
int32_t BaseValue::GetCoefLevel(int32_t level) { return level / 7 + 1; }
int32_t BaseValue::GetCoefLevel_2(int32_t level) { return level / 10 + 1; }
int32_t BaseValue::GetCoefLevelBonus(int32_t level) { return level / 10 + 1; }
// Grows by 5 every fifth level: level 4 gives 20, level 5 gives 25, level 12 gives 30.
int32_t BaseValue::GetCoefBonus(int32_t level) { return saturate(static_cast<int64_t>(level / 5) * 5 + 20); }
