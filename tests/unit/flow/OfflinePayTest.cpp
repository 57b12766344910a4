// What an absence pays, from the stored close time, the time now and the rate alone.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>

#include "flow/OfflinePay.h"

namespace {

using Outcome = OfflinePay::Outcome;

const GameData::DateTime kNow = std::chrono::floor<GameData::Ticks>(
    std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} + std::chrono::hours{9});

// The close time as the store keeps it, `away` seconds before now.
std::string ClosedAgo(double away) {
    const auto before = kNow - std::chrono::duration_cast<GameData::Ticks>(std::chrono::duration<double>(away));
    return std::to_string(GameData::DateTimeToBinary(before));
}

}  // namespace

TEST(OfflinePay, WholeMinutesAwayTimesTheTruncatedRate) {
    struct Case {
        double away;
        double rate;
        Outcome outcome;
        int64_t money;
    };
    const Case cases[] = {
        {180.0, 5.0, Outcome::TooShort, 0},  // exactly three minutes pays nothing
        {181.0, 5.0, Outcome::Paid, 15},     // three whole minutes
        {3599.0, 7.0, Outcome::Paid, 413},   // 59:59 at 7
        {600.0, 6.9, Outcome::Paid, 60},     // the rate is truncated first: 6 × 10
        {120.0, 5.0, Outcome::TooShort, 0},
        {0.0, 5.0, Outcome::ClockBack, 0},                // closed this very moment
        {-3600.0, 5.0, Outcome::ClockBack, 0},            // a clock set back: the close time lies ahead
        {86400.0 * 365, 5.0, Outcome::Paid, 5 * 525600},  // no upper bound on the absence
        {600.0, 3.0e38, Outcome::Paid, std::numeric_limits<int64_t>::max()},  // saturates, never wraps
    };
    for (const Case& c : cases) {
        const OfflinePay pay = OfflinePay::For(ClosedAgo(c.away), kNow, c.rate);
        EXPECT_EQ(pay.outcome, c.outcome) << c.away << " s at " << c.rate;
        EXPECT_EQ(pay.money, c.money) << c.away << " s at " << c.rate;
        EXPECT_DOUBLE_EQ(pay.seconds, c.away) << c.away;
    }
}

TEST(OfflinePay, AStoredTimeThatIsNoTimePaysNothing) {
    EXPECT_EQ(OfflinePay::For("yesterday", kNow, 5.0).outcome, Outcome::Unreadable);
    EXPECT_EQ(OfflinePay::For("", kNow, 5.0).outcome, Outcome::Unreadable);
    EXPECT_EQ(OfflinePay::For("99999999999999999999999", kNow, 5.0).outcome, Outcome::Unreadable);
    // A number whose ticks lie beyond the last representable moment.
    EXPECT_EQ(OfflinePay::For(std::to_string(std::numeric_limits<int64_t>::max()), kNow, 5.0).outcome,
              Outcome::OutOfRange);
    EXPECT_EQ(OfflinePay::For("junk", kNow, 5.0).money, 0);
}

// Moments the format can hold but no save of the game: before 1970 or after 2200 they pay
// nothing (and nothing is measured with them).
TEST(OfflinePay, AStoredTimeOutsideTheYearsOfTheGamePaysNothing) {
    using namespace std::chrono;
    auto at = [](sys_days day) { return std::to_string(GameData::DateTimeToBinary(floor<GameData::Ticks>(day))); };
    struct Case {
        std::string stored;
        Outcome outcome;
    };
    const Case cases[] = {
        {at(year{1} / January / 1), Outcome::OutOfRange},
        {at(year{1677} / January / 1), Outcome::OutOfRange},
        {at(year{1969} / December / 31), Outcome::OutOfRange},
        {at(year{1970} / January / 1), Outcome::Paid},
        {at(year{2200} / January / 1), Outcome::ClockBack},
        {at(year{2200} / January / 2), Outcome::OutOfRange},
        {at(year{9999} / December / 31), Outcome::OutOfRange},
    };
    for (const Case& c : cases) {
        const OfflinePay pay = OfflinePay::For(c.stored, kNow, 5.0);
        EXPECT_EQ(pay.outcome, c.outcome) << c.stored;
        if (c.outcome == Outcome::OutOfRange) {
            EXPECT_EQ(pay.money, 0) << c.stored;
            EXPECT_EQ(pay.seconds, 0.0) << c.stored;
        }
    }
}
