// Fuzzes the script reader with arbitrary file contents. Besides not crashing, a script it
// accepts holds only times a run can reach (each at most the cap, finite, not negative, the
// pauses together within the cap), and a refused one names its source and line.
#include "platform/input/Script.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
bool Reachable(double seconds) { return std::isfinite(seconds) && seconds >= 0.0 && seconds <= Script::kMaxSeconds; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = Script::Parse(text, "fuzz", &error);
    if (!script) {
        if (error.rfind("fuzz:", 0) != 0) std::abort();
        return 0;
    }
    double paused = 0.0;
    for (const ScriptAction& a : script->actions()) {
        if (!Reachable(a.time) || !Reachable(a.seconds) || (a.within && !Reachable(*a.within))) std::abort();
        if (a.kind == ScriptAction::Kind::Pause) paused += a.seconds;
        if (a.kind == ScriptAction::Kind::Hold && !(a.seconds > 0.0)) std::abort();
        if (a.line < 1) std::abort();
        (void)a.ToText();
    }
    if (paused > Script::kMaxSeconds) std::abort();
    return 0;
}
