#include "platform/Log.h"

#include <string>

#include <SDL.h>

namespace {
bool g_quiet = false;
LogSink* g_sink = nullptr;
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
