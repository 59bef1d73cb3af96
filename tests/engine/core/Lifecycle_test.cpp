/*
 * Drives small recording components through real engine frames and checks which hooks ran and in
 * what order. The recorders append "id.Hook" strings to one global list, which the fixture empties
 * before each test and which tests clear again to look at a single phase. Activation changes are
 * checked right after the call, while starting, updating and destroying need Frames to run. The
 * later tests cover changes made in the middle of an update pass, a throwing hook, cloning and
 * application pause.
 */
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

// Each hook writes its own entry, so a hook that runs twice, too early or not at all shows up as a
// difference in the whole list.
class Recorder : public ComponentT<Recorder> {
public:
    static constexpr std::string_view kTypeName = "Recorder";
    std::string id = "r";
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void FixedUpdate() override { g_calls.push_back(id + ".FixedUpdate"); }
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

// The batch ends as the function returns, after the id is set. With an active parent chain Awake
// and OnEnable are therefore already in g_calls when the caller gets the pointer; under an
// inactive parent neither has run.
Recorder* MakeRecorder(const std::string& name, Transform* parent = nullptr) {
    auto* go = GameObject::Create(name, parent);
    ActivationBatch batch;  // so the id is set before Awake
    auto* r = go->AddComponent<Recorder>();
    r->id = name;
    return r;
}

class LifecycleTest : public test::EngineTest {
protected:
    // g_calls is a global and keeps the entries of the test before, so it is emptied once the base
    // fixture has set up the engine.
    void SetUp() override {
        test::EngineTest::SetUp();
        g_calls.clear();
    }
};

TEST_F(LifecycleTest, HooksRunInEngineOrder) {
    MakeRecorder("a");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    g_calls.clear();
    Time::fixedDeltaTime = 1.0f / 60.0f;  // exactly one fixed step per frame
    // Start is missing from the list above because it waits for the first frame, where it comes
    // ahead of the fixed step.
    Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButNeitherEnablesNorStarts) {
    auto* go = GameObject::Create("a");
    // Held on the heap so that the delete below picks the moment activation happens: after
    // SetEnabled(false) but before the first frame. Without the batch the component would be
    // enabled as soon as it was added.
    ActivationBatch* batch = new ActivationBatch();
    auto* r = go->AddComponent<Recorder>();
    r->SetEnabled(false);
    delete batch;
    Frames(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake"}));
    g_calls.clear();
    r->SetEnabled(true);
    Frames(1);
    // Update hooks of the same frame may follow, so just the first two entries are compared.
    ASSERT_GE(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[0], "r.OnEnable");
    EXPECT_EQ(g_calls[1], "r.Start");
}

TEST_F(LifecycleTest, InactiveObjectWaitsForAwakeUntilActivated) {
    auto* parent = GameObject::Create("p");
    parent->SetActive(false);
    // The child is active itself; the inactive parent alone holds back its Awake.
    auto* r = MakeRecorder("c", parent->transform());
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(r->IsAwake());
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    g_calls.clear();
    parent->SetActive(false);
    // OnDisable comes from within SetActive, with no frame in between, and the frame run
    // afterwards adds nothing for the hidden child.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable"}));
    g_calls.clear();
    Frames(1);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndHandlesTurnFalse) {
    auto* r = MakeRecorder("a");
    Handle<Recorder> h(r);
    // Handles are kept for the component and for its object, because both must turn false from the
    // one Destroy call.
    Handle<GameObject> hg(r->gameObject());
    Frames(1);
    g_calls.clear();
    Destroy(r->gameObject());
    EXPECT_TRUE(h);  // still alive until the frame's destroy step
    Frames(1);
    EXPECT_FALSE(h);
    EXPECT_FALSE(hg);
    // The frame still updates it; destruction comes after LateUpdate.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable",
                                                 "a.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildrenAndSkipsTheirUpdates) {
    auto* p = MakeRecorder("p");
    auto* c = MakeRecorder("c", p->transform());
    Handle<Recorder> hc(c);
    Frames(1);
    Destroy(p->gameObject());
    Frames(1);
    EXPECT_FALSE(hc);
    // The list was not cleared after the first frame, so the check looks at its end: the child's
    // OnDestroy comes after everything the parent logged.
    EXPECT_EQ(g_calls.back(), "c.OnDestroy");
    g_calls.clear();
    Frames(1);
    EXPECT_TRUE(g_calls.empty());
}

class SelfDestroyer : public ComponentT<SelfDestroyer> {
public:
    static constexpr std::string_view kTypeName = "SelfDestroyer";
    Handle<GameObject> victim;
    int updates = 0;
    // Destroy just marks the object, so `this` and its members stay usable for the rest of the
    // hook. The victim handle is tested first because it is empty unless a test sets it.
    void Update() override {
        ++updates;
        Destroy(gameObject());
        if (victim) Destroy(victim.Get());
        // Objects made during the pass don't update in it.
        GameObject::Create("spawned")->AddComponent<Recorder>()->id = "spawned";
    }
};

TEST_F(LifecycleTest, DestroyAndCreateDuringUpdatePassAreSafe) {
    auto* a = GameObject::Create("a")->AddComponent<SelfDestroyer>();
    auto* b = MakeRecorder("b");
    a->victim = b->gameObject();
    Frames(1);
    // g_calls is not cleared between the two frames, so these are running totals: 0 after the pass
    // that made the object, 1 after the next.
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "spawned.Update"), 0);
    Frames(1);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "spawned.Update"), 1);
}

