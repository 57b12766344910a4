#include "flow/OfflinePay.h"

#include <chrono>
#include <optional>

#include "core/BaseValue.h"
#include "core/Saturating.h"

OfflinePay OfflinePay::For(const std::string& storedCloseTime, GameData::DateTime now, double rate) {
    OfflinePay pay;
    int64_t binary = 0;
    try {
        binary = std::stoll(storedCloseTime);
    } catch (...) {
        return pay;
    }
    const std::optional<GameData::DateTime> last = GameData::DateTimeFromBinary(binary);
    if (!last || !GameData::IsMomentInRange(*last)) {
        pay.outcome = Outcome::OutOfRange;
        return pay;
    }
    pay.seconds = std::chrono::duration<double>(now - *last).count();
    if (pay.seconds <= 0.0) {
        pay.outcome = Outcome::ClockBack;
    } else if (pay.seconds <= static_cast<double>(BaseValue::limit_time_for_next_offline_earning)) {
        pay.outcome = Outcome::TooShort;
    } else {
        pay.outcome = Outcome::Paid;
        pay.money = Saturating::Mul(Saturating::ToInt64(rate), Saturating::ToInt64(pay.seconds / 60.0));
    }
    return pay;
}
