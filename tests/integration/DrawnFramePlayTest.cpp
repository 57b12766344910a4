// The software renderer keeps the frame from frame to frame and draws again only where
// something changed: in real play (drifting clouds over the sky and under the landscape, shells,
// sparks, block numbers, the top bar counting) every frame must have exactly the pixels of
// drawing everything again.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "MainGameOptions.h"
#include "flow/GameController.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/RendererModule.h"
#include "upgrades/ButtonUpgrade.h"
#include "upgrades/CanvasUpgrade.h"
#include "weapons/Gun.h"

namespace {

TEST(DrawnFramePlay, KeptFrameHasThePixelsOfDrawingEverythingAgain) {
    TestHarness h(MainGameOptions(3));
    h.RunSeconds(2.0);
    CanvasUpgrade::instance->buttonUpgradeReloadSpeed->upgradeData.level = 140;  // three shells a shot
    Gun::instance->reloadSpeed = 6.0;
    RendererModule* r = RendererModule::Current();
    std::vector<uint32_t> kept, fresh;
    int partly = 0;
    for (int frame = 0; frame < 150; ++frame) {
        h.RunFrame();
        if (frame == 10) GameController::instance->SetBackground((GameController::instance->currentBg + 1) % 3);
        ASSERT_TRUE(r->DrawFrame());  // opens the hidden screen the first time
        r->draw()->SetKeepUnchanged(true);
        int w = 0, hgt = 0;
        kept = r->ReadPixels(&w, &hgt);
        if (r->draw()->LastRedrawn() < 1.0) ++partly;
        r->draw()->SetKeepUnchanged(false);
        fresh = r->ReadPixels(nullptr, nullptr);
        ASSERT_FALSE(kept.empty());
        ASSERT_EQ(kept.size(), fresh.size());
        size_t differ = 0, first = kept.size();
        for (size_t i = 0; i < kept.size(); ++i) {
            if (kept[i] != fresh[i]) {
                if (first == kept.size()) first = i;
                ++differ;
            }
        }
        ASSERT_EQ(differ, 0u) << "frame " << frame << ": first at x " << first % static_cast<size_t>(w) << " y "
                              << first / static_cast<size_t>(w);
    }
    EXPECT_GE(partly, 100) << "most frames drew only the places that changed";
}

}  // namespace
