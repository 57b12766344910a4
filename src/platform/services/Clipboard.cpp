#include "platform/services/Clipboard.h"

#include <SDL.h>

namespace {
bool videoUp() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }
}  // namespace

bool Clipboard::SetText(const std::string& text) { return videoUp() && SDL_SetClipboardText(text.c_str()) == 0; }

std::optional<std::string> Clipboard::GetText() {
    if (!videoUp() || !SDL_HasClipboardText()) return std::nullopt;
    char* text = SDL_GetClipboardText();
    if (!text) return std::nullopt;
    std::string out(text);
    SDL_free(text);
    return out;
}
