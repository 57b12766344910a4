// Start-up: process start to the first frame in a window, for the game and for a bare SDL
// program (bench/bare/BareWindow.cpp) beside it, alternating whole processes. Both open a
// 1280 x 720 window, present their first frame, write it as PNG and quit (the game with
// "--frames 1 --screenshot"), so the PNG and the exit are in both. The window is on the
// display when there is one, else on SDL's dummy driver; audio as the machine has it.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

double RunSeconds(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1.0;
    int status = 0;
    waitpid(pid, &status, 0);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? s : -1.0;
}

void BM_StartUpBesideBareSdl(benchmark::State& state) {
    if (!getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("ib_startup_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string shot = (dir / "first.png").string();
    double game = 0, bare = 0;
    int runs = 0;
    for (auto _ : state) {
        const double b = RunSeconds({IB_BARE_WINDOW, shot, "1280x720"});
        const double g = RunSeconds({IB_GAME, "--window", "1280x720", "--frames", "1", "--screenshot", shot,
                                     "--data-dir", dir.string(), "--quiet"});
        if (b < 0 || g < 0) {
            state.SkipWithError("a start-up run failed");
            break;
        }
        bare += b;
        game += g;
        ++runs;
        state.SetIterationTime(g);
    }
    if (runs > 0) {
        state.counters["game_s"] = game / runs;
        state.counters["bare_s"] = bare / runs;
        state.counters["ratio"] = game / bare;
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_StartUpBesideBareSdl)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
