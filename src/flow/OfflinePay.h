#pragma once

#include <cstdint>
#include <string>

#include "core/GameData.h"

// What an absence pays, worked out from the stored close time, the time now and the rate alone:
// the rate (coins per minute) truncated to whole coins, times the whole minutes away, held at the
// largest count. An absence of three minutes or less pays nothing.
class OfflinePay {
public:
    enum class Outcome {
        Unreadable,  // the stored close time is not a number
        OutOfRange,  // a number, but no point in time the game can have saved (1970 to 2200)
        ClockBack,   // the close time is now or later (a clock set back): "No value"
        TooShort,    // away for the free three minutes or less
        Paid,        // money is the amount to offer
    };
    Outcome outcome = Outcome::Unreadable;
    double seconds = 0.0;  // time away, when the close time could be read
    int64_t money = 0;

    static OfflinePay For(const std::string& storedCloseTime, GameData::DateTime now, double rate);
};
