// Bodies moved by the game are swept over each step's move: fast shells against the game's block,
// the pair rule (Enter, Stay, Exit and their order) and what switching off in a handler stops.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

constexpr float kTopShellSpeed = 58.0f;
constexpr float kShellRadius = 0.14f;
// The game's block collider: a 2-unit cell, a little narrower than it.
constexpr glm::vec2 kBlock{1.8f, 1.98f};

// Writes every trigger event its object hears into a log shared by the scene, as
// "step self phase other".
class EventLog : public Component {
public:
    std::vector<std::string>* log = nullptr;
    const int* step = nullptr;
    bool offOnEnter = false;  // switches its own object off on its first Enter
    void OnTriggerEnter2D(Collider2D* other) override {
        Write("enter", other);
        if (offOnEnter) gameObject().SetActive(false);
    }
    void OnTriggerStay2D(Collider2D* other) override { Write("stay", other); }
    void OnTriggerExit2D(Collider2D* other) override { Write("exit", other); }

private:
    void Write(const char* phase, Collider2D* other) {
        log->push_back(std::to_string(*step) + " " + name() + " " + phase + " " + other->name());
    }
};

// Steps the physics as the engine does after each round of FixedUpdate, with the step length of
// the case, moving each shell by its speed first as the game's integrator does. A shell's first
// step places it (no sweep), as a shell fired in a frame joins where the next step's move put it.
class SweepTest : public ::testing::Test {
protected:
    SweepTest() : engine_(EngineConfig{}) {}

    struct Shell {
        GameObject* object;
        glm::vec2 velocity;
    };

    GameObject* Block(const std::string& name, glm::vec2 center, glm::vec2 size = kBlock) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(glm::vec3(center, 0));
        o->AddComponent<BoxCollider2D>()->SetSize(size);
        Listen(*o);
        return o;
    }
    GameObject* AddShell(const std::string& name, glm::vec2 at, glm::vec2 velocity) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(glm::vec3(at, 0));
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetGravityScale(0.0f);
        rb->SetMovedByGame(true);
        auto* c = o->AddComponent<CircleCollider2D>();
        c->SetRadius(kShellRadius);
        c->SetIsTrigger(true);
        Listen(*o);
        shells_.push_back(Shell{o, velocity});
        return o;
    }
    EventLog* Listen(GameObject& o) {
        auto* l = o.AddComponent<EventLog>();
        l->log = &log_;
        l->step = &step_;
        return l;
    }
    void Fly(float dt, int steps) {
        PhysicsModule* m = PhysicsModule::Current();
        for (int i = 0; i < steps; ++i) {
            ++step_;
            for (const Shell& s : shells_) {
                if (!s.object->activeSelf()) continue;
                const glm::vec3 p = s.object->transform().position();
                s.object->transform().SetPosition(p + glm::vec3(s.velocity * dt, 0.0f));
            }
            m->AfterFixedUpdate(dt);
        }
    }
    // The events in the log that name `who` as the side hearing them.
    std::vector<std::string> HeardBy(const std::string& who) const {
        std::vector<std::string> out;
        for (const auto& line : log_) {
            const size_t a = line.find(' ') + 1;
            if (line.compare(a, who.size() + 1, who + " ") == 0) out.push_back(line);
        }
        return out;
    }
    int Enters(const std::string& who) const {
        int n = 0;
        for (const auto& line : HeardBy(who)) n += line.find(" enter ") != std::string::npos;
        return n;
    }

    Engine engine_;
    std::vector<Shell> shells_;
    std::vector<std::string> log_;
    int step_ = 0;
};

struct Path {
    const char* name;
    glm::vec2 start;      // from the block's centre
    glm::vec2 direction;  // unit
    bool hits;
};

class TopSpeed : public SweepTest, public ::testing::WithParamInterface<float> {};

