#include "core/GameData.h"

#include "core/BaseValue.h"
#include "core/PlayerPrefKey.h"
#include "platform/frame/CharConv.h"
#include "platform/frame/Clock.h"
#include "platform/frame/Log.h"
#include "platform/store/PlayerPrefs.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace {

// 86,400 seconds times 10,000,000 ticks.
constexpr int64_t TicksPerDay = 864'000'000'000;
// 0001-01-01 to 1970-01-01 in ticks.
constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;
// 9999-12-31 23:59:59.9999999.
constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
// As the sign bit of the signed number, this mark makes each encoded moment negative.
constexpr uint64_t LocalMark = uint64_t{1} << 63;
// Masks off bits 62 and 63. MaxTicks is below 2^62, so every date up to the end of 9999 fits in
// the bits that remain.
constexpr uint64_t TicksBits = (uint64_t{1} << 62) - 1;
// Where ticks wrap when a local time just after 0001-01-01 lies before it in UTC.
constexpr int64_t TicksCeiling = int64_t{1} << 62;

std::optional<double> parseDouble(std::string_view text) {
    double value = 0.0;
    const auto res = charconv::FromChars(text.data(), text.data() + text.size(), value);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// Upgrade levels count from 1, so a save without this key starts at the first level and not at 0.
int32_t GameData::Upgrade_power_level() {
    upgrade_power_level = PlayerPrefs::GetInt(PlayerPrefKey::KEY_UPGRADE_LEVEL_POWER, 1);
    return upgrade_power_level;
}
// The value goes to the field and the store as given, with no range check here. Callers must pass
// a level that makes sense.
void GameData::SetUpgrade_power_level(int32_t value) {
    upgrade_power_level = value;
    PlayerPrefs::SetInt(PlayerPrefKey::KEY_UPGRADE_LEVEL_POWER, value);
}

// The starting price comes from BaseValue, and the cast drops any fraction. Once a price is
// stored, later changes to the base cost no longer affect it.
int64_t GameData::Upgrade_power_price() {
    upgrade_power_price = PlayerPrefs::GetLong(PlayerPrefKey::KEY_UPGRADE_PRICE_POWER,
                                               static_cast<int64_t>(BaseValue::GetBaseCost(UpgradeType::Power)));
    return upgrade_power_price;
}
void GameData::SetUpgrade_power_price(int64_t value) {
    upgrade_power_price = value;
    PlayerPrefs::SetLong(PlayerPrefKey::KEY_UPGRADE_PRICE_POWER, value);
}

// Level and price are separate entries, and setting one does not update the other. A caller that
// raises the level must also store the new price.
int32_t GameData::Upgrade_bulletspeed_level() {
    upgrade_bulletspeed_level = PlayerPrefs::GetInt(PlayerPrefKey::KEY_UPGRADE_LEVEL_BULLETSPEED, 1);
    return upgrade_bulletspeed_level;
}
void GameData::SetUpgrade_bulletspeed_level(int32_t value) {
    upgrade_bulletspeed_level = value;
    PlayerPrefs::SetInt(PlayerPrefKey::KEY_UPGRADE_LEVEL_BULLETSPEED, value);
}

int64_t GameData::Upgrade_bulletspeed_price() {
    upgrade_bulletspeed_price =
        PlayerPrefs::GetLong(PlayerPrefKey::KEY_UPGRADE_PRICE_BULLETSPEED,
                             static_cast<int64_t>(BaseValue::GetBaseCost(UpgradeType::BulletSpeed)));
    return upgrade_bulletspeed_price;
}
void GameData::SetUpgrade_bulletspeed_price(int64_t value) {
    upgrade_bulletspeed_price = value;
    PlayerPrefs::SetLong(PlayerPrefKey::KEY_UPGRADE_PRICE_BULLETSPEED, value);
}

int32_t GameData::Upgrade_reloadspeed_level() {
    upgrade_reloadspeed_level = PlayerPrefs::GetInt(PlayerPrefKey::KEY_UPGRADE_LEVEL_RELOADSPEED, 1);
    return upgrade_reloadspeed_level;
}
void GameData::SetUpgrade_reloadspeed_level(int32_t value) {
    upgrade_reloadspeed_level = value;
    PlayerPrefs::SetInt(PlayerPrefKey::KEY_UPGRADE_LEVEL_RELOADSPEED, value);
}

// The default is worked out on every call, even when the store already holds a price, so
// GetBaseCost runs each time.
int64_t GameData::Upgrade_reloadspeed_price() {
    upgrade_reloadspeed_price =
        PlayerPrefs::GetLong(PlayerPrefKey::KEY_UPGRADE_PRICE_RELOADSPEED,
                             static_cast<int64_t>(BaseValue::GetBaseCost(UpgradeType::ReloadSpeed)));
    return upgrade_reloadspeed_price;
}
void GameData::SetUpgrade_reloadspeed_price(int64_t value) {
    upgrade_reloadspeed_price = value;
    PlayerPrefs::SetLong(PlayerPrefKey::KEY_UPGRADE_PRICE_RELOADSPEED, value);
}

// Kept with GetFloat and SetFloat, not as text like the doubles. Reading this key through
// GetDouble would ask for an entry of another type.
float GameData::Upgrade_offlineearning_value() {
    upgrade_offlineearning_value = PlayerPrefs::GetFloat(PlayerPrefKey::KEY_UPGRADE_VALUE_OFFLINEEARNING,
                                                         static_cast<float>(BaseValue::basevalue_offlineearning));
    return upgrade_offlineearning_value;
}
void GameData::SetUpgrade_offlineearning_value(float value) {
    upgrade_offlineearning_value = value;
    PlayerPrefs::SetFloat(PlayerPrefKey::KEY_UPGRADE_VALUE_OFFLINEEARNING, value);
}

int32_t GameData::Upgrade_offlineearning_level() {
    upgrade_offlineearning_level = PlayerPrefs::GetInt(PlayerPrefKey::KEY_UPGRADE_LEVEL_OFFLINEEARNING, 1);
    return upgrade_offlineearning_level;
}
void GameData::SetUpgrade_offlineearning_level(int32_t value) {
    upgrade_offlineearning_level = value;
    PlayerPrefs::SetInt(PlayerPrefKey::KEY_UPGRADE_LEVEL_OFFLINEEARNING, value);
}

// This price belongs to the offline earning level. The earning value itself has its own entry, so
// an upgrade touches three keys: value, level and price.
int64_t GameData::Upgrade_offlineearning_price() {
    upgrade_offlineearning_price =
        PlayerPrefs::GetLong(PlayerPrefKey::KEY_UPGRADE_PRICE_OFFLINEEARNING,
                             static_cast<int64_t>(BaseValue::GetBaseCost(UpgradeType::OfflineEarning)));
    return upgrade_offlineearning_price;
}
void GameData::SetUpgrade_offlineearning_price(int64_t value) {
    upgrade_offlineearning_price = value;
    PlayerPrefs::SetLong(PlayerPrefKey::KEY_UPGRADE_PRICE_OFFLINEEARNING, value);
}

// The default is the base value of the Power upgrade, not its base cost. The current strength is
// stored in its own entry and is not worked out from the upgrade level here.
int64_t GameData::Gun_power() {
    gun_power = PlayerPrefs::GetLong(PlayerPrefKey::KEY_TANK_POWER,
                                     static_cast<int64_t>(BaseValue::GetBaseValue(UpgradeType::Power)));
    return gun_power;
}
void GameData::SetGun_power(int64_t value) {
    gun_power = value;
    PlayerPrefs::SetLong(PlayerPrefKey::KEY_TANK_POWER, value);
}

// Bullet speed is a whole number in the store, so a fractional base value is cut towards zero
// before it becomes the default.
int64_t GameData::Gun_bulletspeed() {
    gun_bulletspeed = PlayerPrefs::GetLong(PlayerPrefKey::KEY_TANK_BULLETSPEED,
                                           static_cast<int64_t>(BaseValue::GetBaseValue(UpgradeType::BulletSpeed)));
    return gun_bulletspeed;
}
void GameData::SetGun_bulletspeed(int64_t value) {
    gun_bulletspeed = value;
    PlayerPrefs::SetLong(PlayerPrefKey::KEY_TANK_BULLETSPEED, value);
}

// Unlike power and bullet speed this value keeps its fraction, so it is stored as text through
// GetDouble and SetDouble.
double GameData::Gun_reloadspeed() {
    gun_reloadspeed =
        GameData::GetDouble(PlayerPrefKey::KEY_TANK_RELOADSPEED, BaseValue::GetBaseValue(UpgradeType::ReloadSpeed));
    return gun_reloadspeed;
}
void GameData::SetGun_reloadspeed(double value) {
    gun_reloadspeed = value;
    GameData::SetDouble(PlayerPrefKey::KEY_TANK_RELOADSPEED, value);
}

int32_t GameData::Level() {
    level = PlayerPrefs::GetInt(PlayerPrefKey::KEY_LEVEL, 1);
    return level;
}
void GameData::SetLevel(int32_t value) {
    level = value;
    PlayerPrefs::SetInt(PlayerPrefKey::KEY_LEVEL, value);
}

// Coins are 64-bit whole numbers and start at 0. SetCoin replaces the balance, so adding coins
// means reading Coin first and storing the sum. Nothing here stops a negative balance.
int64_t GameData::Coin() {
    coin = PlayerPrefs::GetLong(PlayerPrefKey::KEY_COIN, 0);
    return coin;
}
void GameData::SetCoin(int64_t value) {
    coin = value;
    PlayerPrefs::SetLong(PlayerPrefKey::KEY_COIN, value);
}

int64_t GameData::Diamond() {
    diamond = PlayerPrefs::GetLong(PlayerPrefKey::KEY_DIAMOND, 0);
    return diamond;
}
void GameData::SetDiamond(int64_t value) {
    diamond = value;
    PlayerPrefs::SetLong(PlayerPrefKey::KEY_DIAMOND, value);
}

// A save without the key gives -1, which differs from a stored 0. Callers can tell a time that was
// never set from one that has run down.
double GameData::Booster_speed_time_remaining() {
    booster_speed_time_remaining = GameData::GetDouble(PlayerPrefKey::KEY_BOOSTER_SPEED_TIME_REMAING, -1);
    return booster_speed_time_remaining;
}
void GameData::SetBooster_speed_time_remaining(double value) {
    booster_speed_time_remaining = value;
    GameData::SetDouble(PlayerPrefKey::KEY_BOOSTER_SPEED_TIME_REMAING, value);
}

double GameData::Booster_cooldown_time_remaining() {
    booster_cooldown_time_remaining = GameData::GetDouble(PlayerPrefKey::KEY_BOOSTER_COOLDOWN_TIME_REMAING, -1);
    return booster_cooldown_time_remaining;
}
void GameData::SetBooster_cooldown_time_remaining(double value) {
    booster_cooldown_time_remaining = value;
    GameData::SetDouble(PlayerPrefKey::KEY_BOOSTER_COOLDOWN_TIME_REMAING, value);
}

// The field says money but the keys say REVENUE. The key spelling, including REMAING, must stay as
// declared, since existing saves are found by it.
double GameData::Booster_money_time_remaining() {
    booster_money_time_remaining = GameData::GetDouble(PlayerPrefKey::KEY_BOOSTER_REVENUE_TIME_REMAING, -1);
    return booster_money_time_remaining;
}
void GameData::SetBooster_money_time_remaining(double value) {
    booster_money_time_remaining = value;
    GameData::SetDouble(PlayerPrefKey::KEY_BOOSTER_REVENUE_TIME_REMAING, value);
}

// Kept beside the remaining time under a key of its own. Neither setter updates the other, so a
// caller that changes both must make two calls.
double GameData::Booster_speed_last_used() {
    booster_speed_last_used = GameData::GetDouble(PlayerPrefKey::KEY_BOOSTER_SPEED_LAST_TIME, -1);
    return booster_speed_last_used;
}
void GameData::SetBooster_speed_last_used(double value) {
    booster_speed_last_used = value;
    GameData::SetDouble(PlayerPrefKey::KEY_BOOSTER_SPEED_LAST_TIME, value);
}

double GameData::Booster_cooldown_last_used() {
    booster_cooldown_last_used = GameData::GetDouble(PlayerPrefKey::KEY_BOOSTER_COOLDOWN_LAST_TIME, -1);
    return booster_cooldown_last_used;
}
void GameData::SetBooster_cooldown_last_used(double value) {
    booster_cooldown_last_used = value;
    GameData::SetDouble(PlayerPrefKey::KEY_BOOSTER_COOLDOWN_LAST_TIME, value);
}

double GameData::Booster_money_last_used() {
    booster_money_last_used = GameData::GetDouble(PlayerPrefKey::KEY_BOOSTER_REVENUE_LAST_TIME, -1);
    return booster_money_last_used;
}
void GameData::SetBooster_money_last_used(double value) {
    booster_money_last_used = value;
    GameData::SetDouble(PlayerPrefKey::KEY_BOOSTER_REVENUE_LAST_TIME, value);
}

// The three used flags start as false and stay set until a caller clears them. Nothing in this
// class resets them when time passes.
bool GameData::Is_booster_timewarp_used() {
    is_booster_timewarp_used = PlayerPrefs::GetBool(PlayerPrefKey::KEY_BOOSTER_TIMEWARP_IS_USED, false);
    return is_booster_timewarp_used;
}
void GameData::SetIs_booster_timewarp_used(bool value) {
    is_booster_timewarp_used = value;
    PlayerPrefs::SetBool(PlayerPrefKey::KEY_BOOSTER_TIMEWARP_IS_USED, value);
}

bool GameData::Is_booster_cooldown_used() {
    is_booster_cooldown_used = PlayerPrefs::GetBool(PlayerPrefKey::KEY_BOOSTER_COOLDOWN_IS_USED, false);
    return is_booster_cooldown_used;
}
void GameData::SetIs_booster_cooldown_used(bool value) {
    is_booster_cooldown_used = value;
    PlayerPrefs::SetBool(PlayerPrefKey::KEY_BOOSTER_COOLDOWN_IS_USED, value);
}

bool GameData::Is_booster_money_used() {
    is_booster_money_used = PlayerPrefs::GetBool(PlayerPrefKey::KEY_BOOSTER_REVENUE_IS_USED, false);
    return is_booster_money_used;
}
void GameData::SetIs_booster_money_used(bool value) {
    is_booster_money_used = value;
    PlayerPrefs::SetBool(PlayerPrefKey::KEY_BOOSTER_REVENUE_IS_USED, value);
}

// The seven items follow one pattern: item N reads and writes KEY_ITEM_N_TIME_REMAINING, with -1
// for a time that was never set. A new item needs its own key, since two items on one key would
// overwrite each other.
double GameData::Item1_time_remaining() {
    item1_time_remaining = GameData::GetDouble(PlayerPrefKey::KEY_ITEM_1_TIME_REMAINING, -1);
    return item1_time_remaining;
}
void GameData::SetItem1_time_remaining(double value) {
    item1_time_remaining = value;
    GameData::SetDouble(PlayerPrefKey::KEY_ITEM_1_TIME_REMAINING, value);
}

double GameData::Item2_time_remaining() {
    item2_time_remaining = GameData::GetDouble(PlayerPrefKey::KEY_ITEM_2_TIME_REMAINING, -1);
    return item2_time_remaining;
}
void GameData::SetItem2_time_remaining(double value) {
    item2_time_remaining = value;
    GameData::SetDouble(PlayerPrefKey::KEY_ITEM_2_TIME_REMAINING, value);
}

double GameData::Item3_time_remaining() {
    item3_time_remaining = GameData::GetDouble(PlayerPrefKey::KEY_ITEM_3_TIME_REMAINING, -1);
    return item3_time_remaining;
}
void GameData::SetItem3_time_remaining(double value) {
    item3_time_remaining = value;
    GameData::SetDouble(PlayerPrefKey::KEY_ITEM_3_TIME_REMAINING, value);
}

double GameData::Item4_time_remaining() {
    item4_time_remaining = GameData::GetDouble(PlayerPrefKey::KEY_ITEM_4_TIME_REMAINING, -1);
    return item4_time_remaining;
}
void GameData::SetItem4_time_remaining(double value) {
    item4_time_remaining = value;
    GameData::SetDouble(PlayerPrefKey::KEY_ITEM_4_TIME_REMAINING, value);
}

double GameData::Item5_time_remaining() {
    item5_time_remaining = GameData::GetDouble(PlayerPrefKey::KEY_ITEM_5_TIME_REMAINING, -1);
    return item5_time_remaining;
}
void GameData::SetItem5_time_remaining(double value) {
    item5_time_remaining = value;
    GameData::SetDouble(PlayerPrefKey::KEY_ITEM_5_TIME_REMAINING, value);
}

double GameData::Item6_time_remaining() {
    item6_time_remaining = GameData::GetDouble(PlayerPrefKey::KEY_ITEM_6_TIME_REMAINING, -1);
    return item6_time_remaining;
}
void GameData::SetItem6_time_remaining(double value) {
    item6_time_remaining = value;
    GameData::SetDouble(PlayerPrefKey::KEY_ITEM_6_TIME_REMAINING, value);
}

double GameData::Item7_time_remaining() {
    item7_time_remaining = GameData::GetDouble(PlayerPrefKey::KEY_ITEM_7_TIME_REMAINING, -1);
    return item7_time_remaining;
}
void GameData::SetItem7_time_remaining(double value) {
    item7_time_remaining = value;
    GameData::SetDouble(PlayerPrefKey::KEY_ITEM_7_TIME_REMAINING, value);
}

// The last-used times mirror the remaining times under KEY_ITEM_N_LAST_TIME, again with -1 when
// nothing was set. Code that does arithmetic with the result must test for -1 first, or it will
// treat the marker as a real time.
double GameData::Item1_last_used() {
    item1_last_used = GameData::GetDouble(PlayerPrefKey::KEY_ITEM_1_LAST_TIME, -1);
    return item1_last_used;
}
void GameData::SetItem1_last_used(double value) {
    item1_last_used = value;
    GameData::SetDouble(PlayerPrefKey::KEY_ITEM_1_LAST_TIME, value);
}

double GameData::Item2_last_used() {
    item2_last_used = GameData::GetDouble(PlayerPrefKey::KEY_ITEM_2_LAST_TIME, -1);
    return item2_last_used;
}
void GameData::SetItem2_last_used(double value) {
    item2_last_used = value;
    GameData::SetDouble(PlayerPrefKey::KEY_ITEM_2_LAST_TIME, value);
}

double GameData::Item3_last_used() {
    item3_last_used = GameData::GetDouble(PlayerPrefKey::KEY_ITEM_3_LAST_TIME, -1);
    return item3_last_used;
}
void GameData::SetItem3_last_used(double value) {
    item3_last_used = value;
    GameData::SetDouble(PlayerPrefKey::KEY_ITEM_3_LAST_TIME, value);
}

double GameData::Item4_last_used() {
    item4_last_used = GameData::GetDouble(PlayerPrefKey::KEY_ITEM_4_LAST_TIME, -1);
    return item4_last_used;
}
void GameData::SetItem4_last_used(double value) {
    item4_last_used = value;
    GameData::SetDouble(PlayerPrefKey::KEY_ITEM_4_LAST_TIME, value);
}

double GameData::Item5_last_used() {
    item5_last_used = GameData::GetDouble(PlayerPrefKey::KEY_ITEM_5_LAST_TIME, -1);
    return item5_last_used;
}
void GameData::SetItem5_last_used(double value) {
    item5_last_used = value;
    GameData::SetDouble(PlayerPrefKey::KEY_ITEM_5_LAST_TIME, value);
}

double GameData::Item6_last_used() {
    item6_last_used = GameData::GetDouble(PlayerPrefKey::KEY_ITEM_6_LAST_TIME, -1);
    return item6_last_used;
}
void GameData::SetItem6_last_used(double value) {
    item6_last_used = value;
    GameData::SetDouble(PlayerPrefKey::KEY_ITEM_6_LAST_TIME, value);
}

double GameData::Item7_last_used() {
    item7_last_used = GameData::GetDouble(PlayerPrefKey::KEY_ITEM_7_LAST_TIME, -1);
    return item7_last_used;
}
void GameData::SetItem7_last_used(double value) {
    item7_last_used = value;
    GameData::SetDouble(PlayerPrefKey::KEY_ITEM_7_LAST_TIME, value);
}

// The default is the present moment, so on a first run the time since the last close comes out
// near zero instead of centuries. It is built on every call, though used only when the key is
// missing. The result is the number's decimal text, which the caller must parse before passing it
// to DateTimeFromBinary.
std::string GameData::Last_time_close_app() {
    last_time_close_app =
        PlayerPrefs::GetString(PlayerPrefKey::KEY_LAST_TIME_CLOSE_APP, std::to_string(DateTimeToBinary(Now())));
    return last_time_close_app;
}
// The text is stored unchecked. It should be the decimal form of a DateTimeToBinary result, as the
// getter's default is.
void GameData::SetLast_time_close_app(const std::string& value) {
    last_time_close_app = value;
    PlayerPrefs::SetString(PlayerPrefKey::KEY_LAST_TIME_CLOSE_APP, value);
}

// Starts at 1, so a save with no reset yet already reads 1. Code that wants the number of resets
// made has to allow for that.
int32_t GameData::Num_of_time_reset() {
    num_of_time_reset = PlayerPrefs::GetInt(PlayerPrefKey::KEY_NUM_OF_TIME_RESET, 1);
    return num_of_time_reset;
}
void GameData::SetNum_of_time_reset(int32_t value) {
    num_of_time_reset = value;
    PlayerPrefs::SetInt(PlayerPrefKey::KEY_NUM_OF_TIME_RESET, value);
}

// Sound is on until it is turned off, whereas the automatic use of items below is off until it is
// turned on.
bool GameData::Check_sound_enable() {
    check_sound_enable = PlayerPrefs::GetBool(PlayerPrefKey::KEY_SOUND, true);
    return check_sound_enable;
}
void GameData::SetCheck_sound_enable(bool value) {
    check_sound_enable = value;
    PlayerPrefs::SetBool(PlayerPrefKey::KEY_SOUND, value);
}

bool GameData::Check_auto_use_item() {
    check_auto_use_item = PlayerPrefs::GetBool(PlayerPrefKey::KEY_AUTO_USE, false);
    return check_auto_use_item;
}
void GameData::SetCheck_auto_use_item(bool value) {
    check_auto_use_item = value;
    PlayerPrefs::SetBool(PlayerPrefKey::KEY_AUTO_USE, value);
}

// A missing key reads as true here, unlike the used flags above. Code that relies on false must
// store it first.
bool GameData::Check_passed_100_level() {
    check_passed_100_level = PlayerPrefs::GetBool(PlayerPrefKey::KEY_CHECK_PASSED_100_LEVEL, true);
    return check_passed_100_level;
}
void GameData::SetCheck_passed_100_level(bool value) {
    check_passed_100_level = value;
    PlayerPrefs::SetBool(PlayerPrefKey::KEY_CHECK_PASSED_100_LEVEL, value);
}

// Text keeps every bit of the double, which a float entry could not. A NaN or an infinity is
// written as text too, but GetDouble does not accept it and returns its default.
void GameData::SetDouble(std::string_view key, double value) { PlayerPrefs::SetString(key, DoubleToString(value)); }

double GameData::GetDouble(std::string_view key, double defaultValue) {
    // The default is handed over as text, so a missing key takes the same path as a stored one.
    // The shortest text parses back to the same double, so the caller gets its default unchanged.
    const std::string text = PlayerPrefs::GetString(key, DoubleToString(defaultValue));
    // An empty entry counts as 0 even if the default is something else, such as -1, and it is not
    // logged.
    if (text.empty()) {
        return 0.0;
    }
    if (auto value = parseDouble(text)) {
        return *value;
    }
    // The bad text stays in the store, so each later read logs it again until a setter replaces
    // it.
    Log::Error("Saved value of " + std::string(key) + " is not a number: " + text);
    return defaultValue;
}

double GameData::GetDouble(std::string_view key) { return GetDouble(key, 0.0); }

std::string GameData::DoubleToString(double value) {
    char buf[64];
    const auto res = charconv::ToChars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

// Parses by the same rules as GetDouble but has no key and no default, so an unreadable text falls
// back to 0.
double GameData::StringToDouble(std::string_view text) {
    if (text.empty()) {
        return 0.0;
    }
    if (auto value = parseDouble(text)) {
        return *value;
    }
    Log::Error("Not a number: " + std::string(text));
    return 0.0;
}

// Being static, this leaves the fields of existing objects as they are. The next getter call finds
// the key missing and returns the default.
void GameData::DeleteKey(std::string_view key) { PlayerPrefs::DeleteKey(key); }

// The Unix epoch has 0 ticks on the system clock and 621355968000000000 since year 1. With bit 63
// set that becomes -8602016068854775808.
int64_t GameData::DateTimeToBinary(DateTime moment) {
    int64_t ticks = moment.time_since_epoch().count();
    // Moments outside years 0001 to 9999 are moved to the nearest end. The upper limit is tested
    // before the addition, because adding the epoch to a very late moment could overflow. The
    // lower end needs no such care, since adding a positive number to a negative one cannot
    // overflow.
    ticks = ticks > MaxTicks - UnixEpochTicks ? MaxTicks : std::max<int64_t>(ticks + UnixEpochTicks, 0);
    return static_cast<int64_t>(static_cast<uint64_t>(ticks) | LocalMark);
}

// Reverses DateTimeToBinary: a moment within years 0001 to 9999 comes back unchanged, and one that
// was moved to an end comes back as that end.
std::optional<GameData::DateTime> GameData::DateTimeFromBinary(int64_t binary) {
    const uint64_t bits = static_cast<uint64_t>(binary);
    int64_t ticks = static_cast<int64_t>(bits & TicksBits);
    // A tick count within one day below 2^62 stands for a small negative one, for example 2^62 - 1
    // for -1. Subtracting 2^62 restores the sign, and the range test below then turns it away as
    // earlier than year 1.
    if ((bits & LocalMark) != 0 && ticks > TicksCeiling - TicksPerDay) {
        ticks -= TicksCeiling;
    }
    if (ticks < 0 || ticks > MaxTicks) {
        return std::nullopt;
    }
    // Moves the origin back from year 1 to 1970, so dates before 1970 give negative counts.
    return DateTime(Ticks(ticks - UnixEpochTicks));
}

bool GameData::IsMomentInRange(DateTime moment) {
    using namespace std::chrono;
    constexpr sys_days first = year{1970} / January / 1, last = year{2200} / January / 1;
    return moment >= first && moment <= last;
}

GameData::LocalDateTime GameData::ToLocalTime(DateTime moment) {
    // The clock answers for instants it can represent; beyond them the nearest one is asked.
    using SysTime = std::chrono::system_clock::time_point;
    // A system clock that counts nanoseconds in 64 bits only reaches from about 1677 to 2262, far
    // less than DateTime does. The day taken off at each end keeps the instant clear of the
    // limits, so shifting it by a zone offset of some hours stays in range.
    const DateTime lowest = std::chrono::floor<Ticks>(SysTime::min()) + std::chrono::hours(24);
    const DateTime highest = std::chrono::floor<Ticks>(SysTime::max()) - std::chrono::hours(24);
    // The clamp must come before the cast, because converting a date such as year 9999 to
    // nanoseconds would overflow.
    const SysTime at = std::chrono::time_point_cast<SysTime::duration>(std::clamp(moment, lowest, highest));
    // The offset is asked for the moment itself and not for the present, so it can follow daylight
    // saving at that date.
    const auto offset = std::chrono::seconds(Clock::Current().UtcOffsetSeconds(at));
    // The offset is added to the original moment, not the clamped one, so distant dates keep their
    // own day and hour. With an offset of 7200, 12:00 UTC becomes 14:00.
    return LocalDateTime(moment.time_since_epoch() + offset);
}

// Rounding down to whole ticks means the result is never later than the clock's own reading.
GameData::DateTime GameData::Now() { return std::chrono::floor<Ticks>(Clock::Current().NowUtc()); }
