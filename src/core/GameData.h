#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The game's typed view of the preferences store: one property per saved value, each bound to
// one key of PlayerPrefKey with a fixed storage type and default. Reading a property goes to
// the store every time (a missing key gets its default stored); writing stores the value but
// never flushes. Each property remembers its last value in a private field, which is never
// read back in place of the store.
//
// Doubles are kept as string entries holding the shortest text that reads back to the same
// double. Points in time are string entries holding the decimal text of a 64-bit number: bit 63
// set (a local-clock time), bit 62 clear, bits 0-61 the UTC time in 100 ns ticks since
// 0001-01-01 00:00:00.
class GameData {
public:
    // 100 ns ticks, the unit of the stored points in time.
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    // A moment in UTC, at the stored resolution (wide enough for years 0001 to 9999).
    using DateTime = std::chrono::time_point<std::chrono::system_clock, Ticks>;
    // A wall-clock reading of the local time zone.
    using LocalDateTime = std::chrono::local_time<Ticks>;

    int32_t Upgrade_power_level();
    void SetUpgrade_power_level(int32_t value);
    int64_t Upgrade_power_price();
    void SetUpgrade_power_price(int64_t value);
    int32_t Upgrade_bulletspeed_level();
    void SetUpgrade_bulletspeed_level(int32_t value);
    int64_t Upgrade_bulletspeed_price();
    void SetUpgrade_bulletspeed_price(int64_t value);
    int32_t Upgrade_reloadspeed_level();
    void SetUpgrade_reloadspeed_level(int32_t value);
    int64_t Upgrade_reloadspeed_price();
    void SetUpgrade_reloadspeed_price(int64_t value);
    float Upgrade_offlineearning_value();
    void SetUpgrade_offlineearning_value(float value);
    int32_t Upgrade_offlineearning_level();
    void SetUpgrade_offlineearning_level(int32_t value);
    int64_t Upgrade_offlineearning_price();
    void SetUpgrade_offlineearning_price(int64_t value);
    int64_t Gun_power();
    void SetGun_power(int64_t value);
    int64_t Gun_bulletspeed();
    void SetGun_bulletspeed(int64_t value);
    double Gun_reloadspeed();
    void SetGun_reloadspeed(double value);
    int32_t Level();
    void SetLevel(int32_t value);
    int64_t Coin();
    void SetCoin(int64_t value);
    int64_t Diamond();
    void SetDiamond(int64_t value);
    double Booster_speed_time_remaining();
    void SetBooster_speed_time_remaining(double value);
    double Booster_cooldown_time_remaining();
    void SetBooster_cooldown_time_remaining(double value);
    double Booster_money_time_remaining();
    void SetBooster_money_time_remaining(double value);
    double Booster_speed_last_used();
    void SetBooster_speed_last_used(double value);
    double Booster_cooldown_last_used();
    void SetBooster_cooldown_last_used(double value);
    double Booster_money_last_used();
    void SetBooster_money_last_used(double value);
    bool Is_booster_timewarp_used();
    void SetIs_booster_timewarp_used(bool value);
    bool Is_booster_cooldown_used();
    void SetIs_booster_cooldown_used(bool value);
    bool Is_booster_money_used();
    void SetIs_booster_money_used(bool value);
    double Item1_time_remaining();
    void SetItem1_time_remaining(double value);
    double Item2_time_remaining();
    void SetItem2_time_remaining(double value);
    double Item3_time_remaining();
    void SetItem3_time_remaining(double value);
    double Item4_time_remaining();
    void SetItem4_time_remaining(double value);
    double Item5_time_remaining();
    void SetItem5_time_remaining(double value);
    double Item6_time_remaining();
    void SetItem6_time_remaining(double value);
    double Item7_time_remaining();
    void SetItem7_time_remaining(double value);
    double Item1_last_used();
    void SetItem1_last_used(double value);
    double Item2_last_used();
    void SetItem2_last_used(double value);
    double Item3_last_used();
    void SetItem3_last_used(double value);
    double Item4_last_used();
    void SetItem4_last_used(double value);
    double Item5_last_used();
    void SetItem5_last_used(double value);
    double Item6_last_used();
    void SetItem6_last_used(double value);
    double Item7_last_used();
    void SetItem7_last_used(double value);
    std::string Last_time_close_app();
    void SetLast_time_close_app(const std::string& value);
    int32_t Num_of_time_reset();
    void SetNum_of_time_reset(int32_t value);
    bool Check_sound_enable();
    void SetCheck_sound_enable(bool value);
    bool Check_auto_use_item();
    void SetCheck_auto_use_item(bool value);
    bool Check_passed_100_level();
    void SetCheck_passed_100_level(bool value);

