/*
 * Tests scene loading, the fixed-step clock and the order of engine systems. The fixture registers
 * two scenes as builder functions that create their objects when the scene is loaded; the first
 * holds two markers whose static counters survive the markers themselves. A load made outside a
 * frame takes effect at once, while one made during a frame waits for a later step. The remaining
 * cases run frames and check simulated time, system phases and delayed destruction.
 */
#include "engine/core/Core.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Marker : public ComponentT<Marker> {
public:
    static constexpr std::string_view kTypeName = "Marker";
    // Static, so the counts can be read after the instances are gone. SetUp has to reset them, as
    // they also carry over between tests.
    static inline int destroyed = 0;
    static inline int sawOtherInAwake = 0;
    // With two markers in the scene, both must see a pair, giving 2. Had each one been woken on
    // creation, the first would have found itself alone and the count would be 1.
    void Awake() override {
        // Every object of the scene exists before any Awake runs.
        if (FindObjectsOfType<Marker>().size() == 2) ++sawOtherInAwake;
    }
    void OnDestroy() override { ++destroyed; }
};

// Asks for the load from Update, so the request comes in the middle of a frame.
struct Loader : ComponentT<Loader> {
    static constexpr std::string_view kTypeName = "Loader";
    void Update() override { SceneManager::LoadScene("B"); }
};

struct Counter : ComponentT<Counter> {
    static constexpr std::string_view kTypeName = "Counter";
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
};

class SceneTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        Marker::destroyed = 0;
        Marker::sawOtherInAwake = 0;
        SceneManager::RegisterScene("A", [](Scene&) {
            GameObject::Create("a1")->AddComponent<Marker>();
            GameObject::Create("a2")->AddComponent<Marker>();
        });
        SceneManager::RegisterScene("B", [](Scene&) { GameObject::Create("b1"); });
    }
};

TEST_F(SceneTest, LoadReplacesObjectsButKeepsDontDestroyOnLoad) {
    ASSERT_TRUE(SceneManager::LoadScene("A"));
    EXPECT_EQ(Marker::sawOtherInAwake, 2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");
    auto* kept = GameObject::Create("kept");
    auto* child = GameObject::Create("child", kept->transform());
    DontDestroyOnLoad(child);  // moves the whole root
    ASSERT_TRUE(SceneManager::LoadScene("B"));
    // Both markers of the first scene are destroyed, while `kept` remains a valid pointer because
    // its whole tree was moved out before the load.
    EXPECT_EQ(Marker::destroyed, 2);
    EXPECT_EQ(GameObject::Find("a1"), nullptr);
    EXPECT_NE(GameObject::Find("kept"), nullptr);
    EXPECT_NE(GameObject::Find("b1"), nullptr);
    EXPECT_EQ(kept->scene(), SceneManager::DontDestroyOnLoadScene());
}

TEST_F(SceneTest, UnknownSceneIsRefusedWithALogLine) {
    LogCapture log;
    SceneManager::LoadScene("A");
    EXPECT_FALSE(SceneManager::LoadScene("Nope"));
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nope"), nullptr);
    EXPECT_TRUE(log.Contains("Nope"));
    // A refused load must leave the current scene in place.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");
}

TEST_F(SceneTest, LoadInsideAFrameWaitsForTheSceneChangeStep) {
    SceneManager::LoadScene("A");
    GameObject::Create("loader")->AddComponent<Loader>();
    // Adding the component changes nothing yet; its request is made by the Update of the next
    // frame.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "B");
}

TEST_F(SceneTest, AsyncLoadProgressesAndHoldsActivation) {
    SceneManager::LoadScene("A");
    auto op = SceneManager::LoadSceneAsync("B");
    ASSERT_TRUE(op);
    // Holds the load at 0.9 however many frames pass. Once allowed, a single frame activates the
    // scene, finishes the operation and runs the callback.
    op->allowSceneActivation = false;
    bool completed = false;
    op->OnCompleted([&](AsyncOperation&) { completed = true; });
    Frames(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "B");
}

TEST_F(SceneTest, FixedStepsFollowScaledTime) {
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    Frames(1);  // Start
    c->fixed = 0;
    Engine::Instance().RunSeconds(1.0);
    // 50 steps in one second mean a fixed step of 0.02 s. The tolerance of one step allows for a
    // remainder carried between frames.
    EXPECT_NEAR(c->fixed, 50, 1);
    // A zero scale stops game time and the fixed steps with it, while unscaled time keeps
    // counting.
    Time::timeScale = 0.0f;
    c->fixed = 0;
    float before = Time::time;
    Frames(30);
    EXPECT_EQ(c->fixed, 0);
    EXPECT_FLOAT_EQ(Time::time, before);
    EXPECT_GT(Time::unscaledTime, 1.0f);
}

TEST_F(SceneTest, SystemsRunInPhaseOrderAndMayRemoveThemselves) {
    std::vector<std::string> order;
    auto& e = Engine::Instance();
    // Captured by reference because the id isn't known until AddSystem returns; the callback reads
    // it later, when the frame runs.
    SystemId self = 0;
    self = e.AddSystem(Phase::Render, "render", [&] {
        order.push_back("render");
        e.RemoveSystem(self);
    });
    std::vector<SystemId> ids = {
        e.AddSystem(Phase::Input, "input", [&] { order.push_back("input"); }),
        e.AddSystem(Phase::Messages, "messages", [&] { order.push_back("messages"); }),
        e.AddSystem(Phase::Tweens, "tweens", [&] { order.push_back("tweens"); }),
        e.AddSystem(Phase::Routines, "routines", [&] { order.push_back("routines"); }),
    };
    Frames(2);
    // The callbacks refer to local variables and the engine outlives this test, so they must be
    // removed before it returns.
    for (SystemId id : ids) e.RemoveSystem(id);
    // The systems were added in another order, so this sequence comes from their phases. Render
    // removed itself in frame 1, leaving five entries for that frame and four for the next.
    EXPECT_EQ(order, (std::vector<std::string>{"input", "routines", "tweens", "render", "messages", "input",
                                               "routines", "tweens", "messages"}));
}

TEST_F(SceneTest, DelayedDestroyUsesScaledTime) {
    auto* go = GameObject::Create("g");
    Handle<GameObject> h(go);
    Destroy(go, 0.5f);
    // At 60 frames a second, 20 frames are about 0.33 s, short of the 0.5 s delay; 15 more bring
    // it to about 0.58 s.
    Frames(20);
    EXPECT_TRUE(h);
    Frames(15);
    EXPECT_FALSE(h);
}

}  // namespace
