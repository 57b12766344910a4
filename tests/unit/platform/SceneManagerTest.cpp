// Named scenes: boot, switch at the end of the frame, asynchronous loading.
#include "EngineTestSupport.h"
#include "platform/object/SceneManager.h"

namespace {

class Scenes : public EngineTest {
protected:
    Scenes() {
        // The scene builders capture this to reach the fixture's journal, so they may run only
        // while the fixture is alive. Each test registers both names anew.
        SceneManager::Register("TestA", [this] {
            GameObject* a = GameObject::Create("a");
            a->AddComponent<Recorder>(journal_, "a")->QuietFrames();
            GameObject::Create("a-child", a);
        });
        SceneManager::Register(
            "TestB", [this] { GameObject::Create("b")->AddComponent<Recorder>(journal_, "b")->QuietFrames(); });
    }
};

TEST_F(Scenes, BootBuildsTheSceneAndBringsItToLife) {
    EXPECT_TRUE(engine().Boot("TestA"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TestA");
    EXPECT_NE(GameObject::Find("a-child"), nullptr);
    EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable"}));
    // A name that was not registered makes Boot return false.
    EXPECT_FALSE(engine().Boot("Nowhere"));
}

TEST_F(Scenes, LoadSceneSwitchesAtTheEndOfTheFrameAndKeepsPersistentObjects) {
    engine().Boot("TestA");
    GameObject* keep = GameObject::Create("keep");
    DontDestroyOnLoad(keep);
    Frames(1);
    // Empties the journal of what Boot wrote, so the next Take holds the scene switch alone.
    Take();
    EXPECT_TRUE(SceneManager::LoadScene("TestB"));
    EXPECT_NE(GameObject::Find("a"), nullptr);
    Frames(1);
    // The old scene is torn down completely before the new one is built. At no time do components
    // of both scenes wake side by side.
    EXPECT_EQ(Take(), (Journal{"a.OnDisable", "a.OnDestroy", "b.Awake", "b.OnEnable"}));
    EXPECT_EQ(GameObject::Find("a"), nullptr);
    EXPECT_NE(GameObject::Find("keep"), nullptr);
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
}

TEST_F(Scenes, AsyncLoadReportsNinetyPercentThenActivatesWhenAllowed) {
    engine().Boot("TestA");
    auto op = SceneManager::LoadSceneAsync("TestB");
    ASSERT_TRUE(op);
    op->SetAllowSceneActivation(false);
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    Frames(1);
    // Loading is finished at 0.9. The last tenth stands for the activation, so the value stays
    // there for as long as activation is held back.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    Frames(3);
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(GameObject::Find("a"), nullptr);
    op->SetAllowSceneActivation(true);
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(GameObject::Find("a"), nullptr);
    EXPECT_NE(GameObject::Find("b"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TestB");
}

TEST_F(Scenes, AsyncLoadWaitsForThePreparationOfTheScene) {
    int started = 0;
    float share = 0.0f;
    // The first function is called once, when the load is requested; the second is asked for the
    // finished share as frames run. Both refer to locals of this test.
    SceneManager::SetPreparation("TestPrepared", {[&] { ++started; }, [&] { return share; }});
    SceneManager::Register("TestPrepared", [] { GameObject::Create("prepared"); });
    engine().Boot("TestA");
    auto op = SceneManager::LoadSceneAsync("TestPrepared");
    EXPECT_EQ(started, 1);
    Frames(1);
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    share = 0.5f;
    Frames(1);
    // The share is scaled to the loading part of the progress: 0.5 * 0.9 = 0.45.
    EXPECT_FLOAT_EQ(op->progress(), 0.45f);
    EXPECT_FALSE(op->isDone()) << "allowed, but the preparation is not done";
    EXPECT_EQ(GameObject::Find("prepared"), nullptr);
    share = 1.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    // The frame that sees the full share only brings progress to 0.9; the switch follows one frame
    // later.
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(GameObject::Find("prepared"), nullptr);
    // Replaces the functions before the locals they refer to go out of scope.
    SceneManager::SetPreparation("TestPrepared", {});
}

}  // namespace
