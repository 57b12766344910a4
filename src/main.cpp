// Idle Barrage: command line entry point. Picks the window or the headless runner.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include <SDL.h>
#include <CLI/CLI.hpp>

#include "core/LanguageChoice.h"
#include "core/SaveExchange.h"
#include "flow/AutoPlayer.h"
#include "flow/BalanceReport.h"
#include "platform/frame/AppLifecycle.h"
#include "platform/store/AppPaths.h"
#include "platform/audio/AudioModule.h"
#include "platform/store/DataDirLock.h"
#include "demo/DemoScene.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/frame/Log.h"
#include "platform/frame/ManualClock.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/ProgressBar.h"
#include "platform/app/RealtimeRunner.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Font.h"
#include "platform/render/RendererModule.h"
#include "platform/frame/RunSummary.h"
#include "platform/store/SaveBackups.h"
#include "platform/store/TextFile.h"
#include "platform/object/SceneManager.h"
#include "platform/render/Screenshot.h"
#include "platform/render/ScreenshotAtQuit.h"
#include "platform/render/ScreenshotTimer.h"
#include "platform/input/Script.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/input/ScriptRecorder.h"
#include "platform/frame/Time.h"
#include "platform/render/WindowModule.h"
#include "presentation/SlowMotion.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainGameScene.h"

namespace {

// A folder of its own under the system's temporary folder, removed with everything in it.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Everything the command line can say. The window and screenshot options belong to the
// platform's window and renderer modules.
struct AppOptions {
    bool headless = false;
    std::optional<double> seconds;
    std::optional<std::int64_t> frames;
    std::optional<std::uint64_t> seed;
    std::string dataDir;
    std::string assetsDir;
    std::string scene;
    std::string lang;  // "zh" or "en": overrides the stored and the system's language
    bool quiet = false;
    bool dev = false;
    // Window and rendering.
    std::string window;  // "WxH"
    bool fullscreen = false;
    std::string screenshot;
    std::vector<std::string> resizes;  // headless: "WxH@SECONDS"
    // Scripted play.
    std::string play;
    std::string record;
    // Work on the save alone, without a window.
    std::string exportSave;
    std::string importSave;
    int restoreBackup = 0;
    bool paths = false;
    // The balance simulator.
    std::string autoplay;
    std::string report;
    std::string reportPlot;
};

// A headless resize of the screen at a moment of game time.
struct ScreenResize {
    double seconds = 0.0;
    int width = 0;
    int height = 0;
};

bool ParseResize(const std::string& text, ScreenResize& out) {
    char rest = 0;
    return std::sscanf(text.c_str(), "%dx%d@%lf%c", &out.width, &out.height, &out.seconds, &rest) == 3 &&
           out.width >= 64 && out.height >= 64 && out.width <= 16384 && out.height <= 16384 && out.seconds >= 0.0;
}

constexpr const char* kEmptyScene = "Empty";

// Exit status of the program.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;      // no display, or the screenshot could not be written
constexpr int kExitUsage = 2;       // unknown scene, bad or failing script, data folder in use or not lockable
constexpr int kExitSaveFailed = 3;  // a file of the save could not be written (the error lines say why)
constexpr int kExitRefused = 4;     // an import or a restore was refused; nothing changed
constexpr double kDefaultHeadlessSeconds = 10.0;

// The font shipped with the assets (see docs/ASSETS.md).
constexpr const char* kBundledFont = "Fonts/wqy-microhei.ttc";

// Scenes and templates of the game and of the platform's demo register here, before
// anything boots.
void RegisterContent() {
    SceneManager::Register(kEmptyScene, [] {});
    DemoScene::Register();
    RegisterMainGameScene();
    RegisterLoadingScene();
}

const CLI::Validator kNotNegative(
    [](std::string& text) -> std::string {
        try {
            if (std::stod(text) < 0) return "must not be negative";
        } catch (...) {
            return "must be a number";
        }
        return {};
    },
    "NUMBER>=0");

// A window opens on the loading scene. Headless runs and scripted play start in the main
// scene itself, so fast-forwards count the frames of play and a recording made in a window
// replays headless frame for frame.
std::string DefaultScene(const AppOptions& options) {
    if (!SceneManager::Has("MainGame")) return kEmptyScene;
    const bool scripted = !options.play.empty() || !options.record.empty();
    if (!options.headless && !scripted && SceneManager::Has(kLoadingSceneName)) return kLoadingSceneName;
    return "MainGame";
}

// Modules of the platform layer that the chosen face needs (window and input, rendering,
// audio). Physics attaches itself on first use.
void AttachPlatformModules(Engine& engine, const AppOptions& options) {
    WindowOptions w;
    if (!options.window.empty()) std::sscanf(options.window.c_str(), "%dx%d", &w.width, &w.height);
    w.fullscreen = options.fullscreen;
    w.iconPath = (AppPaths::AssetsDir() / "Textures/UI/AppIcon.svg").string();
    // Headless the window module opens nothing until a screenshot needs a screen.
    engine.AddModule(std::make_unique<WindowModule>(w));
    if (!options.headless && !options.screenshot.empty()) {
        engine.AddModule(std::make_unique<ScreenshotTimer>(options.screenshot, options.frames, options.seconds));
    }
    engine.AddModule(std::make_unique<RendererModule>());
    engine.AddModule(std::make_unique<AudioModule>());
}

const CLI::Validator kWindowSize(
    [](std::string& text) -> std::string {
        int w = 0, h = 0;
        char rest = 0;
        if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &rest) != 2 || w < 64 || h < 64 || w > 16384 || h > 16384) {
            return "must be WIDTHxHEIGHT in pixels, for example 1280x720";
        }
        return {};
    },
    "WxH");

