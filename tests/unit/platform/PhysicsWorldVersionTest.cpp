// The engine runs only with the Box2D it is written against.
#include <gtest/gtest.h>

#include "platform/physics/PhysicsWorld.h"

// Box2D 2.4.1's library reports itself as 2.4.0 (and 2.4.2's as 2.4.1).
TEST(PhysicsWorldVersion, OnlyBox2D241IsAccepted) {
    EXPECT_EQ(PhysicsWorld::Box2DVersionError(2, 4, 0), "");
    EXPECT_EQ(PhysicsWorld::LoadedBox2DVersionError(), "") << "the library this test runs with";
    struct Case {
        int major, minor, revision;
    };
    for (const Case& c : {Case{2, 4, 1}, Case{2, 4, 2}, Case{3, 0, 0}, Case{3, 1, 1}, Case{2, 3, 1}}) {
        const std::string error = PhysicsWorld::Box2DVersionError(c.major, c.minor, c.revision);
        EXPECT_NE(error.find("Box2D 2.4.1 is required"), std::string::npos) << error;
        EXPECT_NE(
            error.find(std::to_string(c.major) + "." + std::to_string(c.minor) + "." + std::to_string(c.revision)),
            std::string::npos)
            << error;
    }
}
