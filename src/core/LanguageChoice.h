#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Texts.h"

// Which language the game starts in. The command line's --lang wins; then what the player
// chose (or what the first start stored); on a first start, the system's language: Chinese for
// "zh…", English for any other language, Chinese when the system names none.
class LanguageChoice {
public:
    struct Result {
        Texts::Language language = Texts::Language::Chinese;
        bool store = false;  // a first start: keep what the system said
    };
    static Result Choose(const std::optional<std::string>& commandLine, const std::optional<std::string>& stored,
                         const std::vector<std::string>& system);

    // The language given with --lang ("zh" or "en"), for the rest of the process.
    static void SetCommandLine(std::optional<std::string> code);
    static const std::optional<std::string>& CommandLine();
};
