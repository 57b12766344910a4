#include "platform/Log.h"

#include <algorithm>
#include <string>

#include <SDL.h>

namespace {
bool g_quiet = false;
LogSink* g_sink = nullptr;

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// A line is one line: control bytes (line breaks, escape sequences) that outside input such as
// a save file or a map name may carry are shown as \n, \r, \t or \xNN.
std::string Escaped(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() + 8);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (!IsControl(c)) {
            out += ch;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}
}  // namespace

void Log::SetQuiet(bool quiet) { g_quiet = quiet; }
bool Log::quiet() { return g_quiet; }
bool Log::debugWanted() { return !g_quiet || g_sink != nullptr; }

LogSink* Log::InstallSink(LogSink* sink) {
    LogSink* previous = g_sink;
    g_sink = sink;
    return previous;
}

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    if (!g_sink && level == LogLevel::Debug && g_quiet) return;  // nobody sees it
    std::string escaped;
    if (std::any_of(text.begin(), text.end(), [](char c) { return IsControl(static_cast<unsigned char>(c)); })) {
        escaped = Escaped(text);
        text = escaped;
    }
    bool silenced = false;
    if (g_sink) {
        g_sink->Receive(level, text);
        silenced = g_sink->silencesOutput();
    }
    if (silenced) return;
    if (level == LogLevel::Debug) {
        if (g_quiet) return;
        SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "%.*s", int(text.size()), text.data());
    } else {
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%.*s", int(text.size()), text.data());
    }
}
