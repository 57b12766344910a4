// Scripted play: the script format, the player (through the same touch path as the mouse) and
// the recorder.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/frame/Clock.h"
#include "platform/object/Engine.h"
#include "platform/object/EngineModule.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/input/Input.h"
#include "platform/frame/Screen.h"
#include "platform/input/Script.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/input/ScriptRecorder.h"
#include "support/TestHarness.h"
#include "platform/frame/Time.h"
#include "platform/ui/UIRect.h"

namespace {

Script Parsed(const std::string& text) {
    std::string error;
    std::optional<Script> s = Script::Parse(text, "t.txt", &error);
    EXPECT_TRUE(s) << error;
    return s ? *s : Script{};
}

TEST(ScriptFormat, EveryActionReadsBackAsWritten) {
    const std::string text =
        "# a comment line\n"
        "\n"
        "0 tap 960 540\n"
        "0.5 tap @buttonUpgradePower   # trailing comment\n"
        "1 tap @panel within 3.5\n"
        "1.25 hold @buttonUpgradePower 0.4\n"
        "2 hold 100 1080 1.5\n"
        "3 key F\n"
        "3.5 key Left Shift\n"
        "4 pause 600\n"
        "5 quit\r\n";
    const Script s = Parsed(text);
    std::vector<std::string> lines;
    for (const ScriptAction& a : s.actions()) lines.push_back(a.ToText());
    EXPECT_EQ(lines,
              (std::vector<std::string>{"0 tap 960 540", "0.5 tap @buttonUpgradePower", "1 tap @panel within 3.5",
                                        "1.25 hold @buttonUpgradePower 0.4", "2 hold 100 1080 1.5", "3 key F",
                                        "3.5 key Left Shift", "4 pause 600", "5 quit"}));
    EXPECT_EQ(s.actions()[0].line, 3);  // lines count from 1, comments and blanks included
    EXPECT_EQ(s.Where(s.actions()[1]), "t.txt:4: ");
}

TEST(ScriptFormat, AMalformedLineIsNamedWithWhatIsWrong) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"tap 1 2", "time 'tap' is not a number of zero or more"},
        {"-1 tap 1 2", "time '-1' is not a number of zero or more"},
        {"nan tap 1 2", "time 'nan' is not a number of zero or more"},
        {"1", "missing action after the time"},
        {"1 tapp 1 2", "unknown action 'tapp' (tap, hold, key, pause or quit)"},
        {"1 tap", "missing x (a point is X Y or @NAME)"},
        {"1 tap 5", "missing y"},
        {"1 tap 2000 5", "point 2000 5 is outside the 1920 x 1080 canvas"},
        {"1 tap @", "'@' without a name"},
        {"1 tap 5 5 within 2", "'within' needs an @NAME to wait for"},
        {"1 tap @a within", "missing within seconds"},
        {"1 tap @a later", "unexpected 'later'"},
        {"1 hold @a", "missing hold seconds"},
        {"1 hold @a 0", "a hold lasts more than 0 seconds"},
        {"1 key", "missing key name"},
        {"1 key Hyper", "unknown key 'Hyper'"},
        {"1 pause", "missing pause seconds"},
        // The virtual wall clock would leave what a clock can show, and a headless run would
        // never reach the line.
        {"1 pause 1e12", "pause seconds '1e12' is more than 100 years (3155760000 s)"},
        {"1e308 quit", "time '1e308' is more than 100 years (3155760000 s)"},
        {"1 hold @a 4e9", "hold seconds '4e9' is more than 100 years (3155760000 s)"},
        {"1 tap @a within 1e10", "within seconds '1e10' is more than 100 years (3155760000 s)"},
        {"1 quit now", "unexpected 'now'"},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::string text = std::string("0 tap 1 1\n") + c.line + "\n";
        EXPECT_FALSE(Script::Parse(text, "s.txt", &error)) << c.line;
        EXPECT_EQ(error, std::string("s.txt:2: ") + c.message) << c.line;
    }
    // Every time of a line may be up to the cap, the pauses only together.
    std::string error;
    EXPECT_TRUE(Script::Parse("3155760000 quit\n", "s.txt", &error)) << error;
    EXPECT_FALSE(Script::Parse("0 pause 2e9\n1 pause 2e9\n", "s.txt", &error));
    EXPECT_EQ(error, "s.txt:2: the pauses add up to more than 100 years (3155760000 s)");
}