const CLI::Validator kResize(
    [](std::string& text) -> std::string {
        ScreenResize r;
        return ParseResize(text, r) ? std::string() : "must be WIDTHxHEIGHT@SECONDS, for example 720x1000@30";
    },
    "WxH@S");

// Headless: frames until `frames` have run, the engine quits or `done` says so, resizing the
// screen at the given moments of game time on the way.
void RunHeadless(Engine& engine, HeadlessRunner& runner, std::int64_t frames, std::vector<ScreenResize> resizes,
                 const std::function<bool()>& done = {}) {
    // Ten minutes of game time and more take long enough to want a bar on a terminal.
    constexpr std::int64_t kLongRun = 60 * 600;
    ProgressBar progress(frames >= kLongRun && frames < INT64_MAX ? frames * HeadlessRunner::kFrameTime : 0.0);
    std::sort(resizes.begin(), resizes.end(),
              [](const ScreenResize& a, const ScreenResize& b) { return a.seconds < b.seconds; });
    std::size_t next = 0;
    while (runner.framesRun() < frames && !engine.hasQuit() && !(done && done())) {
        for (; next < resizes.size() && HeadlessRunner::FramesFor(resizes[next].seconds) <= runner.framesRun(); ++next)
            engine.EnsureModule<WindowModule>().SetScreenSize(resizes[next].width, resizes[next].height);
        runner.RunFrames(1);
        if (runner.framesRun() % 600 == 0) progress.Update(runner.framesRun() * HeadlessRunner::kFrameTime);
    }
}

bool DisplayAvailable(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = SDL_GetError();
        return false;
    }
    // SDL falls back to drivers that draw nowhere when there is no screen; those count as a
    // display only when asked for by name (SDL_VIDEODRIVER).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    const bool nowhere = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (SDL_GetNumVideoDisplays() < 1 || (nowhere && !(requested && SDL_strcasecmp(requested, driver) == 0))) {
        why = "no screen to open a window on";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

// --export-save, --import-save and --restore-backup: the store of the data folder (whose lock
// the caller holds), no engine and no window.
int RunSaveCommand(const AppOptions& options) {
    if (!options.exportSave.empty()) {
        const std::string line = SaveExchange::Export() + "\n";
        if (options.exportSave == "-") {
            std::fputs(line.c_str(), stdout);
            return kExitOk;
        }
        std::string error;
        if (!PlayerPrefs::WriteFileDurably(options.exportSave, line, error)) {
            std::fprintf(stderr, "idlebarrage: cannot write %s: %s\n", options.exportSave.c_str(), error.c_str());
            return kExitFailed;
        }
        std::printf("Save exported to %s\n", options.exportSave.c_str());
        return kExitOk;
    }
    SaveExchange::Result result;
    if (!options.importSave.empty()) {
        const TextFile::Result file = TextFile::Read(options.importSave, SaveExchange::MaxLineBytes);
        if (!file.ok()) {
            std::fprintf(stderr, "idlebarrage: cannot read %s (%s); the current save is kept.\n",
                         options.importSave.c_str(),
                         file.status == TextFile::Status::Missing ? "no such file" : file.error.c_str());
            return kExitRefused;
        }
        const std::string& line = file.text;
        result = SaveExchange::Import(line);
    } else {
        result = SaveExchange::RestoreBackup(options.restoreBackup);
    }
    std::fprintf(result.ok ? stdout : stderr, "%s%s\n", result.ok ? "" : "idlebarrage: ", result.message.c_str());
    if (result.ok) return kExitOk;
    return PlayerPrefs::FailedFlushes() > 0 ? kExitSaveFailed : kExitRefused;
}

}  // namespace

