#include "platform/frame/AppLifecycle.h"

#include <atomic>
#include <csignal>

namespace {
std::atomic<bool> gQuitSignal{false};

extern "C" void OnQuitSignal(int) { gQuitSignal.store(true); }
}  // namespace

void AppLifecycle::InstallSignalHandlers() {
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
}

bool AppLifecycle::TakeQuitSignal() { return gQuitSignal.exchange(false); }
bool AppLifecycle::QuitSignalPending() { return gQuitSignal.load(); }
void AppLifecycle::RaiseQuitSignal() { gQuitSignal.store(true); }
