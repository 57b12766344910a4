// The top bar: its pulses, the bonus label, the money booster's glow and where flying money lands.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "support/TestHarness.h"
#include "platform/ui/Text.h"
#include "platform/render/TextMesh.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIRect.h"
#include "platform/object/World.h"
#include "ui/CanvasTop.h"
#include "ui/CoinText.h"

namespace {

// A top bar with the fields its tests need, under a camera whose view gives round numbers. The
// pointers are borrowed from the world in h and are valid as long as the TopBar lives.
struct TopBar {
    TestHarness h;
    CanvasTop* top = nullptr;
    GameObject* stars = nullptr;
    Camera* camera = nullptr;

    TopBar() {
        World& w = h.world();
        w.BeginBuild();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        // With an orthographic size of 9 the view is 18 units high and its top lies at 3.5 + 9 =
        // 12.5. On a 1080-pixel-high screen that makes 60 pixels per unit, the scale behind the
        // position checks.
        cam->transform().SetPosition(glm::vec3(11.5f, 3.5f, -10.0f));
        camera = cam->AddComponent<Camera>();
        camera->SetOrthographicSize(9.0f);
        GameObject* bar = GameObject::Create("CanvasTop");
        bar->AddComponent<Canvas>();
        top = bar->AddComponent<CanvasTop>();
        // The anchor (0.5, 1) is the top centre, so positions are pixel offsets from there and a
        // negative y goes down.
        auto text = [&](const char* name, glm::vec2 anchor, glm::vec2 at) {
            Text* t = GameObject::Create(name, bar)->AddComponent<Text>();
            t->rect()->SetAnchor(anchor);
            t->rect()->SetAnchoredPosition(at);
            return t;
        };
        top->txtCurrentLevel = text("Level", {0.5f, 1.0f}, {0.0f, -55.0f});
        top->txtCoin = text("Coin", {0.5f, 1.0f}, {-500.0f, -55.0f});
        top->txtDiamond = text("Diamond", {0.5f, 1.0f}, {500.0f, -55.0f});
        // The diamond label and its icon rest at half scale, unlike the coin label, so a pulse
        // that returned to 1 would be noticed.
        top->txtDiamond->transform().SetLocalScale(glm::vec3(0.5f));
        top->txtTimeBonus = text("TimeBonus", {0.5f, 1.0f}, {0.0f, -145.0f});
        top->imgDiamond = GameObject::Create("ImgDiamond", bar)->AddComponent<Image>();
        top->imgDiamond->transform().SetLocalScale(glm::vec3(0.5f));
        stars = GameObject::Create("Stars", bar);
        // Starts hidden, so that the glow test sees the booster effect switch it on.
        stars->SetActive(false);
        top->particle_star = stars;
        w.EndBuild();
        h.RunFrame();
    }
    float Scale(const UIGraphic* g) const { return g->transform().localScale().x; }
};

}  // namespace

TEST(CanvasTop, OverlappingCoinPulsesEndAtRest) {
    TopBar b;
    b.top->AnimateTextCoin();
    b.h.RunFrames(3);  // 0.05 s: at the peak
    EXPECT_NEAR(b.Scale(b.top->txtCoin), 1.2f, 0.02f);
    // The second pulse starts at the peak and the third in mid-pulse. If a pulse took the current
    // scale as its resting scale, the label would end above 1.
    b.top->AnimateTextCoin();
    b.h.RunFrames(2);
    b.top->AnimateTextCoin();
    b.h.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(b.Scale(b.top->txtCoin), 1.0f);
    EXPECT_FALSE(Tweens::IsTweening(&b.top->txtCoin->gameObject()));
}

TEST(CanvasTop, TheDiamondPulseRestsAtHalfScale) {
    TopBar b;
    b.top->AnimateTextDiamond();
    b.h.RunFrames(3);
    // The peak is one and a half times the resting scale: 0.5 x 1.5 = 0.75. One call has to move
    // both the label and the icon.
    EXPECT_NEAR(b.Scale(b.top->txtDiamond), 0.75f, 0.02f);
    EXPECT_NEAR(b.Scale(b.top->imgDiamond), 0.75f, 0.02f);
    b.h.RunSeconds(0.2);
    EXPECT_FLOAT_EQ(b.Scale(b.top->txtDiamond), 0.5f);
    EXPECT_FLOAT_EQ(b.Scale(b.top->imgDiamond), 0.5f);
}

