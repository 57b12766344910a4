// The debug-only contract check, built here as a debug build would build it.
#undef NDEBUG
#include "platform/frame/Assert.h"

#include <gtest/gtest.h>

#include "EngineTestSupport.h"

namespace {

TEST(AssertDeathTest, ABrokenContractNamesItselfAndStops) {
    EXPECT_DEATH(IB_ASSERT(1 + 1 == 3, "arithmetic holds"), "Assertion failed: arithmetic holds \\(1 \\+ 1 == 3\\)");
    int evaluated = 0;
    IB_ASSERT(++evaluated == 1, "a kept contract passes");
    EXPECT_EQ(evaluated, 1);
}

// Stepping the engine from inside its own frame would walk the phase lists while they change.
class StepsTheEngine : public Component {
public:
    void Update() override { gameObject().world().engine().Step(HeadlessRunner::kFrameTime); }
};

TEST(AssertDeathTest, TheEngineRefusesANestedStep) {
    if (!AssertionsEnabled()) GTEST_SKIP() << "the engine was built without its debug checks";
    EXPECT_DEATH(
        {
            Engine engine;
            GameObject::Create("nested")->AddComponent<StepsTheEngine>();
            engine.Step(HeadlessRunner::kFrameTime);
        },
        "Engine::Step called from inside a frame");
}

}  // namespace
