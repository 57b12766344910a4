#include "platform/services/WebPage.h"

#include <cctype>
#include <cstring>

#include <SDL.h>

#include "platform/frame/Log.h"

namespace {

bool OpenWithSdl(const std::string& url) {
    // Without a real video driver there is no desktop to hand the page to.
    const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
    if (!driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0) {
        Log::Debug("No browser without a window; not opening ", url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error("Cannot open the web page: ", SDL_GetError());
        return false;
    }
    return true;
}

std::function<bool(const std::string&)>& Opener() {
    static std::function<bool(const std::string&)> opener = OpenWithSdl;
    return opener;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool WebPage::IsWebAddress(std::string_view url) {
    std::size_t rest = 0;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    if (rest >= url.size() || url[rest] == '/') return false;  // no host
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

bool WebPage::Open(std::string_view url) {
    if (!IsWebAddress(url)) {
        // The address is shown with its control characters masked, so it cannot forge log lines.
        std::string shown(url);
        for (char& c : shown) {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
        }
        Log::Error("Refused to open a page that is not an http or https address: ", shown);
        return false;
    }
    return Opener()(std::string(url));
}

void WebPage::SetOpener(std::function<bool(const std::string&)> opener) {
    Opener() = opener ? std::move(opener) : std::function<bool(const std::string&)>(OpenWithSdl);
}
