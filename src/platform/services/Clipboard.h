#pragma once
#include <optional>
#include <string>

// The system clipboard (text only). Needs a window system: headless both do nothing.
class Clipboard {
public:
    static bool SetText(const std::string& text);
    static std::optional<std::string> GetText();
};