// A shell at the top speed moves 1.16 units a step at 0.02 s and 2.32 at 0.04 s: more than a
// corner it clips and, at the longer step, more than the block's width with the shell's. Each
// path is flown from eight starting points a step apart, so every phase of the step against the
// block is tried; every one of them hits (once), and the near miss never does.
TEST_P(TopSpeed, EveryPathThatTouchesTheBlockHitsItAtEveryPhaseOfTheStep) {
    const float dt = GetParam();
    const float half = kBlock.x / 2, top = kBlock.y / 2;
    const glm::vec2 diagonal = glm::normalize(glm::vec2(1.0f, -1.0f));
    // The corner (half, top) is passed at a distance d by the line through (half, top) + d·n,
    // n the diagonal's normal pointing away from the block.
    const glm::vec2 n = glm::normalize(glm::vec2(1.0f, 1.0f));
    auto pastCorner = [&](float d) { return glm::vec2(half, top) + d * n - 6.0f * diagonal; };
    const Path paths[] = {
        {"head-on", {-6.0f, 0.0f}, {1.0f, 0.0f}, true},
        {"along-the-top", {-6.0f, top + kShellRadius - 0.03f}, {1.0f, 0.0f}, true},
        {"clips-the-corner", pastCorner(kShellRadius - 0.03f), diagonal, true},
        {"misses-the-corner", pastCorner(kShellRadius + 0.02f), diagonal, false},
    };
    constexpr int kPhases = 8;
    int i = 0;
    for (const Path& p : paths) {
        for (int phase = 0; phase < kPhases; ++phase, ++i) {
            const glm::vec2 at(100.0f * static_cast<float>(i), 0.0f);  // a scene of its own
            const std::string id = std::string(p.name) + "/" + std::to_string(phase);
            Block("block " + id, at);
            const float shift = kTopShellSpeed * dt * static_cast<float>(phase) / kPhases;
            AddShell("shell " + id, at + p.start - shift * p.direction, kTopShellSpeed * p.direction);
        }
    }
    Fly(dt, static_cast<int>(std::ceil(0.5f / dt)));  // 29 units: well past the block
    i = 0;
    for (const Path& p : paths) {
        for (int phase = 0; phase < kPhases; ++phase, ++i) {
            const std::string id = std::string(p.name) + "/" + std::to_string(phase);
            EXPECT_EQ(Enters("shell " + id), p.hits ? 1 : 0) << id;
            EXPECT_EQ(Enters("block " + id), p.hits ? 1 : 0) << id;
        }
    }
    EXPECT_EQ(PhysicsModule::Find()->TouchingPairs(), 0) << "every hit has ended";
}

INSTANTIATE_TEST_SUITE_P(Steps, TopSpeed, ::testing::Values(0.02f, 0.04f), [](const auto& info) {
    return info.param == 0.02f ? std::string("fixed_step") : std::string("twice_the_step");
});

// Enter where the shell first touches, Stay for every later step it still touches at the end of,
// Exit in the step it stops touching, both sides, the block first; a block passed within one
// step gets its Enter and its Exit in that step.
TEST_F(SweepTest, EnterStayExitAndAPassWithinOneStep) {
    Block("Wide", {3.0f, 0.0f}, {2.0f, 1.0f});      // x from 2 to 4
    Block("Thin", {7.0f, 0.0f}, {0.1f, 1.0f});      // entered in one step, left in the next
    AddShell("Shell", {0.0f, 0.0f}, {50.0f, 0.0f});  // 1 unit a step, placed at x = 1 in step 1
    Fly(0.02f, 9);
    EXPECT_EQ(log_, (std::vector<std::string>{
                        "2 Wide enter Shell", "2 Shell enter Wide",  // reaches 2 − 0.14 in step 2
                        "3 Wide stay Shell", "3 Shell stay Wide",    //
                        "4 Wide stay Shell", "4 Shell stay Wide",    //
                        "5 Wide exit Shell", "5 Shell exit Wide",    // leaves 4 + 0.14 in step 5
                        "7 Thin enter Shell", "7 Shell enter Thin",  // from 6 to 7: touches it at the end
                        "8 Thin exit Shell", "8 Shell exit Thin",
                    }));
    log_.clear();
    AddShell("Fast", {2.5f, 3.0f}, {150.0f, 0.0f});  // 3 units a step: from 5.5 to 8.5 in step 11
    Block("Post", {7.0f, 3.0f}, {0.1f, 1.0f});
    Fly(0.02f, 2);
    EXPECT_EQ(log_, (std::vector<std::string>{"11 Post enter Fast", "11 Fast enter Post", "11 Post exit Fast",
                                              "11 Fast exit Post"}));
}

