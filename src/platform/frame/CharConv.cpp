#include "platform/frame/CharConv.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace charconv {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool startsNoCase(const char* p, const char* last, const char* word) {
    const size_t n = std::strlen(word);
    if (static_cast<size_t>(last - p) < n) return false;
    for (size_t i = 0; i < n; ++i) {
        char c = p[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i]) return false;
    }
    return true;
}

// The end of the longest prefix that std::from_chars (general format) would read, or null when
// there is none: [-] digits [. digits] [e [+-] digits], or inf, infinity, nan.
const char* numberEnd(const char* first, const char* last) {
    const char* p = first;
    if (p < last && *p == '-') ++p;
    if (startsNoCase(p, last, "infinity")) return p + 8;
    if (startsNoCase(p, last, "inf")) return p + 3;
    if (startsNoCase(p, last, "nan")) {
        p += 3;
        // nan(chars) is read whole when the parenthesis closes.
        if (p < last && *p == '(') {
            const char* q = p + 1;
            while (q < last && (isDigit(*q) || std::isalpha(static_cast<unsigned char>(*q)) || *q == '_')) ++q;
            if (q < last && *q == ')') return q + 1;
        }
        return p;
    }
    const char* digits = p;
    while (p < last && isDigit(*p)) ++p;
    bool any = p > digits;
    if (p < last && *p == '.') {
        const char* frac = ++p;
        while (p < last && isDigit(*p)) ++p;
        any = any || p > frac;
    }
    if (!any) return nullptr;
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q < last && (*q == '+' || *q == '-')) ++q;
        const char* exp = q;
        while (q < last && isDigit(*q)) ++q;
        if (q > exp) p = q;
    }
    return p;
}

template <class T>
std::from_chars_result fromChars(const char* first, const char* last, T& value) {
    const char* end = numberEnd(first, last);
    if (!end) return {first, std::errc::invalid_argument};
    const std::string text(first, end);  // strtod wants a terminated string
    errno = 0;
    char* stop = nullptr;
    T parsed;
    if constexpr (std::is_same_v<T, float>) {
        parsed = std::strtof(text.c_str(), &stop);
    } else {
        parsed = std::strtod(text.c_str(), &stop);
    }
    if (stop != text.c_str() + text.size()) return {first, std::errc::invalid_argument};
    // Out of range: too big, or so small that it vanished (denormals are in range).
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {end, std::errc::result_out_of_range};
    value = parsed;
    return {end, std::errc()};
}

std::to_chars_result put(char* first, char* last, const std::string& text) {
    if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

// The value's shortest round-trip digits and decimal exponent: value = 0.d1d2d3... * 10^(exp+1),
// that is d1.d2d3... * 10^exp.
template <class T>
void shortestDigits(T value, std::string& digits, int& exp) {
    char buf[64];
    const int maxDigits = std::is_same_v<T, float> ? 9 : 17;
    for (int n = 1; n <= maxDigits; ++n) {
        std::snprintf(buf, sizeof buf, "%.*e", n - 1, static_cast<double>(value));
        T back;
        if constexpr (std::is_same_v<T, float>) {
            back = std::strtof(buf, nullptr);
        } else {
            back = std::strtod(buf, nullptr);
        }
        if (back == value) break;
    }
    // buf is d[.ddd]e[+-]xx
    digits.clear();
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (isDigit(*p)) digits += *p;
    exp = std::atoi(p + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

// The shortest fixed text: an integer is written out exactly, as printf("%.0f") writes it (the
// shortest digits padded with zeros would read back the same, but are not what the standard
// library writes).
std::string fixedFrom(double magnitude, const std::string& digits, int exp) {
    std::string out;
    const int n = static_cast<int>(digits.size());
    if (exp + 1 >= n) {
        const int len = std::snprintf(nullptr, 0, "%.0f", magnitude);
        out.resize(static_cast<size_t>(len) + 1);
        std::snprintf(out.data(), out.size(), "%.0f", magnitude);
        out.resize(static_cast<size_t>(len));
    } else if (exp < 0) {
        out = "0.";
        out.append(static_cast<size_t>(-exp - 1), '0');
        out += digits;
    } else {
        out = digits.substr(0, static_cast<size_t>(exp + 1)) + '.' + digits.substr(static_cast<size_t>(exp + 1));
    }
    return out;
}

std::string scientificFrom(const std::string& digits, int exp) {
    std::string out(1, digits[0]);
    if (digits.size() > 1) out += '.' + digits.substr(1);
    char e[16];
    std::snprintf(e, sizeof e, "e%c%02d", exp < 0 ? '-' : '+', exp < 0 ? -exp : exp);
    return out + e;
}

// inf, nan and zero, written as the standard library writes them; false for other values.
template <class T>
bool special(T value, std::string& out) {
    if (std::isnan(value)) {
        out = std::signbit(value) ? "-nan" : "nan";
    } else if (std::isinf(value)) {
        out = value < 0 ? "-inf" : "inf";
    } else if (value == 0) {
        out = std::signbit(value) ? "-0" : "0";
    } else {
        return false;
    }
    return true;
}

template <class T>
std::to_chars_result toChars(char* first, char* last, T value, bool fixedOnly) {
    std::string out;
    if (!special(value, out)) {
        std::string digits;
        int exp = 0;
        const T magnitude = std::fabs(value);
        shortestDigits(magnitude, digits, exp);
        const std::string fixed = fixedFrom(static_cast<double>(magnitude), digits, exp);
        if (fixedOnly) {
            out = fixed;
        } else {
            // The shorter form; a tie goes to fixed.
            const std::string sci = scientificFrom(digits, exp);
            out = sci.size() < fixed.size() ? sci : fixed;
        }
        if (std::signbit(value)) out.insert(out.begin(), '-');
    }
    return put(first, last, out);
}

}  // namespace

std::from_chars_result FallbackFromChars(const char* first, const char* last, double& value) {
    return fromChars(first, last, value);
}
std::from_chars_result FallbackFromChars(const char* first, const char* last, float& value) {
    return fromChars(first, last, value);
}
std::to_chars_result FallbackToChars(char* first, char* last, double value) {
    return toChars(first, last, value, false);
}
std::to_chars_result FallbackToChars(char* first, char* last, float value) {
    return toChars(first, last, value, false);
}
std::to_chars_result FallbackToCharsFixed(char* first, char* last, double value) {
    return toChars(first, last, value, true);
}
std::to_chars_result FallbackToCharsFixed(char* first, char* last, double value, int precision) {
    std::string out;
    if (std::isnan(value) || std::isinf(value)) {
        special(value, out);
    } else {
        const int n = std::snprintf(nullptr, 0, "%.*f", precision, value);
        out.resize(static_cast<size_t>(n) + 1);
        std::snprintf(out.data(), out.size(), "%.*f", precision, value);
        out.resize(static_cast<size_t>(n));
    }
    return put(first, last, out);
}

}  // namespace charconv
