#include "platform/frame/Log.h"

#include <string>

#include <SDL.h>

namespace {
bool g_quiet = false;
LogSink* g_sink = nullptr;

// The length of the character that starts at `at` when it may be written as it is: a printable
// ASCII character or a well-formed UTF-8 sequence (no overlong form, no surrogate, at most
// U+10FFFF) that is not a C1 control (U+0080 to U+009F, which terminals take as escapes too).
// 0 when the byte at `at` must be shown escaped.
std::size_t PrintableLength(std::string_view text, std::size_t at) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c < 0x80) return c < 0x20 || c == 0x7F ? 0 : 1;
    std::size_t length = 0;
    char32_t code = 0;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2, code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3, code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4, code = c & 0x07;
    } else {
        return 0;  // a continuation byte on its own, or a byte UTF-8 never uses
    }
    if (at + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (overlong || surrogate || code > 0x10FFFF || (code >= 0x80 && code <= 0x9F)) return 0;
    return length;
}

bool NeedsEscaping(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t n = PrintableLength(text, at);
        if (n == 0) return true;
        at += n;
    }
    return false;
}

// A line is one line of text: control bytes (line breaks, escape sequences) and bytes that are
// not UTF-8, which outside input such as a save file or a map name may carry, are shown as \n,
// \r, \t or \xNN.
std::string Escaped(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t at = 0; at < text.size();) {
        if (const std::size_t n = PrintableLength(text, at); n > 0) {
            out.append(text.substr(at, n));
            at += n;
            continue;
        }
        const auto c = static_cast<unsigned char>(text[at++]);
        if (c == '\n') {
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
    if (NeedsEscaping(text)) {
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
