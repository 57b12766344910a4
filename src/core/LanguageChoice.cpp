#include "core/LanguageChoice.h"

namespace {
std::optional<std::string>& CommandLineStore() {
    static std::optional<std::string> code;
    return code;
}
}  // namespace

LanguageChoice::Result LanguageChoice::Choose(const std::optional<std::string>& commandLine,
                                              const std::optional<std::string>& stored,
                                              const std::vector<std::string>& system) {
    if (commandLine) return {Texts::FromCode(*commandLine), false};
    if (stored) return {Texts::FromCode(*stored), false};
    Texts::Language fromSystem = Texts::Language::Chinese;
    if (!system.empty()) {
        fromSystem = system.front().rfind("zh", 0) == 0 ? Texts::Language::Chinese : Texts::Language::English;
    }
    return {fromSystem, true};
}

void LanguageChoice::SetCommandLine(std::optional<std::string> code) { CommandLineStore() = std::move(code); }

const std::optional<std::string>& LanguageChoice::CommandLine() { return CommandLineStore(); }
