#pragma once

#include <string>
#include <vector>

// The languages the user's system prefers, best first, as lower-case language codes ("zh",
// "en", …). Empty when the system says nothing usable (no locale set, or only "C"/"POSIX").
class SystemLocale {
public:
    static std::vector<std::string> PreferredLanguages();
};