    // --- Value encodings ---
    static void SetDouble(std::string_view key, double value);
    // The stored double, or `defaultValue` (stored as its text) when the key is missing. An
    // empty text reads as 0; a text that is not a finite number reads as the default.
    static double GetDouble(std::string_view key, double defaultValue);
    static double GetDouble(std::string_view key);
    // The shortest text that parses back to exactly `value`: 2 -> "2", 0.05 -> "0.05",
    // 1e300 -> "1e+300".
    static std::string DoubleToString(double value);
    // 0 for an empty text; otherwise the number the text holds (0 and a log line when it holds
    // none, or a non-finite one).
    static double StringToDouble(std::string_view text);
    static void DeleteKey(std::string_view key);

    // The stored number of a moment (negative for every date after 0001).
    static int64_t DateTimeToBinary(DateTime moment);
    // The moment of a stored number; nothing when its ticks lie outside years 0001 to 9999.
    // A number without the local mark is read as UTC ticks.
    static std::optional<DateTime> DateTimeFromBinary(int64_t binary);
    // The moment as the local wall clock shows it.
    static LocalDateTime ToLocalTime(DateTime moment);
    // Whether a stored moment can be one the game saved: from 1970 to 2200 (UTC). Outside that a
    // number is no time of this game's (a damaged or edited save, a clock far off), and the
    // arithmetic with the clock's own time points would leave their range (before 1678 or after
    // 2262). The offline pay treats such a moment as a clock set back (nothing paid, an error
    // line), and an import refuses it.
    static bool IsMomentInRange(DateTime moment);

private:
    static DateTime Now();

    int32_t upgrade_power_level = 0;
    int64_t upgrade_power_price = 0;
    int32_t upgrade_bulletspeed_level = 0;
    int64_t upgrade_bulletspeed_price = 0;
    int32_t upgrade_reloadspeed_level = 0;
    int64_t upgrade_reloadspeed_price = 0;
    float upgrade_offlineearning_value = 0.0f;
    int32_t upgrade_offlineearning_level = 0;
    int64_t upgrade_offlineearning_price = 0;
    int64_t gun_power = 0;
    int64_t gun_bulletspeed = 0;
    double gun_reloadspeed = 0.0;
    int32_t level = 0;
    int64_t coin = 0;
    int64_t diamond = 0;
    double booster_speed_time_remaining = 0.0;
    double booster_cooldown_time_remaining = 0.0;
    double booster_money_time_remaining = 0.0;
    double booster_speed_last_used = 0.0;
    double booster_cooldown_last_used = 0.0;
    double booster_money_last_used = 0.0;
    bool is_booster_timewarp_used = false;
    bool is_booster_cooldown_used = false;
    bool is_booster_money_used = false;
    double item1_time_remaining = 0.0;
    double item2_time_remaining = 0.0;
    double item3_time_remaining = 0.0;
    double item4_time_remaining = 0.0;
    double item5_time_remaining = 0.0;
    double item6_time_remaining = 0.0;
    double item7_time_remaining = 0.0;
    double item1_last_used = 0.0;
    double item2_last_used = 0.0;
    double item3_last_used = 0.0;
    double item4_last_used = 0.0;
    double item5_last_used = 0.0;
    double item6_last_used = 0.0;
    double item7_last_used = 0.0;
    std::string last_time_close_app;
    int32_t num_of_time_reset = 0;
    bool check_sound_enable = false;
    bool check_auto_use_item = false;
    bool check_passed_100_level = false;
};