// Notes the app's pauses (with the wall clock) and its quit; the notes outlive the scene.
class AppJournal : public Component {
public:
    explicit AppJournal(std::vector<std::string>& notes) : notes_(notes) {}
    void OnApplicationPause(bool paused) override {
        const double now = std::chrono::duration<double>(Clock::Current().NowUtc().time_since_epoch()).count();
        notes_.push_back(std::string(paused ? "pause" : "resume") + " at " + Script::Number(now));
    }
    void OnApplicationQuit() override { notes_.push_back("quit"); }

private:
    std::vector<std::string>& notes_;
};

// A 1280 x 720 screen (canvas scale 2/3) with one button and a second one that switches on
// later.

class ScriptPlayTest : public ::testing::Test {
protected:
    ScriptPlayTest() {
        Screen::SetSize(1280, 720);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        // Bottom-left quarter of the canvas: reference x 0..480, y 810..1080 (top-left origin).
        button = MakeButton(canvas, "buttonA", {0, 0}, {480, 270});
        later = MakeButton(canvas, "buttonLater", {1440, 0}, {480, 270});
        later->gameObject().SetActive(false);
        GameObject::Create("Journal")->AddComponent<AppJournal>(notes);
        h.RunFrame();  // lays the canvas out; the script's clock starts at the second frame
    }

    Button* MakeButton(GameObject* canvas, const char* name, glm::vec2 corner, glm::vec2 size) {
        GameObject* b = GameObject::Create(name, canvas);
        b->AddComponent<UIRect>()->Place({0, 0}, corner, size);
        b->AddComponent<Image>();
        auto* button = b->AddComponent<Button>();
        button->AddPointerDownListener([this, name] { events.push_back(std::string(name) + " down " + Now()); });
        button->AddClickListener([this, name] { events.push_back(std::string(name) + " click " + Now()); });
        return button;
    }

    static std::string Now() { return Script::Number(Time::unscaledTime()); }

    ScriptPlayer& Play(const std::string& text) {
        auto p = std::make_unique<ScriptPlayer>(Parsed(text), &h.clock());
        ScriptPlayer* raw = p.get();
        h.engine().AddModule(std::move(p));
        return *raw;
    }

    // Frames until the player is done (or the engine stops), at most `limit`.
    int RunUntilDone(ScriptPlayer& p, int limit = 2000) {
        int frames = 0;
        while (!p.finished() && !h.engine().hasQuit() && frames < limit) {
            h.RunFrame();
            ++frames;
        }
        return frames;
    }

    TestHarness h;
    Button* button = nullptr;
    Button* later = nullptr;
    std::vector<std::string> events;
    std::vector<std::string> notes;
};

TEST_F(ScriptPlayTest, TapsByNameAndByPointQueueOnTheOneFinger) {
    // Three taps due at once: each is down for a frame and up in the next, and the finger is
    // free again the frame after, so they land two frames apart.
    ScriptPlayer& p = Play("0 tap @buttonA\n0 tap @buttonA\n0 tap 240 945\n");
    RunUntilDone(p);
    EXPECT_FALSE(p.failed()) << p.error();
    // Times are those of the frames' ends (the clock had 1 frame when the script began).
    EXPECT_EQ(events, (std::vector<std::string>{"buttonA down 0.0333", "buttonA click 0.05", "buttonA down 0.0667",
                                                "buttonA click 0.0833", "buttonA down 0.1", "buttonA click 0.1167"}));
}

TEST_F(ScriptPlayTest, AHoldKeepsTheFingerDownForItsSeconds) {
    ScriptPlayer& p = Play("0.5 hold @buttonA 0.25\n0.5 tap @buttonA\n");
    RunUntilDone(p);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0], "buttonA down 0.5167");   // the first frame from 0.5 s
    EXPECT_EQ(events[1], "buttonA click 0.7667");  // released at 0.75 s
    EXPECT_EQ(events[2], "buttonA down 0.7833");   // the tap waited for the finger
}

