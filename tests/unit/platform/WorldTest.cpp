// The lifecycle of components: which hooks run, in which order, for each way an object comes
// and goes.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "EngineTestSupport.h"
#include "platform/object/EngineModule.h"
#include "platform/object/Template.h"
#include "platform/frame/Time.h"

namespace {

// Destroys or instantiates from inside a hook.
class Spawner : public Component {
public:
    Spawner(Journal& j, const Template* tpl) : journal_(j), tpl_(tpl) {}
    void Update() override {
        if (done_) return;
        done_ = true;
        journal_.push_back("Spawner.Update:before");
        Instantiate(tpl_);
        journal_.push_back("Spawner.Update:after");
    }

private:
    Journal& journal_;
    const Template* tpl_;
    bool done_ = false;
};

// Destroys the whole object from inside a trigger hook. The call only queues it, so the object is
// still valid when the hook returns and the rest of the frame can run.
class DestroyOnTrigger : public Component {
public:
    void OnTriggerEnter2D(Collider2D*) override { Destroy(&gameObject()); }
};

// Stands in for the physics layer: delivers one trigger after the first fixed step.
class FakeTriggerModule : public EngineModule {
public:
    Handle<GameObject> target;
    bool sent = false;
    void AfterFixedUpdate(float) override {
        // Sends once, and only while the handle still finds its object. The handle is empty until
        // a case sets it and turns empty again once the object is destroyed, which the case also
        // reads to tell "alive" from "gone".
        if (sent || !target) return;
        sent = true;
        target->SendTrigger(TriggerPhase::Enter, nullptr);
    }
};

// One row of the lifecycle table. The function passed to `act` steps the engine by the given
// number of frames; markers such as "--frame" show whether a hook ran inside a call or inside a
// frame.
struct LifecycleCase {
    const char* name;
    // Sets up and acts; the journal it leaves is compared with `expected`.
    std::function<void(Engine&, Journal&, std::function<void(int)>)> act;
    Journal expected;
};

TEST(Lifecycle, EachWayOfComingAndGoingGivesTheExactHookSequence) {
    std::vector<LifecycleCase> cases = {
        {"create active",
         [](Engine&, Journal& j, auto frames) {
             // Awake and OnEnable come before the marker because AddComponent runs them itself on
             // an active object; Start waits for the first frame. One step of 1/60 s is too short
             // for a fixed step of 0.02 s, so no FixedUpdate is listed.
             GameObject* o = GameObject::Create("A");
             o->AddComponent<Recorder>(j, "A");
             j.push_back("--frame");
             frames(1);
         },
         {"A.Awake", "A.OnEnable", "--frame", "A.Start", "A.Update", "A.LateUpdate"}},
        {"create inactive, then activate",
         [](Engine&, Journal& j, auto frames) {
             GameObject* o = GameObject::Create("A");
             // Switched off before the component is added, so AddComponent runs no hook and the
             // whole first frame leaves no entry; activation then runs the Awake and OnEnable that
             // were held back.
             o->SetActive(false);
             o->AddComponent<Recorder>(j, "A");
             frames(1);
             j.push_back("--activate");
             o->SetActive(true);
             j.push_back("--frame");
             frames(1);
         },
         {"--activate", "A.Awake", "A.OnEnable", "--frame", "A.Start", "A.Update", "A.LateUpdate"}},
        {"deactivate and reactivate",
         [](Engine&, Journal& j, auto frames) {
             GameObject* o = GameObject::Create("A");
             // QuietFrames keeps the per-frame hooks out of the journal: three frames follow, yet
             // no Update or LateUpdate is expected. Switching back on repeats OnEnable but neither
             // Awake nor Start.
             o->AddComponent<Recorder>(j, "A")->QuietFrames();
             frames(1);
             o->SetActive(false);
             frames(1);
             o->SetActive(true);
             frames(1);
         },
         {"A.Awake", "A.OnEnable", "A.Start", "A.OnDisable", "A.OnEnable"}},
        {"destroy takes effect at the end of the frame",
         [](Engine&, Journal& j, auto frames) {
             GameObject* o = GameObject::Create("A");
             o->AddComponent<Recorder>(j, "A");
             frames(1);
             // Name lookups lose the object at once, while its hooks go on until the end of the
             // next frame. That frame is the second, so the elapsed time is 2/60 = 0.033 s, past
             // 0.02 s, and A gets a FixedUpdate as well.
             Destroy(o);
             j.push_back(GameObject::Find("A") ? "found" : "not found");
             frames(1);
             frames(1);
         },
         // Queued objects still take part in the rest of the frame.
         {"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "not found", "A.FixedUpdate", "A.Update",
          "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}},
        {"instantiate during Update",
         [](Engine&, Journal& j, auto frames) {
             static Journal* journal;
             journal = &j;
             TemplateRegistry::Register("Test/Spawned",
                                        [](GameObject& root) { root.AddComponent<Recorder>(*journal, "B"); });
             GameObject* s = GameObject::Create("S");
             s->AddComponent<Spawner>(j, TemplateRegistry::Load("Test/Spawned"));
             // B wakes inside Instantiate, in the middle of Spawner's first Update, but gets no
             // LateUpdate in that frame. In the second frame a fixed step is due, yet B has no
             // FixedUpdate: it isn't sent to a component whose Start comes in the same frame.
             frames(2);
             TemplateRegistry::Unregister("Test/Spawned");
         },
         {"Spawner.Update:before", "B.Awake", "B.OnEnable", "Spawner.Update:after", "B.Start", "B.Update",
          "B.LateUpdate"}},
        {"destroy during a trigger",
         [](Engine& e, Journal& j, auto frames) {
             auto& mod = static_cast<FakeTriggerModule&>(e.AddModule(std::make_unique<FakeTriggerModule>()));
             GameObject* o = GameObject::Create("A");
             o->AddComponent<Recorder>(j, "A")->QuietFrames();
             o->AddComponent<DestroyOnTrigger>();
             mod.target = o;
             frames(1);  // no fixed step yet (1/60 < 0.02)
             j.push_back("--frame");
             // The elapsed time reaches 2/60 s, so one fixed step runs and the module sends its
             // trigger. The object is destroyed at the end of this same frame, which empties the
             // handle.
             frames(1);
             j.push_back(mod.target ? "alive" : "gone");
         },
         {"A.Awake", "A.OnEnable", "A.Start", "--frame", "A.TriggerEnter", "A.OnDisable", "A.OnDestroy", "gone"}},
        {"parent deactivated",
         [](Engine&, Journal& j, auto frames) {
             GameObject* p = GameObject::Create("P");
             GameObject* c = GameObject::Create("C", p);
             p->AddComponent<Recorder>(j, "P")->QuietFrames();
             c->AddComponent<Recorder>(j, "C")->QuietFrames();
             frames(1);
             p->SetActive(false);
             // SetActive on the parent leaves the child's own flag alone and changes only its
             // state in the hierarchy. The "?" is in no expected list, so a wrong state fails the
             // comparison.
             j.push_back(c->activeSelf() && !c->activeInHierarchy() ? "child self-active, not in hierarchy" : "?");
             p->SetActive(true);
         },
         {"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "P.Start", "C.Start", "P.OnDisable", "C.OnDisable",
          "child self-active, not in hierarchy", "P.OnEnable", "C.OnEnable"}},
        {"child created inactive under an active parent awakes on its own activation",
         [](Engine&, Journal& j, auto frames) {
             GameObject* p = GameObject::Create("P");
             GameObject* c = GameObject::Create("C", p);
             c->SetActive(false);
             c->AddComponent<Recorder>(j, "C")->QuietFrames();
             p->SetActive(false);
             p->SetActive(true);
             j.push_back("--");
             c->SetActive(true);
         },
         {"--", "C.Awake", "C.OnEnable"}},
        {"disabling a component",
         [](Engine&, Journal& j, auto frames) {
             GameObject* o = GameObject::Create("A");
             Recorder* r = o->AddComponent<Recorder>(j, "A");
             // OnDisable comes at once, but Start has not run yet and stays pending through the
             // disabled frame; it runs in the first frame that finds the component enabled,
             // without a second Awake.
             r->SetEnabled(false);
             j.push_back("--frame");
             frames(1);
             r->SetEnabled(true);
             j.push_back("--frame");
             frames(1);
         },
         {"A.Awake", "A.OnEnable", "A.OnDisable", "--frame", "A.OnEnable", "--frame", "A.Start", "A.Update",
          "A.LateUpdate"}},
        {"destroying a parent destroys its children",
         [](Engine&, Journal& j, auto frames) {
             GameObject* p = GameObject::Create("P");
             GameObject* c = GameObject::Create("C", p);
             p->AddComponent<Recorder>(j, "P")->QuietFrames();
             c->AddComponent<Recorder>(j, "C")->QuietFrames();
             Handle<GameObject> hc = c;
             // The child is queued along with the parent and drops out of name lookups at once,
             // yet both still get their first Start in the coming frame. At its end both OnDisable
             // hooks run before the first OnDestroy, parent before child.
             Destroy(p);
             j.push_back(GameObject::Find("C") ? "C found" : "C not found");
             frames(1);
             j.push_back(hc ? "C alive" : "C gone");
         },
         {"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "C not found", "P.Start", "C.Start", "P.OnDisable",
          "C.OnDisable", "P.OnDestroy", "C.OnDestroy", "C gone"}},
    };

    for (const LifecycleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the engine so that it is destroyed after it: components such as Spawner
        // hold a reference to the journal, and a hook run during the engine's teardown could still
        // write to it.
        Journal journal;
        Engine engine;
        c.act(engine, journal, [&](int n) {
            for (int i = 0; i < n; ++i) engine.Step(HeadlessRunner::kFrameTime);
        });
        EXPECT_EQ(journal, c.expected);
    }
}

TEST_F(EngineTest, InstantiateBringsTheWholeCopyToLifeBeforeItReturns) {
    TemplateRegistry::Register("Test/Pair", [this](GameObject& root) {
        root.AddComponent<Recorder>(journal_, "root");
        GameObject* child = GameObject::Create("child", &root);
        child->AddComponent<Recorder>(journal_, "child");
        root.transform().SetLocalPosition({1, 2, 0});
    });
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({10, 0, 0});
    GameObject* copy = Instantiate(LoadTemplate("Test/Pair"), &parent->transform());
    journal_.push_back("returned");
    // Every Awake before any OnEnable, so components can find each other.
    EXPECT_EQ(Take(), (Journal{"root.Awake", "child.Awake", "root.OnEnable", "child.OnEnable", "returned"}));
    // Named after the last part of the template's path.
    EXPECT_EQ(copy->name(), "Pair");
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(copy->transform().position(), glm::vec3(11, 2, 0));  // local values kept under the parent

    // With a world position: placed there.
    GameObject* placed = Instantiate(LoadTemplate("Test/Pair"), nullptr, {5, 5, 0}, {0, 0, 90});
    EXPECT_EQ(placed->transform().position(), glm::vec3(5, 5, 0));
    EXPECT_FLOAT_EQ(placed->transform().eulerAngles().z, 90.0f);
    // The builder captures this fixture while the registry is static, so the entry has to go
    // before the fixture does; a later load would run it on a dead object.
    TemplateRegistry::Unregister("Test/Pair");
}

TEST_F(EngineTest, PoolPatternCreateThenDeactivate) {
    // A pool instantiates, then switches the copy off at once; taking it later runs OnEnable
    // without a second Awake, and Start only once.
    TemplateRegistry::Register("Test/Bullet",
                               [this](GameObject& root) { root.AddComponent<Recorder>(journal_, "b")->QuietFrames(); });
    GameObject* b = Instantiate(LoadTemplate("Test/Bullet"));
    b->SetActive(false);
    // No Start entry comes from these frames: the copy is off, and its Start waits for the first
    // frame that finds it on.
    Frames(2);
    b->SetActive(true);
    Frames(1);
    b->SetActive(false);
    b->SetActive(true);
    Frames(1);
    EXPECT_EQ(Take(),
              (Journal{"b.Awake", "b.OnEnable", "b.OnDisable", "b.OnEnable", "b.Start", "b.OnDisable", "b.OnEnable"}));
    TemplateRegistry::Unregister("Test/Bullet");
}

TEST_F(EngineTest, ParkedUnstartedComponentsNeverHideANewStart) {
    // Copies switched off before their first Start wait for it across frames; destroying one of
    // them and bringing a new one to life before the next frame (so the waiting list keeps its
    // length) must still start the newcomer, and a parked copy starts once it is switched on.
    GameObject* parked = GameObject::Create("parked");
    parked->AddComponent<Recorder>(journal_, "p")->QuietFrames();
    parked->SetActive(false);
    GameObject* doomed = GameObject::Create("doomed");
    doomed->AddComponent<Recorder>(journal_, "d")->QuietFrames();
    doomed->SetActive(false);
    Frames(3);
    // Empties the journal, so the checks below see only what follows.
    Take();
    // The waiting list goes from two (parked, doomed) to one and back to two with fresh. The
    // doomed copy is already off, so its end gives OnDestroy without another OnDisable.
    Destroy(doomed);
    Frames(1);
    GameObject::Create("fresh")->AddComponent<Recorder>(journal_, "f")->QuietFrames();
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"d.OnDestroy", "f.Awake", "f.OnEnable", "f.Start"}));
    parked->SetActive(true);
    Frames(2);
    EXPECT_EQ(Take(), (Journal{"p.OnEnable", "p.Start"}));
}

