// The boss / bonus banner's timeline, the progress bar, and effects that switch themselves off.
#include <gtest/gtest.h>

#include "grid/CanvasBossFight.h"
#include "grid/ProgressbarController.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/render/ParticleSystem.h"
#include "support/TestHarness.h"
#include "platform/ui/Text.h"
#include "platform/object/World.h"
#include "presentation/ParticleUpgradeLevelManager.h"

namespace {

// Pointers to the parts that a test inspects; they belong to the world that MakeBanner was given.
struct Banner {
    CanvasBossFight* banner;
    Image* panel;
    Image* noti;
    Text* text;
};

// Builds a banner with its panel, picture and text linked, in the state before a first showing:
// panel off and picture transparent. It may be called more than once for the same world.
Banner MakeBanner(World& w) {
    w.BeginBuild();
    GameObject* root = GameObject::Create("CanvasBossFight");
    Banner b{};
    b.banner = root->AddComponent<CanvasBossFight>();
    b.panel = GameObject::Create("Panel", root)->AddComponent<Image>();
    // Picture and text are children of the panel, so switching the panel off hides all three.
    b.noti = GameObject::Create("Noti", &b.panel->gameObject())->AddComponent<Image>();
    b.noti->SetColor(Color(1, 1, 1, 0));
    b.text = GameObject::Create("Text", &b.panel->gameObject())->AddComponent<Text>();
    b.banner->panelBossFight = b.panel;
    b.banner->imgNoti = b.noti;
    b.banner->txtBossFight = b.text;
    b.panel->gameObject().SetActive(false);
    w.EndBuild();
    return b;
}

TEST(Banner, BossFormFadesInHoldsAndLeavesAfterTwoPointOneSeconds) {
    TestHarness h;
    Banner b = MakeBanner(h.world());
    // Moved away from the centre on purpose, so that the zero position below proves that the boss
    // form sets it.
    b.text->transform().SetLocalPosition(glm::vec3(40, 50, 0));
    b.banner->AnimateBossFight(false);
    h.RunFrames(2);
    EXPECT_TRUE(b.panel->gameObject().activeSelf());
    EXPECT_EQ(b.text->text(), "挑战Boss");
    EXPECT_EQ(b.text->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(b.text->transform().localScale(), glm::vec3(2.0f));
    // After two frames the panel is on but its fade is still under way; 0.7 is the final opacity.
    EXPECT_LT(b.panel->color().a, 0.7f);
    EXPECT_FLOAT_EQ(b.panel->color().r, 0.0f) << "the panel is black";
    // About 0.38 seconds in, both fades have finished: the panel at 0.7 and the picture fully
    // opaque.
    h.RunSeconds(0.35);
    EXPECT_NEAR(b.panel->color().a, 0.7f, 1e-4f);
    EXPECT_NEAR(b.noti->color().a, 1.0f, 1e-4f);
    h.RunSeconds(1.4);  // about 1.78 s in: still holding
    EXPECT_TRUE(b.panel->gameObject().activeSelf());
    EXPECT_NEAR(b.panel->color().a, 0.7f, 1e-4f);
    h.RunSeconds(0.4);  // past 2.1 s
    EXPECT_FALSE(b.panel->gameObject().activeSelf());
    // The picture is transparent again, so another showing can fade it in from the start.
    EXPECT_NEAR(b.noti->color().a, 0.0f, 1e-4f);
}

TEST(Banner, BonusFormAndTwoCallsInOneFrame) {
    TestHarness h;
    Banner b = MakeBanner(h.world());
    b.banner->AnimateBossFight(true);
    h.RunFrames(2);
    EXPECT_EQ(b.text->text(), "奖励关卡");

    Banner c = MakeBanner(h.world());
    c.banner->AnimateBossFight(false);
    c.banner->AnimateBossFight(false);  // a boss level loaded from a save asks twice
    // The second call must neither lengthen the showing nor cut it short: the banner is still
    // there at 2.0 seconds and gone by 2.2, as with a single call.
    h.RunSeconds(2.0);
    EXPECT_TRUE(c.panel->gameObject().activeSelf());
    h.RunSeconds(0.2);
    EXPECT_FALSE(c.panel->gameObject().activeSelf());
}

TEST(Banner, ProgressBarStartsEmpty) {
    TestHarness h;
    World& w = h.world();
    w.BeginBuild();
    Image* fill = GameObject::Create("Fill")->AddComponent<Image>();
    auto* bar = GameObject::Create("Bar")->AddComponent<ProgressbarController>();
    bar->imgFill = fill;
    w.EndBuild();
    // No frame has run, so the instance and the empty bar must be in place by the end of the
    // build.
    EXPECT_EQ(ProgressbarController::instance, bar);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f);
}

TEST(SelfEndingEffect, SwitchesOffAtTheFirstCheckAfterItsParticlesDie) {
    TestHarness h;
    World& w = h.world();
    w.BeginBuild();
    GameObject* parent = GameObject::Create("Pool");
    GameObject* fx = GameObject::Create("Effect", parent);
    auto* ps = fx->AddComponent<ParticleSystem>();
    // A single burst of five particles with a fixed life of 1.2 seconds. The checks come every 0.5
    // seconds, so the effect is found finished at 1.5 and not at 1.2.
    ps->duration = 0.05f;
    ps->rateOverTime = 0.0f;
    ps->bursts = {{0.0f, 5}};
    ps->startLifetime = {1.2f, 1.2f};
    auto* end = fx->AddComponent<ParticleUpgradeLevelManager>();
    end->OnlyDeactivate = true;
    // Both effects are built switched off, so the checks are timed from the SetActive calls below.
    fx->SetActive(false);
    GameObject* other = GameObject::Create("Destroyed", parent);
    auto* ps2 = other->AddComponent<ParticleSystem>();
    ps2->duration = 0.05f;
    ps2->rateOverTime = 0.0f;
    ps2->bursts = {{0.0f, 3}};
    // These particles are dead after 0.2 seconds, well before the first check at 0.5.
    ps2->startLifetime = {0.2f, 0.2f};
    other->AddComponent<ParticleUpgradeLevelManager>()->OnlyDeactivate = false;
    other->SetActive(false);
    w.EndBuild();

    // Moved away first, so that the zero position after activation shows a real reset.
    fx->transform().SetLocalPosition(glm::vec3(3, 4, 0));
    fx->SetActive(true);
    EXPECT_EQ(fx->transform().localPosition(), glm::vec3(0.0f)) << "activation puts it back on its parent";
    // Taken while the object still exists. The raw pointer must not be used once the object has
    // destroyed itself, whereas the handle can still be tested and then reads as false.
    Handle<GameObject> gone = other->handle();
    other->SetActive(true);
    h.RunSeconds(1.4);  // checks at 0.5 and 1.0: particles still alive
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_FALSE(gone) << "the destroying kind is gone after its first check";
    h.RunSeconds(0.2);  // the check at 1.5 s finds them dead
    EXPECT_FALSE(fx->activeSelf());
    // Activated again, it plays and ends again.
    fx->SetActive(true);
    // The timing starts afresh with the new activation: still on after 1.0 second, off after 1.6.
    h.RunSeconds(1.0);
    EXPECT_TRUE(fx->activeSelf());
    h.RunSeconds(0.6);
    EXPECT_FALSE(fx->activeSelf());
}

}  // namespace
