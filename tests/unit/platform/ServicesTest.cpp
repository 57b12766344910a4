// The local services behind the ads and analytics fronts: the settings file, web pages, the
// analytics file with its size bound, and the rewarded video's load, show, reward and close.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/Analytics.h"
#include "platform/store/AppPaths.h"
#include "platform/ui/Button.h"
#include "platform/object/GameObject.h"
#include "support/LogCapture.h"
#include "platform/services/RewardedVideoAd.h"
#include "platform/services/Settings.h"
#include "support/TestHarness.h"
#include "platform/services/WebPage.h"
#include "platform/object/World.h"

namespace fs = std::filesystem;

// --- Settings --------------------------------------------------------------------------------

TEST(Settings, ValuesApplyKeyByKeyAndWrongOnesKeepWhatWasThere) {
    Settings s;
    s.adAppId = "from-assets";
    s.socialPageUrl = "https://a.example";
    LogCapture log;
    // Apply reports whether the text is a JSON object, not whether each value was usable. Here it
    // returns true although three of the five values are refused.
    EXPECT_TRUE(s.Apply(R"({"adAppId": "override", "adFill": 0.25, "adVideoSeconds": "long",
                            "adLoadSeconds": -3, "analyticsChannel": 7})",
                        "test"));
    EXPECT_EQ(s.adAppId, "override");
    EXPECT_EQ(s.socialPageUrl, "https://a.example") << "keys the file does not name are kept";
    EXPECT_DOUBLE_EQ(s.adFill, 0.25);
    // 15.0, 2.0 and "Android" are what a default-constructed Settings holds. The string, the
    // negative number and the number given for a text leave them standing.
    EXPECT_DOUBLE_EQ(s.adVideoSeconds, 15.0);
    EXPECT_DOUBLE_EQ(s.adLoadSeconds, 2.0);
    EXPECT_EQ(s.analyticsChannel, "Android");
    // One line for each refused value: adVideoSeconds, adLoadSeconds and analyticsChannel.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains("Settings test: \"adVideoSeconds\" must be a number; keeping the previous value"));

    // adFill also takes two words in place of a number, "never" for 0 and "always" for 1.
    const std::pair<const char*, double> fills[] = {{R"({"adFill": "never"})", 0.0}, {R"({"adFill": "always"})", 1.0}};
    for (const auto& [text, fill] : fills) {
        EXPECT_TRUE(s.Apply(text, "test"));
        EXPECT_DOUBLE_EQ(s.adFill, fill) << text;
    }
}

TEST(Settings, ADamagedFileIsRefusedWithAClearLineAndChangesNothing) {
    // The array and the bare string are valid JSON but not objects, so they are refused just like
    // the truncated and the empty text.
    for (const char* text : {"{\"adAppId\": ", "[1, 2]", "", "\"text\""}) {
        Settings s;
        s.adAppId = "kept";
        LogCapture log;
        EXPECT_FALSE(s.Apply(text, "settings.json")) << text;
        EXPECT_EQ(s.adAppId, "kept");
        EXPECT_TRUE(log.Contains("Settings file settings.json is damaged (not a JSON object); it is ignored")) << text;
    }
}

TEST(Settings, TheDataFolderOverridesTheAssetsAndAMissingFileIsNoError) {
    TestHarness h;  // a fresh data folder
    EXPECT_FALSE(Settings::Current().adRewardedPlacementId.empty()) << "the shipped settings";
    EXPECT_DOUBLE_EQ(Settings::Current().adFill, 1.0);
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // Reload reads it.
    std::ofstream(h.dataDir() / "settings.json") << R"({"adFill": "never"})";
    Settings::Reload();
    // Reload layers the data folder's file over the assets: this key changes, while the placement
    // id, which the file does not name, keeps its shipped value.
    EXPECT_DOUBLE_EQ(Settings::Current().adFill, 0.0);
    EXPECT_FALSE(Settings::Current().adRewardedPlacementId.empty()) << "the rest still comes from the assets";
}

// --- Web pages -------------------------------------------------------------------------------

