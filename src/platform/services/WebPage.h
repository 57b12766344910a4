#pragma once

#include <functional>
#include <string>
#include <string_view>

// Opens a web page in the player's browser. Only http and https addresses are opened, and only
// through SDL (the operating system's own handler); the address never reaches a shell.
class WebPage {
public:
    // True for an absolute http:// or https:// address with a host and no spaces or control
    // characters.
    static bool IsWebAddress(std::string_view url);
    // Opens the address; a refused or failed one gets an error line. Returns whether it was
    // handed to the opener.
    static bool Open(std::string_view url);
    // What actually opens an accepted address. The default is SDL_OpenURL in a window and a
    // diagnostic line without one (headless runs and tests never start a browser).
    static void SetOpener(std::function<bool(const std::string&)> opener);
};
