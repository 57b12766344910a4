#include "core/SaveValidator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

#include "core/BaseValue.h"
#include "core/ExtraPrefKey.h"
#include "core/GameData.h"
#include "core/PlayerPrefKey.h"
#include "platform/frame/CharConv.h"
#include "platform/store/PlayerPrefs.h"

namespace {

enum class Form {
    Int32,       // System.Int32 within [min, max]
    Int64,       // System.Int64 within [min, max]
    Single,      // System.Single, finite, within [min, max]
    Boolean,     // System.Boolean
    DoubleText,  // a double as System.String, finite, within [min, max] (empty reads as 0)
    Moment,      // a stored point in time as System.String
    Text,        // any System.String
    Anything,    // declared keys nothing reads
};

// The bounds are inclusive and count only for the numeric forms; Boolean, Moment, Text and
// Anything leave them at 0 and are decided before the range test.
struct Rule {
    Form form;
    double min = 0.0;
    double max = 0.0;
};

constexpr double kInt32Max = std::numeric_limits<int32_t>::max();
// This literal is 2^63, because a double cannot hold INT64_MAX exactly. A stored INT64_MAX also
// becomes 2^63 when converted for the range test, so a full purse of 9223372036854775807 coins
// passes.
constexpr double kInt64Max = 9.2233720368547758e18;
// Timers hold seconds left (−1: not running); no booster or item runs for more than a day.
constexpr double kTimerMax = 86400.0 * 30;

const std::map<std::string, Rule, std::less<>>& rules() {
    static const std::map<std::string, Rule, std::less<>> table = [] {
        using K = PlayerPrefKey;
        std::map<std::string, Rule, std::less<>> t;
        // emplace keeps the first rule of a key, so a later rule for the same key, such as one
        // from ExtraPrefKey, has no effect.
        auto add = [&t](std::string_view key, Rule rule) { t.emplace(std::string(key), rule); };
        add(K::KEY_UPGRADE_LEVEL_POWER, {Form::Int32, 1, kInt32Max});
        add(K::KEY_UPGRADE_LEVEL_BULLETSPEED, {Form::Int32, 1, 300});
        add(K::KEY_UPGRADE_LEVEL_RELOADSPEED, {Form::Int32, 1, 200});
        add(K::KEY_UPGRADE_LEVEL_OFFLINEEARNING, {Form::Int32, 1, kInt32Max});
        for (auto key : {K::KEY_UPGRADE_PRICE_POWER, K::KEY_UPGRADE_PRICE_BULLETSPEED, K::KEY_UPGRADE_PRICE_RELOADSPEED,
                         K::KEY_UPGRADE_PRICE_OFFLINEEARNING})
            add(key, {Form::Int64, 0, kInt64Max});
        add(K::KEY_UPGRADE_VALUE_OFFLINEEARNING, {Form::Single, 0, 3.4e38});
        add(K::KEY_TANK_POWER, {Form::Int64, 1, kInt64Max});
        add(K::KEY_TANK_BULLETSPEED, {Form::Int64, 1, kInt64Max});
        // The lower bound shuts out zero, and with it an empty text, which checkValue reads as 0.
        add(K::KEY_TANK_RELOADSPEED, {Form::DoubleText, 1e-9, 1e9});
        add(K::KEY_LEVEL, {Form::Int32, 1, static_cast<double>(BaseValue::level_reset)});
        add(K::KEY_COIN, {Form::Int64, 0, kInt64Max});
        add(K::KEY_DIAMOND, {Form::Int64, 0, kInt64Max});
        for (auto key : {K::KEY_BOOSTER_SPEED_TIME_REMAING, K::KEY_BOOSTER_COOLDOWN_TIME_REMAING,
                         K::KEY_BOOSTER_REVENUE_TIME_REMAING, K::KEY_ITEM_1_TIME_REMAINING,
                         K::KEY_ITEM_2_TIME_REMAINING, K::KEY_ITEM_3_TIME_REMAINING, K::KEY_ITEM_4_TIME_REMAINING,
                         K::KEY_ITEM_5_TIME_REMAINING, K::KEY_ITEM_6_TIME_REMAINING, K::KEY_ITEM_7_TIME_REMAINING})
            add(key, {Form::DoubleText, -1, kTimerMax});
        for (auto key :
             {K::KEY_BOOSTER_SPEED_LAST_TIME, K::KEY_BOOSTER_COOLDOWN_LAST_TIME, K::KEY_BOOSTER_REVENUE_LAST_TIME,
              K::KEY_ITEM_1_LAST_TIME, K::KEY_ITEM_2_LAST_TIME, K::KEY_ITEM_3_LAST_TIME, K::KEY_ITEM_4_LAST_TIME,
              K::KEY_ITEM_5_LAST_TIME, K::KEY_ITEM_6_LAST_TIME, K::KEY_ITEM_7_LAST_TIME})
            add(key, {Form::DoubleText, -1e18, 1e18});
        for (auto key : {K::KEY_BOOSTER_TIMEWARP_IS_USED, K::KEY_BOOSTER_COOLDOWN_IS_USED,
                         K::KEY_BOOSTER_REVENUE_IS_USED, K::KEY_SOUND, K::KEY_AUTO_USE, K::KEY_CHECK_PASSED_100_LEVEL})
            add(key, {Form::Boolean});
        // No range is given, since checkValue tests a moment by decoding it.
        add(K::KEY_LAST_TIME_CLOSE_APP, {Form::Moment});
        add(K::KEY_NUM_OF_TIME_RESET, {Form::Int32, 1, kInt32Max});
        for (auto key : {K::KEY_IS_PASSED_BOSS_LEVEL, K::KEY_CURRENT_HP, K::KEY_INIT_HP, K::KEY_CHECK_APP_OPENED})
            add(key, {Form::Anything});
        for (const ExtraPrefKey::KeyRule& rule : ExtraPrefKey::All()) {
            // A new ExtraPrefKey type needs a case here; without one its keys get no rule and a
            // save holding them is refused as unknown.
            switch (rule.type) {
                case ExtraPrefKey::Type::Int32: add(rule.key, {Form::Int32, rule.min, rule.max}); break;
                case ExtraPrefKey::Type::Int64: add(rule.key, {Form::Int64, rule.min, rule.max}); break;
                case ExtraPrefKey::Type::Boolean: add(rule.key, {Form::Boolean}); break;
                case ExtraPrefKey::Type::Double: add(rule.key, {Form::DoubleText, rule.min, rule.max}); break;
                case ExtraPrefKey::Type::Text: add(rule.key, {Form::Text}); break;
            }
        }
        return t;
    }();
    return table;
}

// Three forms share the string tag, so the tag alone cannot tell a number in text from a moment;
// checkValue does that by form.
std::string_view tagOf(Form form) {
    switch (form) {
        case Form::Int32: return "System.Int32";
        case Form::Int64: return "System.Int64";
        case Form::Single: return "System.Single";
        case Form::Boolean: return "System.Boolean";
        case Form::DoubleText:
        case Form::Moment:
        case Form::Text: return "System.String";
        case Form::Anything: break;
    }
    return {};
}

template <class T>
std::optional<T> parseWhole(std::string_view text) {
    T value{};
    const auto res = charconv::FromChars(text.data(), text.data() + text.size(), value);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string numberText(double v) {
    // The limit of 1e15 keeps the cast within 64 bits. A bound of 300 prints as "300"; fractions
    // such as 1e-9 and larger values go to DoubleToString.
    if (std::abs(v) < 1e15 && v == std::floor(v)) return std::to_string(static_cast<int64_t>(v));
    return GameData::DoubleToString(v);
}

// Why the entry's value is not one the game could have written, or nothing.
std::optional<std::string> checkValue(const Rule& rule, const PlayerPrefs::ParsedEntry& e) {
    if (rule.form == Form::Anything) return std::nullopt;
    if (e.tag != tagOf(rule.form)) return "is a " + e.tag + ", not a " + std::string(tagOf(rule.form));
    std::optional<double> number;
    switch (rule.form) {
        case Form::Int32:
        case Form::Int64:
            if (auto v = parseWhole<int64_t>(e.text)) number = static_cast<double>(*v);
            break;
        case Form::Single:
            if (auto v = parseWhole<float>(e.text)) number = *v;
            break;
        case Form::DoubleText:
            if (e.text.empty())
                number = 0.0;
            else if (auto v = parseWhole<double>(e.text); v && std::isfinite(*v))
                number = *v;
            if (!number) return "holds " + e.text + ", which is not a number";
            break;
        case Form::Moment: {
            const auto v = parseWhole<int64_t>(e.text);
            // The game writes its moments with the local-clock mark (bit 63), so they are negative.
            const auto moment = v && *v < 0 ? GameData::DateTimeFromBinary(*v) : std::nullopt;
            if (!moment) return "holds " + e.text + ", which is not a point in time";
            if (!GameData::IsMomentInRange(*moment))
                return "holds " + e.text + ", a point in time outside the years 1970 to 2200";
            return std::nullopt;
        }
        default: return std::nullopt;
    }
    if (!number) return "holds " + e.text + ", which is not a number";
    if (*number < rule.min || *number > rule.max)
        return "holds " + e.text + ", outside " + numberText(rule.min) + " to " + numberText(rule.max);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> SaveValidator::Check(std::string_view storeText) {
    std::vector<PlayerPrefs::ParsedEntry> entries;
    if (!PlayerPrefs::Parse(storeText, entries)) return "the saved game holds entries that cannot be read";
    for (const PlayerPrefs::ParsedEntry& e : entries) {
        const auto rule = rules().find(e.key);
        if (rule == rules().end()) return "the saved game holds the unknown entry " + e.key;
        if (auto why = checkValue(rule->second, e)) return e.key + " " + *why;
    }
    // The first save point of any run writes these (the start-up reads each of them), and the
    // game never deletes them: a text without one is a part of a save, which would replace the
    // whole save with a first start.
    using K = PlayerPrefKey;
    for (std::string_view key : {K::KEY_LEVEL, K::KEY_COIN, K::KEY_DIAMOND, K::KEY_NUM_OF_TIME_RESET, K::KEY_TANK_POWER,
                                 K::KEY_TANK_BULLETSPEED, K::KEY_TANK_RELOADSPEED, K::KEY_UPGRADE_LEVEL_POWER,
                                 K::KEY_UPGRADE_LEVEL_RELOADSPEED, K::KEY_UPGRADE_LEVEL_OFFLINEEARNING,
                                 K::KEY_UPGRADE_VALUE_OFFLINEEARNING}) {
        const bool held = std::any_of(entries.begin(), entries.end(),
                                      [key](const PlayerPrefs::ParsedEntry& e) { return e.key == key; });
        if (!held) return "the saved game lacks " + std::string(key) + ", which every save holds";
    }
    return std::nullopt;
}