TEST(CanvasTop, HidingTheBonusLabelStopsItsAnimationFirst) {
    TopBar b;
    EXPECT_FALSE(b.top->txtTimeBonus->gameObject().activeSelf()) << "hidden before the first frame";
    b.top->ShowTextBonus();
    b.top->SetTextTimeBonus("00:12s");
    EXPECT_TRUE(b.top->txtTimeBonus->gameObject().activeSelf());
    EXPECT_EQ(b.top->txtTimeBonus->text(), "00:12s");
    // This tween outlasts the 0.2 s run below, so it is still active when the label is hidden and
    // hiding has to cancel it.
    Tweens::Scale(b.top->txtTimeBonus->gameObject(), 2.0f, 1.0f);
    b.h.RunSeconds(0.2);
    b.top->HideTextBonus();
    EXPECT_FALSE(Tweens::IsTweening(&b.top->txtTimeBonus->gameObject()));
    EXPECT_FALSE(b.top->txtTimeBonus->gameObject().activeSelf());
}

TEST(CanvasTop, TheMoneyBoosterGlow) {
    TopBar b;
    b.top->ShowMoneyBoosterEffect();
    EXPECT_TRUE(b.stars->activeSelf());
    EXPECT_EQ(b.top->txtCoin->color(), Color(1.0f, 1.0f, 0.0f, 1.0f));
    // Hiding must undo both parts of the effect: the stars go off and the label returns from
    // yellow to white.
    b.top->HideMoneyBoosterEffect();
    EXPECT_FALSE(b.stars->activeSelf());
    EXPECT_EQ(b.top->txtCoin->color(), Color(1.0f, 1.0f, 1.0f, 1.0f));
}

TEST(CanvasTop, FlyingMoneyLandsOnTheLabelsWorldPositions) {
    TopBar b;
    const glm::vec3 coin = b.top->GetTextCoinPos();
    const glm::vec3 diamond = b.top->GetTextDiamondPos();
    // 55 px under the top of a 1080-high view of 18 units: 0.92 units under its top (12.5).
    EXPECT_NEAR(diamond.y, 12.5f - 55.0f / 60.0f, 0.02f);
    EXPECT_NEAR(coin.y, diamond.y, 1e-3f);
    // Measured from the camera's x of 11.5, the 500-pixel offset becomes 500 / 60 = 8.33 units, to
    // the right for the diamond and to the left for the coin.
    EXPECT_NEAR(diamond.x - 11.5f, 500.0f / 60.0f, 0.02f);
    EXPECT_NEAR(coin.x - 11.5f, -500.0f / 60.0f, 0.02f);
    // The labels ride with the camera.
    b.camera->transform().SetPosition(glm::vec3(31.5f, 3.5f, -10.0f));
    // The camera moved from 11.5 to 31.5 and no frame has run since, so the position has to be
    // worked out at the call and not kept from an earlier frame.
    EXPECT_NEAR(b.top->GetTextDiamondPos().x, diamond.x + 20.0f, 0.02f);
}

TEST(CoinText, SetsTextAndCharacterSize) {
    TestHarness h;
    h.world().BeginBuild();
    GameObject* o = GameObject::Create("CoinText");
    auto* mesh = o->AddComponent<TextMesh>();
    auto* label = o->AddComponent<CoinText>();
    // The label works on the mesh it is given here, so the field must be set before SetText or
    // SetSize is called.
    label->textCoin = mesh;
    h.world().EndBuild();
    label->SetText("-120");
    label->SetSize(0.03f);
    EXPECT_EQ(mesh->text(), "-120");
    EXPECT_FLOAT_EQ(mesh->characterSize(), 0.03f);
    const float damage = mesh->LineHeight();
    label->SetSize(0.06f);
    // Line height is proportional to character size: going from 0.03 to 0.06 doubles it.
    EXPECT_NEAR(mesh->LineHeight(), 2.0f * damage, 1e-4f);
    EXPECT_GT(damage, 0.3f) << "a damage number is readable next to a block";
}