struct OrderCase {
    const char* name;
    float direction;  // +1: to the right
    std::vector<std::string> expected;
};

class ImpactOrder : public SweepTest, public ::testing::WithParamInterface<OrderCase> {};

// Two blocks passed in one step are heard in the order the shell reaches them, whichever joined
// the world first; two touched at the same moment, in the order of their ids.
TEST_P(ImpactOrder, BlocksPassedInOneStepByTheTimeTheShellReachesThem) {
    const float dir = GetParam().direction;
    Block("Right", {2.0f, 0.0f}, {0.1f, 1.0f});
    Block("Left", {1.0f, 0.0f}, {0.1f, 1.0f});
    AddShell("Shell", {1.5f - 7.5f * dir, 0.0f}, {250.0f * dir, 0.0f});  // 5 units a step: -1 to 4 in step 2
    Block("Lower", {0.0f, 9.85f}, {1.0f, 0.1f});
    Block("Upper", {0.0f, 10.15f}, {1.0f, 0.1f});
    AddShell("Still", {0.0f, 10.0f}, {0.0f, 0.0f});  // placed touching both
    Fly(0.02f, 2);
    EXPECT_EQ(HeardBy("Shell"), GetParam().expected);
    EXPECT_EQ(HeardBy("Still"), (std::vector<std::string>{"1 Still enter Lower", "1 Still enter Upper",
                                                          "2 Still stay Lower", "2 Still stay Upper"}));
}

