#include "platform/Log.h"

#include <string>

#include <SDL.h>

#include "platform/LogCapture.h"

namespace {
bool g_quiet = false;
}

void Log::SetQuiet(bool quiet) { g_quiet = quiet; }
bool Log::quiet() { return g_quiet; }
bool Log::debugWanted() { return !g_quiet || LogCapture::Top() != nullptr; }

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    bool silenced = false;
    if (LogCapture* capture = LogCapture::Top()) {
        capture->lines_.push_back({level, std::string(text)});
        silenced = capture->silence_;
    }
    if (silenced) return;
    if (level == LogLevel::Debug) {
        if (g_quiet) return;
        SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "%.*s", int(text.size()), text.data());
    } else {
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%.*s", int(text.size()), text.data());
    }
}
