#pragma once
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/frame/CharConv.h"

enum class LogLevel { Debug, Error };

// Receives every log line while it is installed (the tests' LogCapture). Sinks nest: the one
// installed last receives the lines, and when it silences the output they are not written.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Receive(LogLevel level, std::string_view text) = 0;
    virtual bool silencesOutput() const = 0;
};

// The game's two logs, written through SDL_Log without any prefix of our own: the diagnostic
// log (Debug) and the error log (Error). --quiet silences the diagnostic lines on output;
// an installed sink still sees them.
class Log {
public:
    static void Debug(std::string_view text);
    static void Error(std::string_view text);
    // A literal followed by a value, the usual shape of the game's lines.
    // A diagnostic line that nobody would see (quiet, no capture) is not even formatted.
    template <class T>
    static void Debug(std::string_view literal, const T& value) {
        if (debugWanted()) Debug(Join(literal, value));
    }
    template <class T>
    static void Error(std::string_view literal, const T& value) {
        Error(Join(literal, value));
    }

    static void SetQuiet(bool quiet);
    static bool quiet();
    // Whether a diagnostic line would reach the output or a capture: callers that build a
    // line's text themselves check it first.
    static bool debugWanted();

    // Installs a sink in front of the current one and returns the one it replaces (restore
    // that one to uninstall).
    static LogSink* InstallSink(LogSink* sink);

    // Text of a value as the log shows it: numbers in their shortest form, bools as
    // True/False, strings as they are.
    template <class T>
    static std::string ToText(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_arithmetic_v<T>) {
            char buf[64];
            auto r = charconv::ToChars(buf, buf + sizeof(buf), value);
            return std::string(buf, r.ptr);
        } else {
            return std::string(std::string_view(value));
        }
    }

private:
    template <class T>
    static std::string Join(std::string_view literal, const T& value) {
        std::string s(literal);
        s += ToText(value);
        return s;
    }
    static void Write(LogLevel level, std::string_view text);
};
