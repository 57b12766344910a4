#include <type_traits>

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "platform/object/Handle.h"

namespace {

// A callback holding a handle and one pointer still fits std::function's inline storage.
static_assert(std::is_trivially_copyable_v<Handle<GameObject>>);
// Eight bytes plus an 8-byte pointer make 16, the inline room in libstdc++'s std::function.
static_assert(sizeof(Handle<Component>) == 8);

class HandleTest : public EngineTest {};

TEST_F(HandleTest, AStaleHandleReadsNullFromTheEndOfTheFrameOfDestroy) {
    GameObject* o = GameObject::Create("o");
    Recorder* r = o->AddComponent<Recorder>(journal_, "r");
    Handle<GameObject> object = o;
    Handle<Recorder> component = r;

    Destroy(o);
    EXPECT_EQ(object.Get(), o) << "the object lives until the end of the frame";
    EXPECT_EQ(component.Get(), r);
    Frames();
    EXPECT_FALSE(object);
    EXPECT_EQ(component.Get(), nullptr) << "its components go with it";
    EXPECT_TRUE(object == Handle<GameObject>()) << "a stale handle equals an empty one";
}

TEST_F(HandleTest, AReusedSlotNeverResolvesForAnOldHandle) {
    GameObject* first = GameObject::Create("first");
    // Read now, because the object is freed before the comparison below.
    const std::uint32_t slot = first->handleIndex();
    Handle<GameObject> old = first;
    Destroy(first);
    Frames();

    GameObject* next = GameObject::Create("next");
    // Without a reused slot the checks below would prove nothing, hence ASSERT.
    ASSERT_EQ(next->handleIndex(), slot) << "the freed slot is the next one given out";
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_FALSE(old == next);
    EXPECT_EQ(Handle<GameObject>(next).Get(), next);
}

TEST_F(HandleTest, CopiesAndBaseTypedCopiesFollowTheSameObject) {
    GameObject* o = GameObject::Create("o");
    Recorder* r = o->AddComponent<Recorder>(journal_, "r");
    Handle<Recorder> original = r;
    Handle<Recorder> copy = original;
    Handle<Component> base = original;
    EXPECT_EQ(copy.Get(), r);
    EXPECT_EQ(base.Get(), static_cast<Component*>(r));
    EXPECT_TRUE(copy == original);

    copy.Reset();
    EXPECT_FALSE(copy);
    EXPECT_TRUE(original) << "resetting a copy leaves the others";

    // Only the component is destroyed here, and its base-typed handle must go stale along with the
    // exact one.
    Destroy(r);
    Frames();
    EXPECT_FALSE(original);
    EXPECT_FALSE(base);
    EXPECT_FALSE(Handle<GameObject>(nullptr));
}

}  // namespace
