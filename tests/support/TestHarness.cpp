#include "support/TestHarness.h"

#include <atomic>
#include <chrono>
#include <system_error>

#include <unistd.h>

#include "platform/store/AppPaths.h"
#include "platform/store/DataDirLock.h"
#include "platform/frame/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/render/Resources.h"
#include "platform/render/RendererModule.h"
#include "platform/object/SceneManager.h"
#include "platform/frame/Screen.h"
#include "platform/input/Script.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/render/WindowModule.h"

namespace fs = std::filesystem;

// Puts the harness's fingers into the frame's touch list during the event step.
class TestHarness::TouchFeeder : public EngineModule {
public:
    explicit TouchFeeder(TestHarness& h) : harness_(h) {}
    void PollEvents(PlatformEvents&) override { harness_.FeedTouches(); }

private:
    TestHarness& harness_;
};

namespace {
fs::path MakeTempDataDir() {
    static std::atomic<int> counter{0};
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    fs::path dir = fs::temp_directory_path() / ("idlebarrage-test-" + std::to_string(::getpid()) + "-" +
                                                std::to_string(stamp) + "-" + std::to_string(counter++));
    fs::create_directories(dir);
    return dir;
}
}  // namespace

TestHarness::TestHarness() : TestHarness(Options{}) {}

namespace {
TestHarness::Options SceneOptions(const std::string& scene, std::uint64_t seed) {
    TestHarness::Options o;
    o.scene = scene;
    o.seed = seed;
    return o;
}
}  // namespace

TestHarness::TestHarness(const std::string& scene, std::uint64_t seed) : TestHarness(SceneOptions(scene, seed)) {}

TestHarness::TestHarness(Options options)
    : options_(std::move(options)), clock_(options_.clockStart, options_.utcOffsetSeconds) {
    if (options_.dataDir.empty()) {
        dataDir_ = MakeTempDataDir();
        ownsDataDir_ = !options_.keepDataDir;
    } else {
        dataDir_ = options_.dataDir;
    }
    // As the game does, the harness plays only in a data folder no other game (or harness)
    // uses; the lock goes with the harness.
    lock_ = std::make_unique<DataDirLock>(dataDir_);
    if (!lock_->held()) Log::Error("The harness cannot play here: " + lock_->error());
    // The data folder is set before anything boots, so the preferences store reads its file
    // from here and nothing of an earlier run is left in memory.
    AppPaths::SetDataDir(dataDir_);
    PlayerPrefs::SetFilePath(dataDir_ / std::string(PlayerPrefs::FileName));  // forgets any earlier table

    EngineConfig config;
    config.headless = true;
    config.seed = options_.seed;
    config.clock = &clock_;
    engine_ = std::make_unique<Engine>(config);
    runner_ = std::make_unique<HeadlessRunner>(*engine_);
    engine_->AddModule(std::make_unique<TouchFeeder>(*this));
    screenBefore_ = {Screen::width(), Screen::height()};
    if (options_.screenSize.x > 0 && options_.screenSize.y > 0) {
        // Attached now, so the renderer finds this window module instead of making one at the
        // default size.
        WindowOptions w;
        w.width = options_.screenSize.x;
        w.height = options_.screenSize.y;
        engine_->AddModule(std::make_unique<WindowModule>(w));
    }
    if (options_.modules)
        for (auto& m : options_.modules()) engine_->AddModule(std::move(m));
    if (!options_.scene.empty() && lock_->held()) booted_ = engine_->Boot(options_.scene);
}

TestHarness::~TestHarness() {
    runner_.reset();
    engine_.reset();
    lock_.reset();
    Screen::SetSize(screenBefore_.x, screenBefore_.y);
    if (ownsDataDir_) {
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }
}

void TestHarness::RunFrames(std::int64_t frames) { runner_->RunFrames(frames); }

void TestHarness::RunSeconds(double seconds) { runner_->RunSeconds(seconds); }

std::int64_t TestHarness::frame() const { return runner_->framesRun(); }

std::string TestHarness::PlayScript(const std::string& text, const std::string& name, int maxFrames) {
    std::string error;
    std::optional<Script> script = Script::Parse(text, name, &error);
    if (!script) return error.empty() ? "the script does not parse" : error;
    auto owned = std::make_unique<ScriptPlayer>(*script, &clock_);
    ScriptPlayer* player = owned.get();
    engine_->AddModule(std::move(owned));
    for (int i = 0; i < maxFrames && !player->finished(); ++i) RunFrame();
    if (player->failed()) return player->error();
    if (!player->finished()) return "the script did not end within " + std::to_string(maxFrames) + " frames";
    return "";
}

void TestHarness::FeedTouches() {
    FrameTouches& list = engine_->touches();
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        Finger& f = it->second;
        Touch t;
        t.fingerId = it->first;
        t.position = f.position;
        t.deltaPosition = f.delta;
        t.phase = f.next;
        list.Add(t);
        f.delta = glm::vec2(0.0f);
        if (f.next == TouchPhase::Ended || f.next == TouchPhase::Canceled) {
            it = fingers_.erase(it);
            continue;
        }
        f.next = f.endAfterBegan ? TouchPhase::Ended : TouchPhase::Stationary;
        ++it;
    }
}

void TestHarness::TouchDown(int finger, glm::vec2 screen) {
    fingers_[finger] = Finger{screen, {0, 0}, TouchPhase::Began};
}

void TestHarness::TouchMove(int finger, glm::vec2 screen) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    it->second.delta += screen - it->second.position;
    it->second.position = screen;
    if (it->second.next != TouchPhase::Began) it->second.next = TouchPhase::Moved;
}

void TestHarness::TouchUp(int finger) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    if (it->second.next == TouchPhase::Began)
        it->second.endAfterBegan = true;
    else
        it->second.next = TouchPhase::Ended;
}

void TestHarness::TouchCancel(int finger) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) it->second.next = TouchPhase::Canceled;
}

void TestHarness::Tap(int finger, glm::vec2 screen) {
    TouchDown(finger, screen);
    RunFrames(1);
    TouchUp(finger);
    RunFrames(1);
}

void TestHarness::SetScreenSize(int width, int height) {
    engine_->EnsureModule<WindowModule>().SetScreenSize(width, height);
}

FrameCensus TestHarness::Census() {
    FrameCensus census;
    if (RendererModule* r = RendererModule::Current()) r->DrawFrame(&census);
    return census;
}

std::vector<std::uint32_t> TestHarness::Pixels(int* width, int* height) {
    RendererModule* r = RendererModule::Current();
    return r ? r->ReadPixels(width, height) : std::vector<std::uint32_t>{};
}

void TestHarness::Pause() { engine_->SetPaused(true); }
void TestHarness::Resume() { engine_->SetPaused(false); }
void TestHarness::Quit() { engine_->Quit(); }

GameObject* TestHarness::FindObject(const std::string& name, bool includeInactive) const {
    return engine_->world().FindByName(name, includeInactive);
}