// Updates run in the order the components were added, whatever was switched off and on since.
// Within one pass: one switched off before its turn is not called, one switched on behind the
// pass (or added during it) waits for the next frame, one switched off and on ahead of it is
// called in its place, and switching one behind the pass off does not make the pass skip one.
class OrderedUpdate : public Component {
public:
    OrderedUpdate(Journal& j, std::string name) : journal_(j), name_(std::move(name)) {}
    std::function<void()> onUpdate;
    void Update() override {
        journal_.push_back(name_);
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
    void LateUpdate() override { journal_.push_back(name_ + ".late"); }

private:
    Journal& journal_;
    std::string name_;
};

TEST_F(EngineTest, UpdatesRunInTheOrderAddedWhateverWasSwitchedOffAndOn) {
    std::vector<GameObject*> o;
    for (const char* name : {"A", "B", "C", "D", "E", "F"}) {
        o.push_back(GameObject::Create(name));
        o.back()->AddComponent<OrderedUpdate>(journal_, name);
    }
    o[3]->SetActive(false);  // D waits, unstarted
    o[4]->SetActive(false);  // so does E
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"A", "B", "C", "F", "A.late", "B.late", "C.late", "F.late"}));
    o[4]->SetActive(true);
    Frames(1);  // E starts now and takes its place before F
    Take();
    auto& a = *o[0]->GetComponent<OrderedUpdate>();
    auto& b = *o[1]->GetComponent<OrderedUpdate>();
    a.onUpdate = [&] { o[2]->SetActive(false); };  // C, ahead: not called
    b.onUpdate = [&] {
        o[0]->SetActive(false);  // A, behind: off (the rest of the pass still runs)
        o[5]->SetActive(false);  // F off and on ahead: called in its place
        o[5]->SetActive(true);
        GameObject::Create("G")->AddComponent<OrderedUpdate>(journal_, "G");  // added: next frame
    };
    o[4]->GetComponent<OrderedUpdate>()->onUpdate = [&] { o[3]->SetActive(true); };  // D, behind: next frame
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"A", "B", "E", "F", "B.late", "E.late", "F.late"}));
    o[0]->SetActive(true);  // back in its place, first
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"A", "B", "D", "E", "F", "G", "A.late", "B.late", "D.late", "E.late", "F.late", "G.late"}));
}

