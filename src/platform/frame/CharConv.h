#pragma once
#include <charconv>
#include <system_error>
#include <type_traits>

// Numbers to and from text, locale-free, as std::from_chars / std::to_chars. Where the standard
// library has no floating-point conversions (the browser build's), floats and doubles go
// through a fallback that gives the same text and reads it back to the same bits, since the
// save file depends on both. Integers always use the standard library.
namespace charconv {

// The fallback, built everywhere so that the desktop tests can hold it to the standard's output.
std::from_chars_result FallbackFromChars(const char* first, const char* last, double& value);
std::from_chars_result FallbackFromChars(const char* first, const char* last, float& value);
// Shortest text that reads back to the same value (the shorter of fixed and scientific).
std::to_chars_result FallbackToChars(char* first, char* last, double value);
std::to_chars_result FallbackToChars(char* first, char* last, float value);
// Shortest fixed text that reads back to the same value.
std::to_chars_result FallbackToCharsFixed(char* first, char* last, double value);
// Fixed with `precision` digits after the point, rounded as printf rounds.
std::to_chars_result FallbackToCharsFixed(char* first, char* last, double value, int precision);

#if defined(__cpp_lib_to_chars)
inline constexpr bool HasStandardFloats = true;
#else
inline constexpr bool HasStandardFloats = false;
#endif

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    if constexpr (std::is_floating_point_v<T> && !HasStandardFloats) {
        return FallbackFromChars(first, last, value);
    } else {
        return std::from_chars(first, last, value);
    }
}

template <class T>
std::to_chars_result ToChars(char* first, char* last, T value) {
    if constexpr (std::is_floating_point_v<T> && !HasStandardFloats) {
        return FallbackToChars(first, last, value);
    } else {
        return std::to_chars(first, last, value);
    }
}

// Fixed notation, shortest or with `precision` digits (only these two forms are used).
inline std::to_chars_result ToCharsFixed(char* first, char* last, double value) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value, std::chars_format::fixed);
#else
    return FallbackToCharsFixed(first, last, value);
#endif
}
inline std::to_chars_result ToCharsFixed(char* first, char* last, double value, int precision) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value, std::chars_format::fixed, precision);
#else
    return FallbackToCharsFixed(first, last, value, precision);
#endif
}

}  // namespace charconv