class Thrower : public ComponentT<Thrower> {
public:
    static constexpr std::string_view kTypeName = "Thrower";
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, ThrowingUpdateIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    GameObject::Create("t")->AddComponent<Thrower>();
    // Added after the thrower, so its Update shows that the exception ended one component's hook
    // and not the whole pass.
    MakeRecorder("after");
    Frames(1);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "after.Update"), g_calls.end());
}

TEST_F(LifecycleTest, DestroyComponentOnly) {
    auto* r = MakeRecorder("a");
    Frames(1);
    g_calls.clear();
    // Unlike destroying the whole object, which still gets its updates in that frame, a component
    // destroyed alone goes straight to OnDisable and OnDestroy.
    Destroy(r);
    Frames(1);
    EXPECT_EQ(GameObject::Find("a")->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, TransformCannotBeDestroyedOrDisabled) {
    LogCapture log;
    auto* go = GameObject::Create("a");
    Destroy(go->transform());
    go->transform()->SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(go->transform()->enabled());
    EXPECT_TRUE(log.Contains("not allowed"));
}

TEST_F(LifecycleTest, InstantiateAwakesAfterWholeTreeExists) {
    auto* root = GameObject::Create("tpl");
    // Kept inactive so that neither the template nor its copy awakes early; the clone takes over
    // the inactive flag and the test chooses when to activate it.
    root->SetActive(false);
    MakeRecorder("child", root->transform());
    root->AddComponent<Recorder>()->id = "root";
    g_calls.clear();
    GameObject* copy = Instantiate(*root);
    EXPECT_EQ(copy->name(), "tpl(Clone)");
    EXPECT_FALSE(copy->activeSelf());
    copy->SetActive(true);
    // The child's recorder was added before the root's, yet the root comes first: the order
    // follows the tree, and each object is awake and enabled before its child begins.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
    ASSERT_NE(copy->transform()->Find("child"), nullptr);
    EXPECT_NE(copy->transform()->Find("child")->GetComponent<Recorder>(), nullptr);
}

struct Pausable : ComponentT<Pausable> {
    static constexpr std::string_view kTypeName = "Pausable";
    std::vector<bool> seen;
    void OnApplicationPause(bool p) override { seen.push_back(p); }
};

TEST_F(LifecycleTest, ApplicationPauseReachesAwakeComponents) {
    auto* p = GameObject::Create("p")->AddComponent<Pausable>();
    Engine::Instance().SetApplicationPaused(true);
    // The repeated true is no change and sends nothing, so three calls leave two entries.
    Engine::Instance().SetApplicationPaused(true);
    Engine::Instance().SetApplicationPaused(false);
    EXPECT_EQ(p->seen, (std::vector<bool>{true, false}));
}

}  // namespace
