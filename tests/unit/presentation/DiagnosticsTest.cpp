// The geometry helpers of the developer controls.
#include <gtest/gtest.h>

#include "platform/object/GameObject.h"
#include "support/LogCapture.h"
#include "support/TestHarness.h"
#include "platform/object/Transform.h"
#include "platform/ui/UIRect.h"
#include "presentation/TutorialBallistics.h"
#include "presentation/UISizeCalculator.h"

// A panel at (100, 50) of size 40 x 20 per pivot: the corners follow the pivot's rule per axis
// (0: from the position on, 0.5: around it, anything else: up to it).
TEST(UISizeCalculator, CornersFollowThePivotPerAxis) {
    TestHarness h(TestHarness::Options{});
    struct Case {
        glm::vec2 pivot, lowerLeft, upperRight;
    };
    const Case cases[] = {
        {{0.0f, 0.0f}, {100.0f, 50.0f}, {140.0f, 70.0f}},
        {{0.5f, 0.5f}, {80.0f, 40.0f}, {120.0f, 60.0f}},
        {{1.0f, 1.0f}, {60.0f, 30.0f}, {100.0f, 50.0f}},
        {{0.0f, 0.25f}, {100.0f, 30.0f}, {140.0f, 50.0f}},
    };
    LogCapture log;
    for (const Case& c : cases) {
        UIRect* rect = GameObject::Create("Panel")->AddComponent<UIRect>();
        rect->SetPivot(c.pivot);
        rect->SetSizeDelta({40.0f, 20.0f});
        rect->transform().SetLocalPosition(glm::vec3(100.0f, 50.0f, 0.0f));
        const std::vector<glm::vec2> corners = UISizeCalculator::GetSize(*rect);
        ASSERT_EQ(corners.size(), 2u);
        EXPECT_EQ(corners[0], c.lowerLeft) << "pivot " << c.pivot.x << ", " << c.pivot.y;
        EXPECT_EQ(corners[1], c.upperRight) << "pivot " << c.pivot.x << ", " << c.pivot.y;
        // "Outside" is true, inside false.
        EXPECT_FALSE(UISizeCalculator::IsClickOnUI(*rect, (c.lowerLeft + c.upperRight) / 2.0f));
        EXPECT_TRUE(UISizeCalculator::IsClickOnUI(*rect, c.upperRight + glm::vec2(1.0f, 0.0f)));
        EXPECT_TRUE(UISizeCalculator::IsClickOnUI(*rect, c.lowerLeft - glm::vec2(0.0f, 1.0f)));
    }
}

TEST(TutorialBallistics, TwoArcsWhereTheTargetIsInReachNoneBeyond) {
    float high = 0.0f, low = 0.0f;
    // At the longest reach on flat ground (v² / g) both arcs meet at 45 degrees.
    const float v = 20.0f;
    ASSERT_TRUE(TutorialBallistics::Angles(v * v / 9.81f, 0.0f, v, &high, &low));
    EXPECT_NEAR(high, 45.0f, 0.05f);
    EXPECT_NEAR(low, 45.0f, 0.05f);
    ASSERT_TRUE(TutorialBallistics::Angles(10.0f, 0.0f, v, &high, &low));
    EXPECT_GT(high, 80.0f);
    EXPECT_LT(low, 10.0f);
    EXPECT_FALSE(TutorialBallistics::Angles(v * v / 9.81f + 1.0f, 0.0f, v, &high, &low));
}
