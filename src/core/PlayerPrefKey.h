/*
 * Gives each saved entry's name one compile-time spelling, shared by the code that uses the entry
 * and by the rule table in SaveValidator.cpp. The constants are views of string literals, so they
 * need no set-up and stay valid for the whole run. A name says nothing about the stored type or
 * range; those are set in the rule table. A save holding a key without a rule there is refused as
 * a whole, so a key added here needs a rule as well.
 */
#pragma once

#include <string_view>

// The names of the saved values. Each key string equals its field name; the booster timer keys
// are spelled "REMAING" and must stay so, or saves from earlier runs would no longer be found.
class PlayerPrefKey {
public:
    // The four upgrades keep a level and a price each. The save check takes levels from 1 and
    // prices from 0, and caps the bullet speed level at 300 and the reload speed level at 200.
    static constexpr std::string_view KEY_UPGRADE_LEVEL_POWER = "KEY_UPGRADE_LEVEL_POWER";
    static constexpr std::string_view KEY_UPGRADE_PRICE_POWER = "KEY_UPGRADE_PRICE_POWER";
    static constexpr std::string_view KEY_UPGRADE_LEVEL_BULLETSPEED = "KEY_UPGRADE_LEVEL_BULLETSPEED";
    static constexpr std::string_view KEY_UPGRADE_PRICE_BULLETSPEED = "KEY_UPGRADE_PRICE_BULLETSPEED";
    static constexpr std::string_view KEY_UPGRADE_LEVEL_RELOADSPEED = "KEY_UPGRADE_LEVEL_RELOADSPEED";
    static constexpr std::string_view KEY_UPGRADE_PRICE_RELOADSPEED = "KEY_UPGRADE_PRICE_RELOADSPEED";
    // Stored as a single-precision number, unlike the levels and prices around it.
    static constexpr std::string_view KEY_UPGRADE_VALUE_OFFLINEEARNING = "KEY_UPGRADE_VALUE_OFFLINEEARNING";
    static constexpr std::string_view KEY_UPGRADE_LEVEL_OFFLINEEARNING = "KEY_UPGRADE_LEVEL_OFFLINEEARNING";
    static constexpr std::string_view KEY_UPGRADE_PRICE_OFFLINEEARNING = "KEY_UPGRADE_PRICE_OFFLINEEARNING";
    // Power and bullet speed are checked as 64-bit integers of at least 1, but the reload speed as
    // a double kept in text, so the three cannot share one way of reading.
    static constexpr std::string_view KEY_TANK_POWER = "KEY_TANK_POWER";
    static constexpr std::string_view KEY_TANK_BULLETSPEED = "KEY_TANK_BULLETSPEED";
    static constexpr std::string_view KEY_TANK_RELOADSPEED = "KEY_TANK_RELOADSPEED";
    static constexpr std::string_view KEY_LEVEL = "KEY_LEVEL";
    static constexpr std::string_view KEY_COIN = "KEY_COIN";
    static constexpr std::string_view KEY_DIAMOND = "KEY_DIAMOND";
    // Booster and item timers are doubles kept as text, where an empty text counts as 0 and -1
    // means not running.
    static constexpr std::string_view KEY_BOOSTER_SPEED_TIME_REMAING = "KEY_BOOSTER_SPEED_TIME_REMAING";
    static constexpr std::string_view KEY_BOOSTER_COOLDOWN_TIME_REMAING = "KEY_BOOSTER_COOLDOWN_TIME_REMAING";
    static constexpr std::string_view KEY_BOOSTER_REVENUE_TIME_REMAING = "KEY_BOOSTER_REVENUE_TIME_REMAING";
    static constexpr std::string_view KEY_BOOSTER_SPEED_LAST_TIME = "KEY_BOOSTER_SPEED_LAST_TIME";
    static constexpr std::string_view KEY_BOOSTER_COOLDOWN_LAST_TIME = "KEY_BOOSTER_COOLDOWN_LAST_TIME";
    static constexpr std::string_view KEY_BOOSTER_REVENUE_LAST_TIME = "KEY_BOOSTER_REVENUE_LAST_TIME";
    static constexpr std::string_view KEY_BOOSTER_TIMEWARP_IS_USED = "KEY_BOOSTER_TIMEWARP_IS_USED";
    static constexpr std::string_view KEY_BOOSTER_COOLDOWN_IS_USED = "KEY_BOOSTER_COOLDOWN_IS_USED";
    static constexpr std::string_view KEY_BOOSTER_REVENUE_IS_USED = "KEY_BOOSTER_REVENUE_IS_USED";
    // The item timers are spelled "REMAINING", unlike the booster ones, so a key built from a
    // common suffix would miss one of the two groups.
    static constexpr std::string_view KEY_ITEM_1_TIME_REMAINING = "KEY_ITEM_1_TIME_REMAINING";
    static constexpr std::string_view KEY_ITEM_2_TIME_REMAINING = "KEY_ITEM_2_TIME_REMAINING";
    static constexpr std::string_view KEY_ITEM_3_TIME_REMAINING = "KEY_ITEM_3_TIME_REMAINING";
    static constexpr std::string_view KEY_ITEM_4_TIME_REMAINING = "KEY_ITEM_4_TIME_REMAINING";
    static constexpr std::string_view KEY_ITEM_5_TIME_REMAINING = "KEY_ITEM_5_TIME_REMAINING";
    static constexpr std::string_view KEY_ITEM_6_TIME_REMAINING = "KEY_ITEM_6_TIME_REMAINING";
    static constexpr std::string_view KEY_ITEM_7_TIME_REMAINING = "KEY_ITEM_7_TIME_REMAINING";
    static constexpr std::string_view KEY_ITEM_1_LAST_TIME = "KEY_ITEM_1_LAST_TIME";
    static constexpr std::string_view KEY_ITEM_2_LAST_TIME = "KEY_ITEM_2_LAST_TIME";
    static constexpr std::string_view KEY_ITEM_3_LAST_TIME = "KEY_ITEM_3_LAST_TIME";
    static constexpr std::string_view KEY_ITEM_4_LAST_TIME = "KEY_ITEM_4_LAST_TIME";
    static constexpr std::string_view KEY_ITEM_5_LAST_TIME = "KEY_ITEM_5_LAST_TIME";
    static constexpr std::string_view KEY_ITEM_6_LAST_TIME = "KEY_ITEM_6_LAST_TIME";
    static constexpr std::string_view KEY_ITEM_7_LAST_TIME = "KEY_ITEM_7_LAST_TIME";
    // A moment in the binary form of a date and time, kept as text; the LAST_TIME keys above hold
    // plain doubles instead.
    static constexpr std::string_view KEY_LAST_TIME_CLOSE_APP = "KEY_LAST_TIME_CLOSE_APP";
    static constexpr std::string_view KEY_NUM_OF_TIME_RESET = "KEY_NUM_OF_TIME_RESET";
    static constexpr std::string_view KEY_SOUND = "KEY_SOUND";
    static constexpr std::string_view KEY_AUTO_USE = "KEY_AUTO_USE";
    static constexpr std::string_view KEY_CHECK_PASSED_100_LEVEL = "KEY_CHECK_PASSED_100_LEVEL";

    // Declared but never read or written.
    static constexpr std::string_view KEY_IS_PASSED_BOSS_LEVEL = "KEY_IS_PASSED_BOSS_LEVEL";
    // The save check accepts these with a value of any type, so a save that contains them is still
    // imported.
    static constexpr std::string_view KEY_CURRENT_HP = "KEY_CURRENT_HP";
    static constexpr std::string_view KEY_INIT_HP = "KEY_INIT_HP";
    static constexpr std::string_view KEY_CHECK_APP_OPENED = "KEY_CHECK_APP_OPENED";
};