TEST(WebPage, OnlyHttpAndHttpsAddressesReachTheOpener) {
    std::vector<std::string> opened;
    // The replacement records the address in a local vector and starts no browser. It is held
    // beyond this call, so it has to be removed before the vector goes away.
    WebPage::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // The scheme is matched without regard to case, a host must follow it, and a space or line
    // break anywhere refuses the whole address.
    const std::pair<const char*, bool> cases[] = {
        {"https://www.example.com/game", true},
        {"HTTP://example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
        {"", false},
    };
    for (const auto& [url, accepted] : cases) {
        // A fresh capture for each address, so the count below covers that one call.
        LogCapture log;
        EXPECT_EQ(WebPage::Open(url), accepted) << url;
        EXPECT_EQ(log.Count(LogLevel::Error), accepted ? 0 : 1) << url;
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"https://www.example.com/game", "HTTP://example.com"}));
    LogCapture log;
    WebPage::Open("ftp://x\ny");
    // The line break in the address is printed as '?', which keeps the message on one log line.
    EXPECT_TRUE(log.Contains("Refused to open a page that is not an http or https address: ftp://x?y"));
    // Takes out the opener that refers to the local vector.
    WebPage::SetOpener(nullptr);
}

// --- Analytics -------------------------------------------------------------------------------

namespace {
// Parsing is told not to throw: a broken line becomes a discarded value, for which is_object() is
// false. Callers must check for that, as the tests below do, and a missing file gives an empty
// list.
std::vector<nlohmann::json> ReadLines(const fs::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line, nullptr, false));
    return out;
}
}  // namespace

TEST(Analytics, EventsAreOneJsonObjectALineInOrderAndNothingBeforeTheStart) {
    TestHarness h;
    // Analytics keeps its state in statics that outlast a single test, so each test here resets it
    // both before and after use.
    Analytics::Reset();
    Analytics::OnPause();  // not started: dropped
    Analytics::Start("secret-app-key", "Android");
    Analytics::StartLevel("Load \"quoted\"");
    Analytics::OnPause();
    Analytics::OnResume();
    Analytics::OnKillProcess();
    const auto lines = ReadLines(h.dataDir() / Analytics::kFileName);
    ASSERT_EQ(lines.size(), 5u);
    const char* events[] = {"start", "level_start", "pause", "resume", "quit"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_TRUE(lines[i].is_object());
        EXPECT_EQ(lines[i]["event"], events[i]);
        // Numbering starts at 1 with the start event. The pause dropped before it used up no
        // number.
        EXPECT_EQ(lines[i]["seq"], static_cast<int>(i + 1));
        EXPECT_TRUE(lines[i]["time"].is_string());
    }
    EXPECT_EQ(lines[0]["channel"], "Android");
    EXPECT_EQ(lines[1]["level"], "Load \"quoted\"");
    std::ifstream in(h.dataDir() / Analytics::kFileName);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The key passed to Start must not reach the file in any line, so the raw text is searched and
    // not just the parsed fields.
    EXPECT_EQ(all.find("secret-app-key"), std::string::npos);
    Analytics::Reset();
}

TEST(Analytics, TheFileRotatesBeforeItPassesItsBound) {
    TestHarness h;
    Analytics::Reset();
    // A bound this small makes the 201 events rotate the file within the test.
    Analytics::SetMaxBytes(1024);
    Analytics::Start("k", "Android");
    for (int i = 0; i < 200; ++i) Analytics::OnPause();
    const fs::path file = h.dataDir() / Analytics::kFileName;
    const fs::path previous = h.dataDir() / Analytics::kPreviousFileName;
    EXPECT_LE(fs::file_size(file), 1024u);
    EXPECT_LE(fs::file_size(previous), 1024u);
    // Rotation happens only when the next line would no longer fit. More than 900 of 1024 bytes
    // used means that less than 124 were left over.
    EXPECT_GT(fs::file_size(previous), 900u) << "a rotated file is nearly full";
    // Every line of both files parses, and the numbering runs on across the rotation.
    const auto older = ReadLines(previous);
    const auto newer = ReadLines(file);
    for (const auto& l : older) ASSERT_TRUE(l.is_object());
    for (const auto& l : newer) ASSERT_TRUE(l.is_object());
    ASSERT_FALSE(newer.empty());
    // One start event and 200 pauses give 201 as the last number.
    EXPECT_EQ(newer.back()["seq"], 201);
    // The two files join without a gap or a repeat: the line that did not fit in the older file is
    // the first of the newer one.
    EXPECT_EQ(older.back()["seq"].get<int>() + 1, newer.front()["seq"].get<int>());
    // The bound is set through a static call, so the small value is replaced before other tests
    // write.
    Analytics::SetMaxBytes(256 * 1024);
    Analytics::Reset();
}