INSTANTIATE_TEST_SUITE_P(
    Directions, ImpactOrder,
    ::testing::Values(OrderCase{"rightwards", 1.0f,
                                {"2 Shell enter Left", "2 Shell exit Left", "2 Shell enter Right",
                                 "2 Shell exit Right"}},
                      OrderCase{"leftwards", -1.0f,
                                {"2 Shell enter Right", "2 Shell exit Right", "2 Shell enter Left",
                                 "2 Shell exit Left"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A shell that switches itself off on its first Enter hears nothing more: not the Exit of that
// block, nor the second block it passed in the same step; the second block hears nothing at all.
TEST_F(SweepTest, AShellSwitchedOffByItsEnterHandlerGetsNothingMore) {
    Block("First", {1.0f, 0.0f}, {0.1f, 1.0f});
    Block("Second", {2.0f, 0.0f}, {0.1f, 1.0f});
    GameObject* shell = AddShell("Shell", {-6.0f, 0.0f}, {250.0f, 0.0f});  // -1 to 4 in step 2
    shell->GetComponent<EventLog>()->offOnEnter = true;
    Fly(0.02f, 3);
    EXPECT_EQ(log_, (std::vector<std::string>{"2 First enter Shell", "2 Shell enter First"}));
    EXPECT_FALSE(shell->activeSelf());
    EXPECT_EQ(PhysicsModule::Find()->TouchingPairs(), 0);

    // Switched on again elsewhere (as a pooled shell is fired again): its first step places it
    // there, it is not swept from where it was switched off, back across both blocks.
    log_.clear();
    shell->GetComponent<EventLog>()->offOnEnter = false;
    shell->transform().SetPosition({-6.0f, 0.0f, 0.0f});
    shell->SetActive(true);
    Fly(0.02f, 1);
    EXPECT_TRUE(log_.empty());
}

class Crowd : public SweepTest, public ::testing::WithParamInterface<int> {};

// A long floor that begins far behind the shell, a wall it reaches within the step, a block it
// does not reach and one behind it, and a block that game code moved into its way before the
// step: the same hits whether the sweep looks along the world's fixtures gathered for the step
// (few of them for the shells in flight) or asks Box2D's tree (a crowd of far-off ones).
TEST_P(Crowd, TheSweepFindsWhatItCrossesWhereverThatStandsAmongTheWorldsFixtures) {
    for (int i = 0; i < GetParam(); ++i) Block("Far" + std::to_string(i), {-100.0f + 3.0f * i, -100.0f});
    Block("Floor", {0.0f, -0.5f}, {200.0f, 1.0f});
    Block("Behind", {10.0f, 0.5f});
    Block("Wall", {50.8f, 3.0f}, {0.1f, 6.0f});
    Block("Beyond", {60.0f, 3.0f});
    GameObject* moved = Block("Moved", {-40.0f, 20.0f}, {0.1f, 1.0f});
    AddShell("Shell", {50.0f - 1.16f, 0.1f}, {kTopShellSpeed, 0.0f});  // 50 to 51.16 in step 2
    Fly(0.02f, 1);
    moved->transform().SetPosition({50.5f, 0.5f, 0.0f});
    Fly(0.02f, 1);
    EXPECT_EQ(HeardBy("Shell"), (std::vector<std::string>{"1 Shell enter Floor", "2 Shell enter Moved",
                                                          "2 Shell enter Wall", "2 Shell exit Moved",
                                                          "2 Shell exit Wall", "2 Shell stay Floor"}));
}

INSTANTIATE_TEST_SUITE_P(FarOffFixtures, Crowd, ::testing::Values(0, 40));

struct RuleCase {
    const char* name;
    bool shellIsTrigger;
    bool otherIsTrigger;
    RigidbodyType2D otherType;
    bool otherSimulated;
    bool layersMeet;
    bool hits;
};

class SweepRules : public SweepTest, public ::testing::WithParamInterface<RuleCase> {};

// A swept shell meets what a dynamic body in Box2D would: bodies of every type, by the layer
// matrix, one of the two a sensor, nothing switched off.
TEST_P(SweepRules, MeetsWhatATriggerContactWould) {
    const RuleCase& c = GetParam();
    GameObject* other = Block("Other", {0.0f, 0.0f}, {0.1f, 1.0f});
    other->SetLayer(3);
    other->GetComponent<BoxCollider2D>()->SetIsTrigger(c.otherIsTrigger);
    auto* rb = other->AddComponent<Rigidbody2D>();
    rb->SetBodyType(c.otherType);
    rb->SetGravityScale(0.0f);
    rb->SetSimulated(c.otherSimulated);
    GameObject* shell = AddShell("Shell", {-6.0f, 0.0f}, {200.0f, 0.0f});  // -2 to 2 in step 2
    shell->SetLayer(8);
    shell->GetComponent<CircleCollider2D>()->SetIsTrigger(c.shellIsTrigger);
    if (!c.layersMeet) Physics2D::IgnoreLayerCollision(3, 8);
    Fly(0.02f, 2);
    EXPECT_EQ(Enters("Shell"), c.hits ? 1 : 0);
    EXPECT_EQ(Enters("Other"), c.hits ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SweepRules,
    ::testing::Values(RuleCase{"static", true, false, RigidbodyType2D::Static, true, true, true},
                      RuleCase{"kinematic", true, false, RigidbodyType2D::Kinematic, true, true, true},
                      RuleCase{"dynamic", true, false, RigidbodyType2D::Dynamic, true, true, true},
                      RuleCase{"solid_shell_trigger_other", false, true, RigidbodyType2D::Static, true, true, true},
                      RuleCase{"both_solid", false, false, RigidbodyType2D::Static, true, true, false},
                      RuleCase{"layers_ignore", true, false, RigidbodyType2D::Static, true, false, false},
                      RuleCase{"not_simulated", true, false, RigidbodyType2D::Dynamic, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
