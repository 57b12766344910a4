#include "platform/frame/RunSummary.h"

namespace {
std::function<std::string()>& Provider() {
    static std::function<std::string()> p;
    return p;
}
std::string& AtQuit() {
    static std::string text;
    return text;
}
}  // namespace

void RunSummary::SetProvider(std::function<std::string()> provider) { Provider() = std::move(provider); }

std::string RunSummary::GameText() { return Provider() ? Provider()() : std::string(); }

void RunSummary::Capture() { AtQuit() = GameText(); }

const std::string& RunSummary::TextAtQuit() { return AtQuit(); }
