#include "platform/services/Clipboard.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The browser's clipboard is the page's to use (SDL keeps its own here): a copied text goes to
// the page, which puts it on the clipboard and offers it as a file; the page keeps the last text
// pasted into it or dropped on it as a file, which is what the game reads.
EM_JS(void, ib_page_copy_text, (const char* text), {
    if (Module.ibCopied) Module.ibCopied(UTF8ToString(text));
});
EM_JS(int, ib_page_pasted_size, (), { return Module.ibPasted ? lengthBytesUTF8(Module.ibPasted) + 1 : 0; });
EM_JS(void, ib_page_pasted_copy, (char* buffer, int size), { stringToUTF8(Module.ibPasted, buffer, size); });
#endif

namespace {
bool videoUp() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }
}  // namespace

bool Clipboard::SetText(const std::string& text) {
#ifdef __EMSCRIPTEN__
    ib_page_copy_text(text.c_str());
#endif
    return videoUp() && SDL_SetClipboardText(text.c_str()) == 0;
}

std::optional<std::string> Clipboard::GetText() {
#ifdef __EMSCRIPTEN__
    if (const int size = ib_page_pasted_size(); size > 0) {
        std::string out(static_cast<size_t>(size), '\0');
        ib_page_pasted_copy(out.data(), size);
        out.resize(static_cast<size_t>(size - 1));
        return out;
    }
#endif
    if (!videoUp() || !SDL_HasClipboardText()) return std::nullopt;
    char* text = SDL_GetClipboardText();
    if (!text) return std::nullopt;
    std::string out(text);
    SDL_free(text);
    return out;
}