int main(int argc, char** argv) {
    AppOptions options;
    CLI::App app{
        "Idle Barrage, a 2D idle shooter.\n"
        "Without options it opens the game window; --headless plays without one."};
    app.set_version_flag("--version", std::string("idlebarrage ") + IB_VERSION);
    app.add_flag("--headless", options.headless, "Run without a window or sound, on a virtual 60 fps clock");
    app.add_option("--seconds", options.seconds, "Headless: seconds of game time to play (default 10)")
        ->check(kNotNegative);
    app.add_option("--frames", options.frames, "Headless: frames to play (overrides --seconds)")->check(kNotNegative);
    app.add_option("--seed", options.seed, "Seed of the random generator (headless default: 0)");
    app.add_option("--data-dir", options.dataDir, "Folder for the save file and other app data");
    app.add_option("--assets", options.assetsDir, "Folder of the game's assets")->check(CLI::ExistingDirectory);
    app.add_option("--scene", options.scene, "Scene to start in (default: the main scene)");
    app.add_option("--lang", options.lang, "Language of the game's texts for this run (zh or en)")
        ->check(CLI::IsMember({"zh", "en"}));
    app.add_flag("--quiet", options.quiet, "Silence diagnostic log lines (errors still show)");
    app.add_flag("--dev", options.dev,
                 "Developer keys: S, F, Z and X set the game's speed to 0.2, 5, 0 and 1 (always on in a debug "
                 "build)");
    app.add_option("--window", options.window, "Window size in pixels (default 1280x720; headless: the picture size)")
        ->check(kWindowSize);
    app.add_flag("--fullscreen", options.fullscreen, "Open the window full screen");
    app.add_option("--resize", options.resizes,
                   "Headless: resize the screen to WxH after S seconds of game time, as a player resizing "
                   "the window (WxH@S; may be repeated)")
        ->check(kResize);
    app.add_option("--screenshot", options.screenshot,
                   "Write the screen as PNG to FILE after --frames N or --seconds S (in a window: then quit)");
    app.add_option("--play", options.play,
                   "Play the script FILE of timed taps, holds and keys (see the README); headless, the run "
                   "lasts until the script ends unless --seconds or --frames say otherwise")
        ->check(CLI::ExistingFile);
    app.add_option("--record", options.record, "Write the player's taps and keys to FILE as a script for --play");
    auto* exportOpt = app.add_option("--export-save", options.exportSave,
                                     "Write the save of the data folder to FILE as one line of text (- for the "
                                     "standard output), then exit");
    auto* importOpt = app.add_option("--import-save", options.importSave,
                                     "Check the saved game in FILE (as --export-save writes it) and make it the save "
                                     "of the data folder, then exit; a refused one changes nothing")
                          ->check(CLI::ExistingFile);
    auto* restoreOpt =
        app.add_option("--restore-backup", options.restoreBackup,
                       "Make timed backup N (1 = the newest of 5) the save of the data folder, then exit")
            ->check(CLI::Range(1, SaveBackups::Slots));
    auto* autoplayOpt =
        app.add_option("--autoplay", options.autoplay,
                       "Headless: buy upgrades by the policy none, cheapest, power-first or balanced, as a player "
                       "would (the balance simulator; without --data-dir it plays a fresh save in a temporary "
                       "folder)")
            ->check(CLI::IsMember({"none", "cheapest", "power-first", "balanced"}));
    app.add_option("--report", options.report, "With --autoplay: write one CSV row per minute of game time to FILE")
        ->needs(autoplayOpt);
    app.add_option("--report-plot", options.reportPlot, "With --autoplay: draw level and income against time as PNG")
        ->needs(autoplayOpt);
    app.add_flag("--paths", options.paths, "Print the folders of the assets and of the save, then exit");
    exportOpt->excludes(importOpt)->excludes(restoreOpt);
    importOpt->excludes(restoreOpt);
    app.footer(
        "Exit status: 0 when all went well; 1 when there is no display or the screenshot could not be\n"
        "written; 2 for an unknown scene, a script that is malformed, unreadable or fails, an\n"
        "unwritable recording, or a data folder that another copy of the game uses or that cannot\n"
        "be locked; 3 when a file of the save (the save, its backup, a timed backup) could not be\n"
        "written; 4 when --import-save or --restore-backup was refused or its file could not be\n"
        "read (nothing changed).");
    CLI11_PARSE(app, argc, argv);
    // The physics is written against one Box2D; with any other the game does not start.
    if (const std::string error = PhysicsWorld::LoadedBox2DVersionError(); !error.empty()) {
        std::fprintf(stderr, "idlebarrage: %s\n", error.c_str());
        return 1;
    }

    if (!options.autoplay.empty() && !options.headless) {
        std::fprintf(stderr, "idlebarrage: --autoplay needs --headless\n");
        return kExitUsage;
    }
    // The simulator never plays on a player's own save unless told to.
    std::optional<TemporaryFolder> simulatorData;
    if (!options.autoplay.empty() && options.dataDir.empty()) {
        simulatorData.emplace("idlebarrage-autoplay");
        options.dataDir = simulatorData->path().string();
    }
    Log::SetQuiet(options.quiet);
    if (options.dev) SlowMotion::enabled = true;
    if (!options.assetsDir.empty()) AppPaths::SetAssetsDir(options.assetsDir);
    if (!options.dataDir.empty()) AppPaths::SetDataDir(options.dataDir);
    // The game draws with the font it ships; a system font only when that one is missing.
    Font::SetBundledPath((AppPaths::AssetsDir() / kBundledFont).string());
    if (!options.lang.empty()) LanguageChoice::SetCommandLine(options.lang);

    if (options.paths) {
        std::printf("assets: %s\ndata: %s\nfont: %s\n", AppPaths::AssetsDir().c_str(), AppPaths::DataDir().c_str(),
                    Font::FindSystemFont().c_str());
        return kExitOk;
    }
    if (!options.exportSave.empty() || !options.importSave.empty() || options.restoreBackup > 0) {
        // The store of a folder a running game uses is that game's to write.
        const DataDirLock lock(AppPaths::DataDir());
        if (!lock.held()) {
            std::fprintf(stderr, "idlebarrage: %s.\n", lock.error().c_str());
            return kExitUsage;
        }
        PlayerPrefs::RemoveStaleTemporaries(lock);
        return RunSaveCommand(options);
    }

    RegisterContent();
    const std::string scene = options.scene.empty() ? DefaultScene(options) : options.scene;
    if (!SceneManager::Has(scene)) {
        std::fprintf(stderr, "idlebarrage: unknown scene \"%s\"\n", scene.c_str());
        return kExitUsage;
    }

    // A script is read whole before anything starts: a malformed line changes nothing.
    std::optional<Script> script;
    if (!options.play.empty()) {
        std::string error;
        script = Script::Load(options.play, &error);
        if (!script) {
            std::fprintf(stderr, "idlebarrage: %s\n", error.c_str());
            return kExitUsage;
        }
    }

    if (!options.headless) {
        std::string why;
        if (!DisplayAvailable(why)) {
            std::fprintf(stderr,
                         "idlebarrage: no display available (%s).\n"
                         "Run \"idlebarrage --headless\" to play without a window.\n",
                         why.c_str());
            return kExitFailed;
        }
    }

    // One game per data folder: a second copy would save over the first one's progress. A lock
    // that cannot be taken (a planted link, an I/O error) could not keep a second copy out
    // either, so the game does not play there at all.
    const DataDirLock lock(AppPaths::DataDir());
    if (!lock.held()) {
        std::fprintf(stderr, "idlebarrage: %s.\n%s", lock.error().c_str(),
                     lock.inUse() ? "Close it first, or give this one another folder with --data-dir.\n" : "");
        return kExitUsage;
    }
    PlayerPrefs::RemoveStaleTemporaries(lock);

    EngineConfig config;
    config.headless = options.headless;
    config.seed = options.seed ? *options.seed : (options.headless ? 0 : std::random_device{}());
    // A headless script runs on a virtual wall clock, so it gives the same save every time.
    ManualClock virtualClock;
    if (options.headless && script) config.clock = &virtualClock;
    Engine engine(config);
    AttachPlatformModules(engine, options);
    ScriptPlayer* player = nullptr;
    if (script) {
        auto p = std::make_unique<ScriptPlayer>(std::move(*script), options.headless ? &virtualClock : nullptr);
        player = p.get();
        engine.AddModule(std::move(p));
    }
    // A script that quits takes the scene away with it: the screenshot is of the last frame.
    ScreenshotAtQuit* shotAtQuit = nullptr;
    if (player && options.headless && !options.screenshot.empty()) {
        auto m = std::make_unique<ScreenshotAtQuit>(options.screenshot);
        shotAtQuit = m.get();
        engine.AddModule(std::move(m));
    }
    ScriptRecorder* recorder = nullptr;
    if (!options.record.empty()) {
        auto r = std::make_unique<ScriptRecorder>(options.record);
        recorder = r.get();
        engine.AddModule(std::move(r));
        if (!recorder->ok()) {
            std::fprintf(stderr, "idlebarrage: %s\n", recorder->error().c_str());
            return kExitUsage;
        }
    }
    AppLifecycle::InstallSignalHandlers();  // Ctrl+C and SIGTERM quit like a closed window
    if (!engine.Boot(scene)) return kExitUsage;
    AutoPlayer* autoPlayer = nullptr;
    if (auto policy = AutoPlayer::ParsePolicy(options.autoplay))
        autoPlayer = GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>(*policy);
    auto scriptFailed = [&] {
        if (!player || !player->failed()) return false;
        std::fprintf(stderr, "idlebarrage: %s\n", player->error().c_str());
        return true;
    };
    // Checked once the game has quit, so the saves of the quit count too. Every file of the
    // save counts (the save, its backup, the timed backups, the folder's flush); the analytics
    // file does not, it holds nothing of the player's.
    auto saveStatus = [] {
        const int failed = PlayerPrefs::FailedWrites();
        if (failed == 0) return kExitOk;
        std::fprintf(stderr, "idlebarrage: %d write%s of the save failed; the error lines above say why.\n", failed,
                     failed == 1 ? "" : "s");
        return kExitSaveFailed;
    };

    if (!options.headless) {
        RealtimeRunner runner(engine);
        runner.SetFixedStep(player || recorder);  // replayable frame times
        runner.Run();
        auto* timer = engine.GetModule<ScreenshotTimer>();
        engine.Quit();
        const int saved = saveStatus();
        if (scriptFailed()) return kExitUsage;
        return timer && !timer->ok() ? kExitFailed : saved;
    }

    const auto wallStart = std::chrono::steady_clock::now();
    HeadlessRunner runner(engine);
    std::vector<ScreenResize> resizes;
    for (const std::string& text : options.resizes) {
        ScreenResize r;
        if (ParseResize(text, r)) resizes.push_back(r);
    }
    if (player) {
        // Until the script ends (or quits); a length given is the length, whatever the script.
        if (options.frames || options.seconds)
            RunHeadless(engine, runner, options.frames ? *options.frames : HeadlessRunner::FramesFor(*options.seconds),
                        resizes);
        else
            RunHeadless(engine, runner, INT64_MAX, resizes, [player] { return player->finished(); });
        if (scriptFailed()) return kExitUsage;
    } else {
        RunHeadless(engine, runner,
                    options.frames ? *options.frames
                                   : HeadlessRunner::FramesFor(options.seconds.value_or(kDefaultHeadlessSeconds)),
                    resizes);
    }
    // Read before the scene goes away (or as it was when a script quit).
    const std::string game = engine.hasQuit() ? RunSummary::TextAtQuit() : RunSummary::GameText();
    bool reportFailed = false;
    if (autoPlayer) {
        std::string error;
        if (!options.report.empty() && !BalanceReport::WriteCsv(*autoPlayer, options.report, &error)) {
            std::fprintf(stderr, "idlebarrage: cannot write the report: %s\n", error.c_str());
            reportFailed = true;
        }
        const std::string title = "Idle Barrage balance: policy " + options.autoplay + ", seed " +
                                  std::to_string(config.seed) + ", " + std::to_string(autoPlayer->rows.size()) +
                                  " minutes";
        if (!options.reportPlot.empty() && !BalanceReport::WritePlot(*autoPlayer, title, options.reportPlot, &error)) {
            std::fprintf(stderr, "idlebarrage: cannot write the plot: %s\n", error.c_str());
            reportFailed = true;
        }
    }
    bool shotFailed = false;
    if (!options.screenshot.empty()) {
        std::string error;
        if (shotAtQuit && shotAtQuit->taken()) {
            shotFailed = !shotAtQuit->ok();
            error = shotAtQuit->error();
        } else if (engine.hasQuit()) {
            shotFailed = true;  // stopped from outside: the scene is gone, nothing to show
            error = "the game quit before the screenshot was taken";
        } else {
            shotFailed = !Screenshot::Save(options.screenshot, &error);
        }
        if (shotFailed) std::fprintf(stderr, "idlebarrage: cannot write the screenshot: %s\n", error.c_str());
    }
    engine.Quit();  // as a closed window: the quit callbacks run, so the game saves
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (!game.empty()) std::printf("%s\n", game.c_str());
    std::printf("frames: %lld\ngame time: %.2f s\nwall time: %.3f s\n", (long long)runner.framesRun(), Time::time(),
                wall);
    const int saved = saveStatus();
    return shotFailed || reportFailed ? kExitFailed : saved;
}
