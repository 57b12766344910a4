// Process start to first frame: a bare SDL program (window, renderer, one present) beside the
// game's loading scene and its first frame of play, in a window (run it under xvfb-run) and
// headless. Each iteration starts a fresh process and times it until the frame mark it writes
// (IB_FRAME_MARKS, see platform/FrameMarks.h).
//
//   xvfb-run -a build/default/bench/bench_startup            # window (and headless) rows
//   build/default/bench/bench_startup --benchmark_filter=Headless
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// POSIX leaves it to the program to declare this variable; TimeMarks copies it for the child.
extern char** environ;

namespace {

// The bare program: this same binary started with IB_BARE_SDL set. With IB_BARE_SDL_SECONDS it
// keeps its window open that long, presenting 60 frames a second (bench/run.sh measures its
// memory beside the game's).
struct BareSdl {
    BareSdl() {
        if (!std::getenv("IB_BARE_SDL")) return;
        SDL_Init(SDL_INIT_VIDEO);
        SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 720, 0);
        SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, 0) : nullptr;
        if (r) {
            SDL_SetRenderDrawColor(r, 30, 40, 60, 255);
            SDL_RenderClear(r);
            SDL_RenderPresent(r);
        }
        std::fprintf(stderr, "first frame: bare\n");
        std::fflush(stderr);
        if (const char* s = std::getenv("IB_BARE_SDL_SECONDS"); s && r) {
            const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(std::atof(s) * 1000.0);
            for (bool open = true; open && SDL_GetTicks64() < end;) {
                for (SDL_Event e; SDL_PollEvent(&e);) open = open && e.type != SDL_QUIT;
                SDL_RenderClear(r);
                SDL_RenderPresent(r);
                SDL_Delay(16);
            }
        }
        std::_Exit(0);
    }
} bareSdl;

// The error_code overload yields an empty path on failure instead of throwing.
std::string SelfPath() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

// Starts argv with extra environment entries and returns the seconds from the start to each
// mark line in `marks` (in order); a negative value when a mark never came.
std::vector<double> TimeMarks(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                              const std::vector<std::string>& marks) {
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) envText.emplace_back(*e);
    for (const std::string& e : env) envText.push_back(e);
    // These hold bare pointers into argv and envText, so envText must be complete first: a later
    // push_back could move its strings and leave the pointers dangling.
    std::vector<char*> cargv, cenv;
    for (const std::string& a : argv) cargv.push_back(const_cast<char*>(a.c_str()));
    cargv.push_back(nullptr);
    for (const std::string& e : envText) cenv.push_back(const_cast<char*>(e.c_str()));
    cenv.push_back(nullptr);

    int fds[2];
    if (pipe(fds) != 0) return std::vector<double>(marks.size(), -1.0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's stderr becomes the pipe, which carries the marks, while its stdout is discarded.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    // Started before the spawn, so process creation and loading count towards each time.
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), cenv.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end, or read would never report end of file after the
    // child exits.
    close(fds[1]);
    std::vector<double> out(marks.size(), -1.0);
    if (rc != 0) {
        close(fds[0]);
        return out;
    }
    std::string buffer;
    std::size_t next = 0;
    char chunk[4096];
    // Marks are matched strictly in order, so when one is missing the later ones stay at -1 too.
    // That lets Run check just the last entry.
    while (next < marks.size()) {
        pollfd p{fds[0], POLLIN, 0};
        // The 20 seconds limit each wait for output, not the whole run; a timeout or error leaves
        // the remaining marks at -1.
        if (poll(&p, 1, 20000) <= 0) break;
        const ssize_t n = read(fds[0], chunk, sizeof(chunk));
        if (n <= 0) break;
        // One time is taken per chunk, so marks arriving in the same read share it.
        const double at = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // All output is kept, so a mark split between two reads is still found.
        buffer.append(chunk, static_cast<std::size_t>(n));
        while (next < marks.size() && buffer.find(marks[next]) != std::string::npos) out[next++] = at;
    }
    close(fds[0]);
    // The game may still be running after its last mark, so it is killed, then waited for so that
    // no zombie remains after the iteration.
    kill(pid, SIGKILL);  // our own child, by its id
    waitpid(pid, nullptr, 0);
    return out;
}

// The process id keeps concurrent benchmark programs apart. Within one process the calls give the
// same directory, and create_directories accepts one that exists.
std::string DataDir() {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("idlebarrage-startup-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Turns summed seconds into a mean in milliseconds: 3.2 s over 10 runs gives 320. `second` is null
// when there was a single mark, and then sums[1] must not be read.
void Report(benchmark::State& state, const std::vector<double>& sums, int runs, const char* first, const char* second) {
    state.counters[first] = benchmark::Counter(sums[0] / runs * 1000.0);
    if (second) state.counters[second] = benchmark::Counter(sums[1] / runs * 1000.0);
}

// Shared body of the four benchmarks: picks environment, command line and marks, then launches one
// fresh process per iteration.
void Run(benchmark::State& state, bool headless, bool bare) {
    std::vector<std::string> env = {"IB_FRAME_MARKS=1", "SDL_AUDIODRIVER=dummy"};
    if (headless) env.push_back("SDL_VIDEODRIVER=dummy");
    if (bare) env.push_back("IB_BARE_SDL=1");
    std::vector<std::string> argv;
    std::vector<std::string> marks;
    if (bare) {
        argv = {SelfPath()};
        marks = {"first frame: bare"};
    } else {
        argv = {IB_GAME_EXE, "--scene", "Loading", "--quiet", "--data-dir", DataDir()};
        // Inserted right after the program name, ahead of --scene.
        if (headless) argv.insert(argv.begin() + 1, {"--headless", "--frames", "120"});
        marks = {"first frame: Loading", "first frame: MainGame"};
    }
    std::vector<double> sums(marks.size(), 0.0);
    int runs = 0;
    for (auto _ : state) {
        const std::vector<double> t = TimeMarks(argv, env, marks);
        // A missing mark aborts the benchmark, so no negative time enters the sums.
        if (t.back() < 0.0) {
            state.SkipWithError("the process never showed its frame (no display? run under xvfb-run)");
            return;
        }
        // The reported time is the first mark; for the game, the later MainGame mark appears just
        // as a counter.
        state.SetIterationTime(t[0]);
        for (std::size_t i = 0; i < t.size(); ++i) sums[i] += t[i];
        ++runs;
    }
    if (runs == 0) return;
    if (bare)
        Report(state, sums, runs, "first_frame_ms", nullptr);
    else
        Report(state, sums, runs, "loading_first_frame_ms", "play_first_frame_ms");
}

void BM_WindowBareSdl(benchmark::State& s) { Run(s, false, true); }
void BM_WindowGame(benchmark::State& s) { Run(s, false, false); }
void BM_HeadlessBareSdl(benchmark::State& s) { Run(s, true, true); }
void BM_HeadlessGame(benchmark::State& s) { Run(s, true, false); }

}  // namespace

// UseManualTime makes the library report what SetIterationTime was given. The fixed count means
// ten process launches per benchmark.
BENCHMARK(BM_WindowBareSdl)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowGame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessBareSdl)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessGame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