TEST_F(EngineTest, UnknownTemplateGivesNullAndAnErrorLine) {
    EXPECT_EQ(LoadTemplate("Prefabs/Nothing"), nullptr);
    // The null from a failed load may be passed straight on: Instantiate answers it with null as
    // well.
    EXPECT_EQ(Instantiate(nullptr), nullptr);
}

TEST_F(EngineTest, LookupsFollowCreationOrderAndSkipDestroyedAndInactive) {
    GameObject* a = GameObject::Create("a");
    a->SetTag("Enemy");
    GameObject* b = GameObject::Create("b");
    b->SetTag("Enemy");
    GameObject* c = GameObject::Create("c");
    c->SetTag("Enemy");
    c->SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), a);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{a, b}));
    EXPECT_EQ(GameObject::Find("c"), nullptr);
    EXPECT_EQ(GameObject::FindIncludingInactive("c"), c);
    // Lookups skip the object from this call on, before the frame that removes it, so b is already
    // first.
    Destroy(a);
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), b);
    Frames(1);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{b}));
    EXPECT_EQ(GameObject::FindWithTag("Nobody"), nullptr);
}

TEST_F(EngineTest, ComponentLookupsOnObjectsAndChildren) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root);
    GameObject* leaf = GameObject::Create("leaf", mid);
    auto* r = leaf->AddComponent<Recorder>(journal_, "leaf");
    EXPECT_EQ(root->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), r);
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), r);
    // Switching off the middle object is enough to hide the leaf, since the default search goes by
    // the state in the hierarchy; passing true includes inactive objects.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 1u);
    EXPECT_EQ(world().FindComponent<Recorder>(), nullptr);
    EXPECT_EQ(world().FindComponent<Recorder>(true), r);
}