TEST_F(ScriptPlayTest, WithinWaitsForTheObjectAndLaterLinesWaitBehindIt) {
    ScriptPlayer& p = Play("0 tap @buttonLater within 2\n0.1 tap @buttonA\n");
    h.RunSeconds(1.0);
    EXPECT_TRUE(events.empty());
    later->gameObject().SetActive(true);
    RunUntilDone(p);
    EXPECT_FALSE(p.failed());
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].rfind("buttonLater down", 0), 0u);
    EXPECT_EQ(events[2].rfind("buttonA down", 0), 0u);
}

TEST_F(ScriptPlayTest, WithinWaitsUntilAButtonCanBePressedButAPlainTapDoesNot) {
    // A button still fading in is there but not pressable: a wait waits for it, a plain tap
    // presses it as it is (a test of the disabled-button sound does exactly that).
    later->gameObject().SetActive(true);
    later->SetInteractable(false);
    ScriptPlayer& p = Play("0 tap @buttonLater within 2\n");
    h.RunSeconds(1.0);
    EXPECT_TRUE(events.empty()) << "no press while it cannot be pressed";
    later->SetInteractable(true);
    RunUntilDone(p);
    EXPECT_FALSE(p.failed()) << p.error();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].rfind("buttonLater click", 0), 0u);

    button->SetInteractable(false);
    ScriptPlayer& plain = Play("0 tap @buttonA\n");
    RunUntilDone(plain);
    EXPECT_FALSE(plain.failed()) << plain.error();
    EXPECT_EQ(events.size(), 3u) << "the press reaches the disabled button (its pointer-down)";
}

TEST(ScriptPlay, AMissingNameFailsTheLineAndAbortsWithoutTheQuitSave) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"0 tap @buttonA\n1 tap @nothing\n", "t.txt:2: @nothing is not in the scene or not active (at 1 s)"},
        {"0.5 hold @buttonLater 1\n", "t.txt:1: @buttonLater is not in the scene or not active (at 0.5 s)"},
        {"0 tap @buttonLater within 0.5\n", "t.txt:1: @buttonLater did not become active within 0.5 s (at 0.5167 s)"},
    };
    for (const Case& c : cases) {
        TestHarness h;
        Screen::SetSize(1280, 720);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* a = GameObject::Create("buttonA", canvas);
        a->AddComponent<UIRect>()->Place({0, 0}, {0, 0}, {480, 270});
        a->AddComponent<Image>();
        a->AddComponent<Button>();
        GameObject::Create("buttonLater", canvas)->SetActive(false);
        std::vector<std::string> notes;
        GameObject::Create("Journal")->AddComponent<AppJournal>(notes);
        auto player = std::make_unique<ScriptPlayer>(Parsed(c.script), &h.clock());
        ScriptPlayer& p = *player;
        h.engine().AddModule(std::move(player));
        for (int frames = 0; !h.engine().hasQuit() && frames < 200; ++frames) h.RunFrame();
        EXPECT_TRUE(p.failed()) << c.script;
        EXPECT_EQ(p.error(), c.error);
        EXPECT_TRUE(h.engine().hasQuit());
        EXPECT_TRUE(notes.empty()) << "no quit callback (nothing saved)";
    }
}

TEST_F(ScriptPlayTest, KeysReachInputForOneFrame) {
    ScriptPlayer& p = Play("0.1 key F\n");
    int held = 0;
    for (int i = 0; i < 20; ++i) {
        h.RunFrame();
        held += Input::GetKey(KeyCode::F) ? 1 : 0;
    }
    EXPECT_TRUE(p.finished());
    EXPECT_EQ(held, 1);
}

TEST_F(ScriptPlayTest, APauseSavesMovesTheVirtualClockAndResumes) {
    const double start = std::chrono::duration<double>(h.clock().NowUtc().time_since_epoch()).count();
    ScriptPlayer& p = Play("1 pause 600\n2 quit\n");
    RunUntilDone(p);
    EXPECT_TRUE(p.finished());
    ASSERT_EQ(notes.size(), 3u);
    // The clock follows the frames (1 s of play), then jumps by the pause.
    EXPECT_EQ(notes[0], "pause at " + Script::Number(start + 1.0));
    EXPECT_EQ(notes[1], "resume at " + Script::Number(start + 601.0));
    EXPECT_EQ(notes[2], "quit");
    EXPECT_TRUE(h.engine().hasQuit());
    EXPECT_NEAR(Time::unscaledTime(), 2.0, 1e-9);  // the pause took no game time
}

