/*
 * Exercises the per-subclass singleton and the delayed calls it offers. FxControl wraps the base's
 * waiting functions with callbacks that append to its calls list, and the tests run engine frames
 * or seconds and then read that list. The instance is shared state, so what a test records stays
 * there until the singleton registry is reset.
 */
#include "src/VelkResFrame/BaseControl.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Core.h"
#include "engine/routine/Routines.h"
#include "support/EngineFixture.h"

namespace {

using VelkResFrame::GameCore::BaseControl;

class FxControl : public BaseControl<FxControl> {
public:
    int inits = 0;
    std::vector<std::string> calls;

    engine::RoutineHandle After(float seconds, std::string what) {
        return WaitForSeconds(seconds, [this, what] { calls.push_back(what); });
    }
    engine::RoutineHandle AtEndOfFrame() {
        // The frame number is read when the callback runs, not when it is scheduled, so the
        // recorded text shows in which frame the call came.
        return WaitForFrame([this] { calls.push_back("frame " + std::to_string(engine::Time::frameCount)); });
    }
    void Stop(const engine::RoutineHandle& h) { StopCoroutine(h); }

protected:
    void Init() override { ++inits; }
};

class LevelMgr : public BaseControl<LevelMgr> {};

class BaseControlTest : public test::EngineTest {};

struct Starter : engine::ComponentT<Starter> {
    static constexpr std::string_view kTypeName = "Starter";
    void Update() override {
        // Schedules during frame 2 only; a call delayed by one frame would record "frame 3"
        // instead.
        if (engine::Time::frameCount == 2) FxControl::Instance().AtEndOfFrame();
    }
};

TEST_F(BaseControlTest, OneInstancePerSubclassInitOnce) {
    FxControl& a = FxControl::Instance();
    FxControl& b = FxControl::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a.inits, 1);
    EXPECT_NE(static_cast<void*>(&LevelMgr::Instance()), static_cast<void*>(&a));
}

TEST_F(BaseControlTest, ResetRegistryMakesAFreshInstance) {
    FxControl::Instance().calls.push_back("old");
    engine::SingletonRegistry::ResetAll();
    // Instance() is asked again after the reset, because a reference taken before it would refer
    // to the old object. The counter belongs to the object, so a fresh one shows 1 again, not 2.
    EXPECT_TRUE(FxControl::Instance().calls.empty());
    EXPECT_EQ(FxControl::Instance().inits, 1);
}

TEST_F(BaseControlTest, WaitForSecondsRunsOnTheSharedHostAcrossScenes) {
    engine::SceneManager::RegisterScene("A", [](engine::Scene&) {});
    engine::SceneManager::RegisterScene("B", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("A");
    FxControl::Instance().After(1.0f, "done");
    engine::SceneManager::LoadScene("B");
    // The wait began in scene A. 0.9 s is short of the 1 s delay, and the further 0.2 s brings the
    // total to 1.1 s, past it.
    engine::Engine::Instance().RunSeconds(0.9);
    EXPECT_TRUE(FxControl::Instance().calls.empty());
    engine::Engine::Instance().RunSeconds(0.2);
    EXPECT_EQ(FxControl::Instance().calls, std::vector<std::string>{"done"});
}

TEST_F(BaseControlTest, WaitForFrameCallsAtTheEndOfThisFrame) {
    // Started inside a frame (from Update), it ends with that frame.
    engine::GameObject::Create("Starter")->AddComponent<Starter>();
    Frames(3);
    EXPECT_EQ(FxControl::Instance().calls, std::vector<std::string>{"frame 2"});
}

TEST_F(BaseControlTest, StopCoroutineCancelsTheCall) {
    FxControl& fx = FxControl::Instance();
    auto h = fx.After(0.5f, "late");
    fx.After(0.5f, "kept");
    fx.Stop(h);
    fx.Stop({});  // an empty handle is nothing
    engine::Engine::Instance().RunSeconds(1.0);
    EXPECT_EQ(fx.calls, std::vector<std::string>{"kept"});
    EXPECT_FALSE(engine::Routines::IsRunning(h));
}

}  // namespace
