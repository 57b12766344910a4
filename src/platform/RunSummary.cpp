#include "platform/RunSummary.h"

namespace {
std::function<std::string()>& Provider() {
    static std::function<std::string()> p;
    return p;
}
}  // namespace

void RunSummary::SetProvider(std::function<std::string()> provider) { Provider() = std::move(provider); }

std::string RunSummary::GameText() { return Provider() ? Provider()() : std::string(); }