// What the recorder writes from the frames' touches replays to the same presses. (One engine
// at a time: the UI's event system belongs to the first canvas's engine.)
TEST(ScriptRecord, ARecordingReplaysToTheSamePresses) {
    std::vector<std::string> recorded, replayed;
    auto scene = [](std::vector<std::string>& events) {
        Screen::SetSize(1280, 720);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* b = GameObject::Create("buttonA", canvas);
        b->AddComponent<UIRect>()->Place({0, 0}, {0, 0}, {480, 270});
        b->AddComponent<Image>();
        auto* button = b->AddComponent<Button>();
        auto now = [] { return Script::Number(Time::unscaledTime()); };
        button->AddPointerDownListener([&events, now] { events.push_back("down " + now()); });
        button->AddClickListener([&events, now] { events.push_back("click " + now()); });
    };
    std::string text;
    {
        TestHarness h;
        scene(recorded);
        const auto file = h.dataDir() / "rec.txt";
        h.engine().AddModule(std::make_unique<ScriptRecorder>(file));
        h.RunSeconds(0.5);
        h.Tap(0, {100, 100});  // on buttonA: recorded by name
        h.RunSeconds(0.2);
        h.TouchDown(0, {900, 500});  // the world: recorded as a point, held
        h.RunSeconds(0.3);
        h.TouchUp(0);
        h.RunFrames(3);
        h.TouchDown(0, {100, 100});  // a long press on the button
        h.RunSeconds(0.25);
        h.TouchUp(0);
        h.RunFrames(2);
        std::ifstream in(file);
        std::stringstream all;
        all << in.rdbuf();
        text = all.str();
    }
    const Script s = Parsed(text);
    std::vector<std::string> lines;
    for (const ScriptAction& a : s.actions()) lines.push_back(a.ToText());
    EXPECT_EQ(lines,
              (std::vector<std::string>{"0.5 tap @buttonA", "0.7333 hold 1350 330 0.3", "1.0833 hold @buttonA 0.25"}));
    {
        TestHarness h;
        scene(replayed);
        auto player = std::make_unique<ScriptPlayer>(s, &h.clock());
        ScriptPlayer& p = *player;
        h.engine().AddModule(std::move(player));
        while (!p.finished()) h.RunFrame();
    }
    EXPECT_EQ(replayed, recorded);
    EXPECT_EQ(recorded.size(), 4u);
}

// Holds the given keys in the frames given, as the window's keyboard would.
class KeyFeeder : public EngineModule {
public:
    explicit KeyFeeder(std::vector<std::pair<int, int>> frameAndKey) : keys_(std::move(frameAndKey)) {}
    void OnAttach(Engine& engine) override { engine_ = &engine; }
    void PollEvents(PlatformEvents&) override {
        engine_->keys().Clear();
        for (const auto& [frame, key] : keys_)
            if (frame == frame_) engine_->keys().Add(key);
        ++frame_;
    }

private:
    std::vector<std::pair<int, int>> keys_;
    Engine* engine_ = nullptr;
    int frame_ = 0;
};

// Every key the recorder writes reads back; a key whose name a script cannot hold ('#' starts a
// comment, some keys have no name) is left as a comment, so the recording still replays.
TEST(ScriptRecord, KeysAScriptCannotNameStayComments) {
    TestHarness h;
    const auto file = h.dataDir() / "keys.txt";
    h.engine().AddModule(std::make_unique<KeyFeeder>(std::vector<std::pair<int, int>>{
        {3, SDL_SCANCODE_F}, {6, SDL_SCANCODE_NONUSHASH}, {9, SDL_SCANCODE_KP_HASH}, {12, 3}, {15, SDL_SCANCODE_Z}}));
    h.engine().AddModule(std::make_unique<ScriptRecorder>(file));
    h.RunFrames(20);
    h.Quit();
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    const Script s = Parsed(all.str());
    std::vector<std::string> lines;
    for (const ScriptAction& a : s.actions()) lines.push_back(a.ToText());
    EXPECT_EQ(lines, (std::vector<std::string>{"0.05 key F", "0.25 key Z"})) << all.str();
    EXPECT_NE(all.str().find("scancode 204"), std::string::npos) << all.str();
}

}  // namespace
