// Touch phases as a phone gives them, from mouse and touch events.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/frame/InputTracker.h"

namespace {

std::vector<Touch> Frame(InputTracker& in) {
    FrameTouches list;
    in.BuildFrame(list);
    return list.all();
}

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

TEST(InputTracker, MouseIsFingerZeroThroughItsPhases) {
    InputTracker in;
    EXPECT_TRUE(Frame(in).empty());

    in.MouseDown({100, 200});
    struct Step {
        const char* action;
        TouchPhase phase;
        glm::vec2 pos;
        glm::vec2 delta;
    };
    auto t = Frame(in);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].fingerId, 0);
    EXPECT_EQ(t[0].phase, TouchPhase::Began);
    EXPECT_EQ(t[0].position, glm::vec2(100, 200));

    t = Frame(in);  // held still
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Stationary);

    in.MouseMove({110, 195});
    t = Frame(in);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Moved);
    EXPECT_EQ(t[0].deltaPosition, glm::vec2(10, -5));

    in.MouseUp({112, 195});
    t = Frame(in);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Ended);
    EXPECT_EQ(t[0].position, glm::vec2(112, 195));

    EXPECT_TRUE(Frame(in).empty());
    in.MouseMove({300, 300});  // moving without the button is no touch
    EXPECT_TRUE(Frame(in).empty());
}

TEST(InputTracker, PressAndReleaseInOneFrameStillBeginsThenEnds) {
    InputTracker in;
    in.MouseDown({5, 5});
    in.MouseUp({5, 5});
    auto t = Frame(in);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Began);
    t = Frame(in);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(Frame(in).empty());
}

TEST(InputTracker, SdlEventsFlipYAndIgnoreMouseMadeFromTouches) {
    InputTracker in;
    // Window 1280 × 720: SDL's y runs down, ours up.
    in.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 20), 1280, 720);
    // The mouse events SDL makes up from a touch are not a second finger.
    in.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 500, 500, SDL_TOUCH_MOUSEID), 1280, 720);
    auto t = Frame(in);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].position, glm::vec2(100, 700));

    // A real touch takes the lowest free id; the mouse holds 0.
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 77;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    in.Handle(f, 1280, 720);
    t = Frame(in);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(t[1].fingerId, 1);
    EXPECT_EQ(t[1].phase, TouchPhase::Began);
    EXPECT_EQ(t[1].position, glm::vec2(640, 540));

    f.type = SDL_FINGERUP;
    in.Handle(f, 1280, 720);
    in.Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 20), 1280, 720);
    t = Frame(in);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].phase, TouchPhase::Ended);
    EXPECT_EQ(t[1].phase, TouchPhase::Ended);
    EXPECT_TRUE(Frame(in).empty());
}

TEST(InputTracker, LosingFocusCancelsHeldFingers) {
    InputTracker in;
    in.MouseDown({1, 1});
    Frame(in);
    in.CancelAll();
    auto t = Frame(in);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Canceled);
    EXPECT_TRUE(Frame(in).empty());
}

// Keys are held from the frame of the press until the release; a press released before any
// frame saw it still shows in one frame; losing focus lets every key go.
TEST(InputTracker, KeysHeldFromPressToRelease) {
    InputTracker in;
    auto keys = [&in] {
        FrameKeys k;
        in.BuildKeys(k);
        return k.all();
    };
    auto key = [](Uint32 type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        return e;
    };
    EXPECT_TRUE(keys().empty());
    in.Handle(key(SDL_KEYDOWN, SDL_SCANCODE_F), 1280, 720);
    EXPECT_EQ(keys(), std::vector<int>{SDL_SCANCODE_F});
    in.Handle(key(SDL_KEYDOWN, SDL_SCANCODE_F), 1280, 720);  // key repeat
    EXPECT_EQ(keys(), std::vector<int>{SDL_SCANCODE_F});
    in.Handle(key(SDL_KEYUP, SDL_SCANCODE_F), 1280, 720);
    EXPECT_TRUE(keys().empty());

    in.Handle(key(SDL_KEYDOWN, SDL_SCANCODE_S), 1280, 720);
    in.Handle(key(SDL_KEYUP, SDL_SCANCODE_S), 1280, 720);
    EXPECT_EQ(keys(), std::vector<int>{SDL_SCANCODE_S});
    EXPECT_TRUE(keys().empty());

    in.KeyDown(SDL_SCANCODE_Z);
    keys();
    in.CancelAll();
    EXPECT_TRUE(keys().empty());
}

}  // namespace