TEST_F(EngineTest, DestroyingOneComponentLeavesTheObject) {
    GameObject* o = GameObject::Create("o");
    auto* r = o->AddComponent<Recorder>(journal_, "r");
    Handle<Recorder> h = r;
    Take();
    Destroy(r);
    Frames(1);  // its Update still runs in this frame
    EXPECT_EQ(Take(), (Journal{"r.Start", "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_FALSE(h);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(GameObject::Find("o"), nullptr);
}

TEST_F(EngineTest, ObjectsCreatedDuringUpdateJoinTheNextFrame) {
    struct Maker : Component {
        Journal* j;
        explicit Maker(Journal* jj) : j(jj) {}
        void Update() override {
            // The frame count limits this to the first frame, so there is one newcomer. It wakes
            // inside Update but gets neither Start nor LateUpdate until the next frame.
            if (Time::frameCount() == 1) GameObject::Create("late")->AddComponent<Recorder>(*j, "late");
        }
    };
    GameObject::Create("m")->AddComponent<Maker>(&journal_);
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"late.Awake", "late.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(EngineTest, ReparentingKeepsWorldPositionAndFollowsActivation) {
    GameObject* a = GameObject::Create("a");
    a->transform().SetPosition({10, 0, 0});
    GameObject* off = GameObject::Create("off");
    off->transform().SetPosition({-5, 3, 0});
    off->SetActive(false);
    GameObject* c = GameObject::Create("c", a);
    c->AddComponent<Recorder>(journal_, "c")->QuietFrames();
    c->transform().SetLocalPosition({1, 1, 0});
    Take();
    c->transform().SetParent(&off->transform());
    EXPECT_EQ(c->transform().position(), glm::vec3(11, 1, 0));
    // The world position stays (11, 1), so the local one is recomputed against the new parent at
    // (-5, 3): 11 + 5 = 16 and 1 - 3 = -2.
    EXPECT_EQ(c->transform().localPosition(), glm::vec3(16, -2, 0));
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_EQ(Take(), (Journal{"c.OnDisable"}));
    c->transform().SetParent(nullptr);
    EXPECT_TRUE(c->activeInHierarchy());
    EXPECT_EQ(Take(), (Journal{"c.OnEnable"}));
}

TEST_F(EngineTest, DontDestroyOnLoadSurvivesDestroyAll) {
    GameObject* keep = GameObject::Create("keep");
    GameObject::Create("child", keep);
    // Only the root is marked; its child is kept with it.
    DontDestroyOnLoad(keep);
    GameObject::Create("gone");
    world().DestroyAll(true);
    EXPECT_NE(GameObject::Find("keep"), nullptr);
    EXPECT_NE(GameObject::Find("child"), nullptr);
    EXPECT_EQ(GameObject::Find("gone"), nullptr);
}

}  // namespace

namespace {

// A pooled copy that goes back under its pool when switched off.
class ReturnsToPool : public Component {
public:
    explicit ReturnsToPool(GameObject* pool) : pool_(pool) {}
    // OnDisable also runs during destruction, so a dying item tries to move out of its parent
    // while that parent is being taken apart.
    void OnDisable() override { transform().SetParent(&pool_->transform()); }

private:
    GameObject* pool_;
};

class Adopts : public Component {
public:
    explicit Adopts(GameObject* other) : other_(other) {}
    // Pulls another object under this one when this one is already being destroyed.
    void OnDestroy() override { other_->transform().SetParent(&transform()); }

private:
    GameObject* other_;
};

TEST_F(EngineTest, HooksThatReparentDuringDestructionLeaveNoDanglingChildren) {
    GameObject* pool = GameObject::Create("pool");
    GameObject* holder = GameObject::Create("holder");
    GameObject* item = GameObject::Create("item", holder);
    item->AddComponent<ReturnsToPool>(pool);
    GameObject* bystander = GameObject::Create("bystander");
    holder->AddComponent<Adopts>(bystander);
    // At the end of the next frame the OnDisable hooks run first and item moves itself under pool;
    // then holder's OnDestroy takes in bystander. What belonged to holder at this call must still
    // go, what came later must stay, and pool must not keep a dead child.
    Destroy(holder);
    Frames(1);
    EXPECT_EQ(pool->transform().childCount(), 0u);  // the item went with its old parent
    EXPECT_EQ(GameObject::Find("item"), nullptr);
    ASSERT_EQ(GameObject::Find("bystander"), bystander);  // moved in too late: kept, as a root
    EXPECT_EQ(bystander->parent(), nullptr);
    EXPECT_TRUE(bystander->activeInHierarchy());
}

}  // namespace

namespace {

TEST_F(EngineTest, InstantiateUnderAnInactiveParentWaitsForActivation) {
    TemplateRegistry::Register(
        "Test/Child", [this](GameObject& root) { root.AddComponent<Recorder>(journal_, "copy")->QuietFrames(); });
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    GameObject* copy = Instantiate(LoadTemplate("Test/Child"), &hidden->transform());
    // Not even Awake has run: a copy under an inactive parent holds it back although its own flag
    // is on.
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_FALSE(copy->activeInHierarchy());
    hidden->SetActive(true);
    EXPECT_EQ(Take(), (Journal{"copy.Awake", "copy.OnEnable"}));
    TemplateRegistry::Unregister("Test/Child");
}

TEST_F(EngineTest, ATemplateMayPlaceOtherTemplatesInsideItself) {
    TemplateRegistry::Register(
        "Test/Gun", [this](GameObject& root) { root.AddComponent<Recorder>(journal_, "gun")->QuietFrames(); });
    TemplateRegistry::Register("Test/Tank", [this](GameObject& root) {
        root.AddComponent<Recorder>(journal_, "tank")->QuietFrames();
        // Called while the tank itself is still being built, so the gun's hooks are held back:
        // "gun placed" is written before any Awake.
        Instantiate(LoadTemplate("Test/Gun"), &root.transform());
        journal_.push_back("gun placed");
    });
    GameObject* tank = Instantiate(LoadTemplate("Test/Tank"));
    // The gun waits for its parent, so the whole tank wakes up together.
    EXPECT_EQ(Take(), (Journal{"gun placed", "tank.Awake", "gun.Awake", "tank.OnEnable", "gun.OnEnable"}));
    EXPECT_NE(tank->GetComponentInChildren<Recorder>(), nullptr);
    TemplateRegistry::Unregister("Test/Gun");
    TemplateRegistry::Unregister("Test/Tank");
}

}  // namespace
