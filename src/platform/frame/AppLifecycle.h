#pragma once

// The ways the operating system asks the app to end besides closing its window:
// SIGINT (Ctrl+C) and SIGTERM. The handlers only raise a flag; the window
// module turns it into a normal quit at the next frame, so the quit callbacks
// run and the game saves before the process exits.
class AppLifecycle {
public:
    static void InstallSignalHandlers();
    // True once after a signal arrived (the flag is cleared).
    static bool TakeQuitSignal();
    static bool QuitSignalPending();
    // As if a signal had arrived (tests).
    static void RaiseQuitSignal();
};