// The file is appended to by every run of the app: the numbering goes on from its last event,
// and from the rotated file when the current one is new. A line cut by a crash is passed over.
TEST(Analytics, TheNumberingGoesOnAcrossRunsOfTheApp) {
    TestHarness h;
    const fs::path file = h.dataDir() / Analytics::kFileName;
    Analytics::Reset();
    Analytics::Start("k", "Android");
    Analytics::OnPause();
    Analytics::Reset();  // the next process
    std::ofstream(file, std::ios::app) << "{\"seq\": 9";  // cut by a kill
    Analytics::Start("k", "Android");
    Analytics::OnResume();
    auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(lines[2].is_discarded()) << "the cut line stays a line of its own";
    EXPECT_EQ(lines[3]["seq"], 3) << "the number after the last whole line's";
    EXPECT_EQ(lines[4]["seq"], 4);

    fs::rename(file, h.dataDir() / Analytics::kPreviousFileName);
    Analytics::Reset();
    Analytics::Start("k", "Android");
    lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["seq"], 5);
    Analytics::Reset();
}

// A link planted in the data folder under the file's name leads nowhere: nothing is written
// through it, one error line says so, and the game goes on.
TEST(Analytics, APlantedLinkIsNeverFollowed) {
    TestHarness h;
    const fs::path outside = h.dataDir() / ".." / ("analytics-victim-" + std::to_string(::getpid()));
    std::ofstream(outside) << "precious\n";
    fs::create_symlink(outside, h.dataDir() / Analytics::kFileName);
    Analytics::Reset();
    LogCapture log;
    Analytics::Start("k", "Android");
    Analytics::OnPause();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Cannot write the analytics file " + (h.dataDir() / Analytics::kFileName).string() +
                             ": Too many levels of symbolic links"));
    std::ifstream in(outside);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all, "precious\n");
    fs::remove(outside);
    Analytics::Reset();
}

// --- Rewarded video --------------------------------------------------------------------------

namespace {

// Builds an engine with one ad component, short delays and a listener that turns each callback
// into a word in events. The tests then compare the order of the words.
struct VideoWorld {
    TestHarness h;
    RewardedVideoAd* ads = nullptr;
    std::vector<std::string> events;

    explicit VideoWorld(double fill = 1.0) {
        Settings s;
        s.adLoadSeconds = 0.5;
        s.adVideoSeconds = 2.0;
        s.adFill = fill;
        // Set before the component exists, so that its first load already uses the 0.5 s delay and
        // the given fill.
        Settings::Set(s);
        World& w = h.world();
        w.BeginBuild();
        ads = GameObject::Create("Ads")->AddComponent<RewardedVideoAd>();
        w.EndBuild();
        ads->Init("app", "key", {});
        RewardedVideoAd::Listener l;
        // Makes one callback per word. The inner lambda keeps the bare pointer, which is fine for
        // string literals since they live as long as the program. It also keeps this, so a
        // VideoWorld must not be copied or moved.
        auto note = [this](const char* what) { return [this, what](const std::string&) { events.push_back(what); }; };
        l.onLoaded = note("loaded");
        l.onLoadFailed = note("load failed");
        l.onPlayStart = note("start");
        l.onPlayEnd = note("end");
        l.onRewarded = note("reward");
        l.onClosed = note("close");
        ads->SetListener(l);
    }
    // Settings are shared by the whole process, so the test values are replaced by those from the
    // files. This body runs before the members are destroyed, while the harness still exists.
    ~VideoWorld() { Settings::Reload(); }
};

}  // namespace

