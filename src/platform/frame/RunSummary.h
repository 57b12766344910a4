#pragma once
#include <functional>
#include <string>

// The lines a headless run prints when it ends. The game registers what it wants to show
// (level, coins, diamonds); the runner adds frames and times.
class RunSummary {
public:
    static void SetProvider(std::function<std::string()> provider);
    static std::string GameText();  // empty when nothing is registered
    // The engine keeps the text it had when the app quit (a script can quit before the run's
    // end); empty when it never quit.
    static void Capture();
    static const std::string& TextAtQuit();
};
