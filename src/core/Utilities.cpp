#include "core/Utilities.h"

#include "platform/frame/CharConv.h"
#include "platform/frame/Log.h"
#include "platform/render/Resources.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

namespace {

// Fixed-point text with exactly two decimals, halves rounded away from zero. A value that
// rounds to zero carries no minus sign. Non-finite values (never a real amount) give "0.00".
std::string formatTwoDecimals(double value) {
    if (!std::isfinite(value)) {
        return "0.00";
    }
    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    std::string digits;

    // A binary double can only sit exactly halfway between two hundredths when it is a
    // multiple of 1/8; those are rounded here with integers (away from zero). Any other value
    // is not a tie, so the correctly rounded conversion of the library is already right.
    const double eighths = magnitude * 8.0;
    if (magnitude < 0x1p50 && eighths == std::floor(eighths)) {
        const uint64_t twoHundredths = static_cast<uint64_t>(eighths) * 25;  // value * 200
        const uint64_t hundredths = (twoHundredths + 1) / 2;
        const uint64_t frac = hundredths % 100;
        digits = std::to_string(hundredths / 100) + '.' + static_cast<char>('0' + frac / 10) +
                 static_cast<char>('0' + frac % 10);
    } else {
        char buf[400];
        const auto res = charconv::ToCharsFixed(buf, buf + sizeof buf, magnitude, 2);
        digits.assign(buf, res.ptr);
    }

    if (negative && digits.find_first_not_of("0.") != std::string::npos) {
        digits.insert(digits.begin(), '-');
    }
    return digits;
}

std::string plainShortest(double value) {
    char buf[400];
    const auto res = charconv::ToCharsFixed(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The byte written by two hexadecimal digits at `pos`, or -1.
int hexByte(const std::string& text, size_t pos) {
    const int hi = hexDigit(text[pos]);
    const int lo = hexDigit(text[pos + 1]);
    return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

// Works in a single pass, so a match formed by joining the pieces around a removed one stays.
// `what` must not be empty, or `from` would never advance.
void removeAll(std::string& text, std::string_view what) {
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, from)) {
        out.append(text, from, at - from);
        from = at + what.size();
    }
    out.append(text, from, std::string::npos);
    text = std::move(out);
}

}  // namespace

std::string Utilities::getStringFromNumber(double number, bool nonFormat) {
    if (!std::isfinite(number)) {
        return "0";
    }
    struct Unit {
        double divisor;
        const char* suffix;
    };
    // Largest unit first, as the first one that fits is taken: 2500000 fails down to 1e9 and
    // becomes "2.50M".
    static constexpr Unit units[] = {{1e18, "Q"}, {1e15, "q"}, {1e12, "T"}, {1e9, "B"}, {1e6, "M"}};
    for (const Unit& unit : units) {
        if (number / unit.divisor >= 1) {
            return formatTwoDecimals(number / unit.divisor) + unit.suffix;
        }
    }
    if (number / 1e3 >= 1) {
        // Amounts from 1000 up to but not including 10000 are written out in full; 12500 becomes
        // "12.50K".
        if (number >= 1e4) {
            return formatTwoDecimals(number / 1e3) + "K";
        }
        return plainShortest(number);
    }

    std::string text = formatTwoDecimals(number);
    if (!nonFormat) {
        // The decimal point stops the trimming, so zeros of the whole part survive: "100.00"
        // becomes "100." and then "100", and "0.50" becomes "0.5".
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text;
}

std::string Utilities::getStringTimeFromSeconds(float seconds) {
    const float minutes = seconds / 60.0f;
    // Exactly one minute still counts as seconds: 60 gives "60.00 SECONDS" and 90 gives "1.50
    // MINS".
    if (minutes > 1.0f) {
        return formatTwoDecimals(minutes) + " MINS";
    }
    return formatTwoDecimals(seconds) + " SECONDS";
}

std::string Utilities::GetFormattedTime(double totalSeconds) {
    // Out-of-range times (never produced by the game) are clamped instead of overflowing.
    int32_t s = 0;
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(totalSeconds)) {
        s = 0;
    } else if (totalSeconds >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        s = std::numeric_limits<int32_t>::max();
    } else if (totalSeconds <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
        s = std::numeric_limits<int32_t>::min();
    } else {
        s = static_cast<int32_t>(totalSeconds);
    }
    // Minutes are not split into hours. 75.9 is cut to 75 and gives "01:15", while 3600 gives
    // "60:00".
    const int32_t mm = s / 60;
    const int32_t ss = s % 60;
    std::string minutes = std::to_string(mm);
    if (s < 600) {
        minutes.insert(minutes.begin(), '0');
    }
    std::string secs = std::to_string(ss);
    if (ss <= 9) {
        secs.insert(secs.begin(), '0');
    }
    return minutes + ":" + secs;
}

Color Utilities::getLevelColor(int32_t index) {
    const int32_t count = static_cast<int32_t>(levelColors.size());
    // The remainder of a negative index is negative in C++, so the count is added before the
    // second remainder: with 5 colours, -1 leads to 4. The list must not be empty.
    const int32_t i = ((index % count) + count) % count;
    return hexToColor(levelColors[static_cast<size_t>(i)]);
}

Color Utilities::hexToColor(std::string_view hex) {
    std::string text(hex);
    removeAll(text, "0x");
    removeAll(text, "#");

    // The -1 values make a text of fewer than six digits fail the test below. Alpha is read only
    // when there are exactly eight digits and is otherwise opaque: "#FF8000" gives 255, 128, 0 and
    // 255.
    int r = -1, g = -1, b = -1, a = 255;
    if (text.size() >= 6) {
        r = hexByte(text, 0);
        g = hexByte(text, 2);
        b = hexByte(text, 4);
        if (text.size() == 8) {
            a = hexByte(text, 6);
        }
    }
    if (r < 0 || g < 0 || b < 0 || a < 0) {
        Log::Error("Invalid colour text: " + std::string(hex));
        return Color::White();
    }
    return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

std::string Utilities::LoadResourceTextfile(std::string_view path) {
    Log::Debug("Utilities.LoadResourceTextfile()");
    std::string name(path);
    removeAll(name, ".json");
    // A missing resource and an empty one both come back as an empty string, so the caller cannot
    // tell them apart.
    std::string text = Resources::LoadText(name).value_or(std::string());
    Log::Debug(text);
    return text;
}

std::shared_ptr<Sprite> Utilities::LoadImageFrom(std::string_view path) { return Resources::LoadSprite(path); }
