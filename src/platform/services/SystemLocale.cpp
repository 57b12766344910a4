#include "platform/services/SystemLocale.h"

#include <SDL.h>

#include <cctype>

std::vector<std::string> SystemLocale::PreferredLanguages() {
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return out;
    for (const SDL_Locale* l = locales; l->language; ++l) {
        std::string code;
        for (const char* c = l->language; *c; ++c) code += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        // "C" and "POSIX" name no language.
        if (code.empty() || code == "c" || code == "posix") continue;
        out.push_back(code);
    }
    SDL_free(locales);
    return out;
}