TEST(RewardedVideoAd, ALoadIsReadyAfterItsDelayAndAWatchedVideoSendsRewardThenClose) {
    VideoWorld v;
    v.ads->Load("p1");
    EXPECT_FALSE(v.ads->IsReady("p1"));
    // 0.45 s is just short of the 0.5 s load delay, and the 0.1 s that follow pass it.
    v.h.RunSeconds(0.45);
    EXPECT_FALSE(v.ads->IsReady("p1"));
    v.h.RunSeconds(0.1);
    EXPECT_TRUE(v.ads->IsReady("p1"));
    EXPECT_FALSE(v.ads->IsReady("other")) << "ready for its own placement only";
    v.ads->Show("p1");
    EXPECT_TRUE(v.ads->IsShowing());
    EXPECT_TRUE(v.h.FindObject("RewardedVideo")->activeInHierarchy()) << "the overlay covers the game";
    v.h.RunSeconds(1.9);
    EXPECT_TRUE(v.ads->IsShowing());
    // 1.9 s and 0.15 s make 2.05 s, just past the 2 s video.
    v.h.RunSeconds(0.15);
    EXPECT_FALSE(v.ads->IsShowing());
    // The overlay is switched off and not destroyed, so the search needs the extra argument to
    // find it.
    EXPECT_FALSE(v.h.FindObject("RewardedVideo", true)->activeSelf());
    EXPECT_EQ(v.events, (std::vector<std::string>{"loaded", "start", "end", "reward", "close"}));
    EXPECT_FALSE(v.ads->IsReady("p1")) << "a video is shown once";
}

TEST(RewardedVideoAd, ClosingEarlySendsOnlyTheClose) {
    VideoWorld v;
    v.ads->Load("p1");
    v.h.RunSeconds(0.6);
    v.ads->Show("p1");
    v.h.RunSeconds(1.0);
    v.ads->closeButton()->Click();
    EXPECT_FALSE(v.ads->IsShowing());
    // Runs past the moment when the 2 s video would have ended, so a late end or reward would show
    // up in the list.
    v.h.RunSeconds(2.0);
    EXPECT_EQ(v.events, (std::vector<std::string>{"loaded", "start", "close"}));
}

TEST(RewardedVideoAd, WithoutFillOrWithoutStartingALoadFailsAndShowDoesNothing) {
    VideoWorld v(0.0);
    v.ads->Load("p1");
    v.h.RunSeconds(1.0);
    EXPECT_FALSE(v.ads->IsReady("p1"));
    LogCapture log;
    v.ads->Show("p1");
    EXPECT_FALSE(v.ads->IsShowing());
    EXPECT_TRUE(log.Contains("Rewarded video not ready: p1"));

    // Starts as true, so the false expected below also proves that the callback ran, and did so
    // before Init returned.
    bool ok = true;
    std::string message;
    v.ads->Init("", "key", [&](bool success, const std::string& m) {
        ok = success;
        message = m;
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(message.find("key\""), std::string::npos);
    // After the failed Init this load fails inside the call itself: no frame runs between it and
    // the check, yet the second "load failed" is there.
    v.ads->Load("p1");
    EXPECT_EQ(v.events, (std::vector<std::string>{"load failed", "load failed"}));
}

TEST(RewardedVideoAd, ALoadWithoutAVideoIsTriedAgainUntilOneComes) {
    // A partial fill: this load comes back empty, a later one has a video. Nobody asks again (the
    // panel's video button stays off without a ready video), so the service must.
    VideoWorld v(0.0);
    v.ads->Load("p1");
    v.h.RunSeconds(1.0);
    ASSERT_EQ(v.events, (std::vector<std::string>{"load failed"}));
    // Starting from the current settings keeps the short delays and changes the fill alone. The
    // component already exists, so the retry has to read the fill afresh.
    Settings s = Settings::Current();
    s.adFill = 1.0;
    Settings::Set(s);
    // The first load failed at 0.5 s and 0.5 s more have passed since. Adding the retry time
    // leaves room for the wait and for a second 0.5 s load.
    v.h.RunSeconds(RewardedVideoAd::kRetrySeconds);
    EXPECT_TRUE(v.ads->IsReady("p1"));
    EXPECT_EQ(v.events, (std::vector<std::string>{"load failed", "loaded"}));
}
