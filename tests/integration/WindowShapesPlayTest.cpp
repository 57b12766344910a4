// Every window shape plays: a first start with a gun that breaks any block in one hit, left alone
// for twenty minutes of game time, gets as far on a wide, square, tall or resized window as on
// 16:9, and whenever the tank stands at a grid the whole grid, the tank (left of a portrait
// view, which fits the grid) and the top bar are on the screen, with the bar above the blocks
// and the landscape unbroken from the sky to the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>

#include "flow/GameController.h"
#include "grid/GroundObjectPooler.h"
#include "integration/MainGameOptions.h"
#include "platform/render/Camera.h"
#include "platform/render/RendererModule.h"
#include "platform/ui/Canvas.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/frame/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestHarness.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "presentation/BackGround.h"
#include "presentation/CompleteCameraController.h"
#include "scenes/MainGameRefs.h"
#include "ui/CanvasTop.h"
#include "ui/TopBarLayout.h"
#include "weapons/Gun.h"
#include "weapons/Tank.h"

namespace {

constexpr double kPlaySeconds = 20.0 * 60.0;
constexpr std::uint64_t kSeed = 3;

struct WindowShape {
    const char* name;
    glm::ivec2 start;
    glm::ivec2 resizedTo{0, 0};  // 0 x 0: never resized
    double resizeAt = 0.0;       // seconds of game time
};

std::ostream& operator<<(std::ostream& os, const WindowShape& s) { return os << s.name; }

// The first problem with what the player sees now, or "" when the grid, the tank and the top
// bar are all on the screen and the bar is above every block.
std::string WhatIsOffScreen() {
    RendererModule::Current()->CatchUp();  // where a frame drawn now would draw everything
    const Camera* camera = Camera::main();
    if (!camera) return "no camera";
    glm::vec2 vmin, vmax;
    camera->ViewBounds(&vmin, &vmax);
    std::ostringstream out;
    auto inView = [&](Renderer* r, const char* what) {
        glm::vec2 bmin, bmax;
        if (!r->WorldBounds(&bmin, &bmax)) return true;
        if (bmin.x >= vmin.x && bmax.x <= vmax.x && bmin.y >= vmin.y && bmax.y <= vmax.y) return true;
        out << what << " at x " << bmin.x << ".." << bmax.x << ", y " << bmin.y << ".." << bmax.y
            << " outside the view x " << vmin.x << ".." << vmax.x << ", y " << vmin.y << ".." << vmax.y;
        return false;
    };
    if (!Tank::instance) return "no tank";
    // A portrait view fits the grid across its width; the tank stands left of it there.
    const bool portrait = Screen::height() > Screen::width();
    for (SpriteRenderer* r : Tank::instance->gameObject().GetComponentsInChildren<SpriteRenderer>())
        if (!portrait && r->isActiveAndEnabled() && !inView(r, "the tank")) return out.str();
    float blocksTop = -1e9f;
    for (GameObject* o : GameObject::FindGameObjectsWithTag("Enemy")) {
        for (SpriteRenderer* r : o->GetComponentsInChildren<SpriteRenderer>()) {
            if (!r->isActiveAndEnabled()) continue;
            if (!inView(r, "a block")) return out.str();
            glm::vec2 bmin, bmax;
            if (r->WorldBounds(&bmin, &bmax)) blocksTop = std::max(blocksTop, bmax.y);
        }
    }
    // The landscape: every layer's three copies span the view's width without a gap, the near
    // field reaches down to the ground (no strip of bare sky between them), the sky up past the
    // view's top, and the ground pieces cover the view's width and reach past its bottom.
    if (const BackGround* background = BackGround::instance) {
        struct Span {
            float left = 1e9f, right = -1e9f, low = 1e9f, high = -1e9f;
            bool gap = false;
        };
        auto span = [](std::vector<Renderer*> copies) {
            Span s;
            std::vector<std::pair<float, float>> xs;
            for (Renderer* r : copies) {
                glm::vec2 bmin, bmax;
                if (!r || !r->isActiveAndEnabled() || !r->WorldBounds(&bmin, &bmax)) continue;
                xs.emplace_back(bmin.x, bmax.x);
                s.low = std::min(s.low, bmin.y);
                s.high = std::max(s.high, bmax.y);
            }
            std::sort(xs.begin(), xs.end());
            for (std::size_t i = 0; i < xs.size(); ++i) {
                if (i > 0 && xs[i].first > s.right + 0.01f) s.gap = true;
                s.left = std::min(s.left, xs[i].first);
                s.right = std::max(s.right, xs[i].second);
            }
            return s;
        };
        const std::size_t layers = background->allCreateSprite.size() / 3;
        for (std::size_t layer = 0; layer < layers; ++layer) {
            std::vector<Renderer*> copies;
            for (std::size_t j = 0; j < 3; ++j)
                copies.push_back(background->allCreateSprite[layer * 3 + j]->GetComponent<SpriteRenderer>());
            const Span s = span(copies);
            if (s.gap || s.left > vmin.x || s.right < vmax.x) {
                out << "layer " << layer << " covers x " << s.left << ".." << s.right << (s.gap ? " with a gap" : "")
                    << ", the view x " << vmin.x << ".." << vmax.x;
                return out.str();
            }
            if (layer == 0 && s.high < vmax.y) {
                out << "the sky ends at " << s.high << " under the view's top " << vmax.y;
                return out.str();
            }
            if (layer + 1 == layers && s.low > MainGameLayout::kGroundTopY + 0.01f) {
                out << "a strip of sky between the landscape (bottom " << s.low << ") and the ground";
                return out.str();
            }
        }
        std::vector<Renderer*> ground;
        for (GameObject* piece : GroundObjectPooler::instance->pooledObjects)
            if (piece->activeInHierarchy()) ground.push_back(piece->GetComponent<SpriteRenderer>());
        const Span g = span(ground);
        if (g.gap || g.left > vmin.x || g.right < vmax.x || g.low > vmin.y) {
            out << "the ground covers x " << g.left << ".." << g.right << (g.gap ? " with a gap" : "") << " down to "
                << g.low << ", the view x " << vmin.x << ".." << vmax.x << " down to " << vmin.y;
            return out.str();
        }
    } else {
        return "no background";
    }
    // The bar's pieces, in screen pixels (origin bottom-left).
    const CanvasTop* top = CanvasTop::instance;
    const TopBarLayout* layout = top->GetComponent<TopBarLayout>();
    if (!layout || !layout->bar) return "no top bar layout";
    top->GetComponent<Canvas>()->EnsureLayout(true);  // headless, nothing draws it
    auto onScreen = [&](const UIRect* rect, const char* what) {
        glm::vec2 c[4];
        rect->ScreenCorners(c);
        for (const glm::vec2& p : c) {
            if (p.x < -0.5f || p.x > Screen::width() + 0.5f || p.y < -0.5f || p.y > Screen::height() + 0.5f) {
                out << what << " has a corner at " << p.x << ", " << p.y << " off the " << Screen::width() << " x "
                    << Screen::height() << " screen";
                return false;
            }
        }
        return true;
    };
    for (const TopBarLayout::Slot& s : layout->slots)
        if (s.rect->gameObject().activeInHierarchy() && !onScreen(s.rect, s.rect->gameObject().name().c_str()))
            return out.str();
    // No piece of the bar lies over another (the two sound switches share a place, one shown).
    auto box = [](const UIRect* r, glm::vec2* lo, glm::vec2* hi) {
        glm::vec2 c[4];
        r->ScreenCorners(c);
        *lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
        *hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
    };
    for (std::size_t i = 0; i < layout->slots.size(); ++i) {
        for (std::size_t j = i + 1; j < layout->slots.size(); ++j) {
            const UIRect* a = layout->slots[i].rect;
            const UIRect* b = layout->slots[j].rect;
            if (!a->gameObject().activeInHierarchy() || !b->gameObject().activeInHierarchy()) continue;
            glm::vec2 alo, ahi, blo, bhi;
            box(a, &alo, &ahi);
            box(b, &blo, &bhi);
            if (alo.x < bhi.x && blo.x < ahi.x && alo.y < bhi.y && blo.y < ahi.y) {
                out << a->gameObject().name() << " and " << b->gameObject().name() << " overlap in the top bar";
                return out.str();
            }
        }
    }
    // The counts sit on their plates (the plates are slots, on the screen). A label's own box is
    // wider than its text and swells with its pulse, so its centre is what is checked.
    for (const UIGraphic* label :
         {static_cast<const UIGraphic*>(top->txtCoin), static_cast<const UIGraphic*>(top->txtDiamond),
          static_cast<const UIGraphic*>(top->txtCurrentLevel)}) {
        const UIRect* plate = label->transform().parent()->gameObject().GetComponent<UIRect>();
        if (!plate->ContainsScreenPoint(label->rect()->ScreenCenter())) {
            out << label->gameObject().name() << " is off its plate";
            return out.str();
        }
    }
    // The money booster's stars (a world effect) stand over the coin counter.
    if (top->particle_star) {
        const glm::vec2 stars = camera->WorldToScreenPoint(top->particle_star->transform().position());
        if (!top->txtCoin->rect()->ContainsScreenPoint(stars)) {
            out << "the money stars at " << stars.x << ", " << stars.y << " px are not over the coin count";
            return out.str();
        }
    }
    glm::vec2 bar[4];
    layout->bar->ScreenCorners(bar);
    const float barBottom = std::min({bar[0].y, bar[1].y, bar[2].y, bar[3].y});
    if (blocksTop > -1e9f && camera->WorldToScreenPoint(glm::vec3(0.0f, blocksTop, 0.0f)).y > barBottom) {
        out << "the top bar (bottom at " << barBottom << " px) covers blocks reaching "
            << camera->WorldToScreenPoint(glm::vec3(0.0f, blocksTop, 0.0f)).y << " px";
        return out.str();
    }
    return {};
}

struct RunResult {
    std::int32_t level = 0;
    std::map<std::int32_t, double> reachedAt;  // game seconds at which each level began
    std::string offScreen;                     // the first problem seen, if any
    int checks = 0;
};

// Twenty minutes of idle play from a first start with a one-hit gun; checks what is on the
// screen once a second while the tank stands at its grid.
RunResult Play(const WindowShape& shape) {
    TestHarness::Options o = MainGameOptions(kSeed);
    o.screenSize = shape.start;
    TestHarness h(std::move(o));
    h.RunFrame();
    Gun::instance->power = 1'000'000'000;
    RunResult result;
    const std::int64_t frames = HeadlessRunner::FramesFor(kPlaySeconds);
    const std::int64_t resizeFrame = shape.resizedTo.x > 0 ? HeadlessRunner::FramesFor(shape.resizeAt) : -1;
    for (std::int64_t f = 1; f < frames; ++f) {
        if (f == resizeFrame) h.SetScreenSize(shape.resizedTo.x, shape.resizedTo.y);
        h.RunFrame();
        result.reachedAt.emplace(GameController::instance->currentLevel, static_cast<double>(f) / 60.0);
        const bool parked = Tank::instance && !Tank::instance->isMoving;
        const bool fog = CompleteCameraController::instance && CompleteCameraController::instance->fogEffect;
        if (f % 60 == 0 && parked && !fog && result.offScreen.empty()) {
            result.offScreen = WhatIsOffScreen();
            if (!result.offScreen.empty()) result.offScreen += " (game time " + std::to_string(f / 60) + " s)";
            ++result.checks;
        }
    }
    result.level = GameController::instance->currentLevel;
    return result;
}

const RunResult& Landscape() {
    static const RunResult r = Play({"16:9", {1920, 1080}});
    return r;
}

class WindowShapes : public ::testing::TestWithParam<WindowShape> {};

TEST_P(WindowShapes, PlayAsFarAsSixteenByNineWithEverythingOnScreen) {
    const WindowShape& shape = GetParam();
    const RunResult run = Play(shape);
    RecordProperty("level", run.level);
    EXPECT_EQ(run.offScreen, "") << shape;
    EXPECT_GT(run.checks, 60) << "the tank stood at a grid for a good part of the run";
    const RunResult& landscape = Landscape();
    ASSERT_GE(run.level, landscape.level) << shape << " fell behind 16:9";
    const double took = run.reachedAt.at(landscape.level), tookLandscape = landscape.reachedAt.at(landscape.level);
    RecordProperty("seconds_to_level", std::to_string(took));
    EXPECT_LE(took, tookLandscape * 1.02 + 2.0) << shape << " reached level " << landscape.level << " after " << took
                                                << " s, 16:9 after " << tookLandscape << " s";
    EXPECT_GT(run.level, 5) << "past the first boss in twenty minutes";
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapes,
                         ::testing::Values(WindowShape{"16x9", {1920, 1080}}, WindowShape{"21x9", {2520, 1080}},
                                           WindowShape{"4x3", {1440, 1080}}, WindowShape{"1x1", {1080, 1080}},
                                           WindowShape{"9x16", {720, 1280}}, WindowShape{"JustUnderTall", {1000, 695}},
                                           WindowShape{"ResizedMidRun", {1280, 720}, {720, 1000}, 90.0}),
                         [](const ::testing::TestParamInfo<WindowShape>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
