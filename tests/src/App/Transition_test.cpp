// Scene changes: the fade around the engine's asynchronous load, one change at a time, the
// callback while the screen is covered and before the new scene is active, and the game's four
// scenes with the objects that outlive them.

#include "src/App/Transition.h"

#include <string>
#include <vector>

#include "WindowFixture.h"
#include "engine/core/Core.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "src/App/AppScenes.h"
#include "src/App/PlatformToGame.h"
#include "src/App/RegisterApp.h"
#include "support/EngineFixture.h"

namespace {

using App::SceneType;
using App::Transition;

// Registers four empty scenes whose builders do nothing but note their own name, so a test can
// tell which scenes were built, and in what order, without any of the game's content.
class TransitionTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        for (const char* name : {"Load", "Main", "Game", "IslandMain"})
            engine::SceneManager::RegisterScene(name,
                                                [this, name](engine::Scene&) { built.emplace_back(name); });
        engine::SceneManager::LoadScene("Load");
        // The starting scene notes itself like the others. Clearing the list here leaves it
        // holding just the scenes that the test itself causes to be built.
        built.clear();
    }

    static std::string Active() { return engine::SceneManager::GetActiveScene()->name(); }
    static void Seconds(double s) { engine::Engine::Instance().RunSeconds(s); }
    /// The overlay's alpha; -1 without an overlay.
    static float OverlayAlpha() {
        // -1 lies outside the alpha range, so a missing overlay or image can't pass for a fully
        // transparent one, which would read 0.
        if (!Transition::canvasObject) return -1.0f;
        auto* image = Transition::canvasObject->GetComponentInChildren<engine::Image>();
        return image ? image->color().a : -1.0f;
    }

    std::vector<std::string> built;
};

TEST_F(TransitionTest, TheCallbackRunsUnderTheCoverBeforeTheNewSceneIsActive) {
    std::vector<std::string> seen;
    // The callback records what it sees at the moment it runs; the checks follow once enough
    // frames have passed.
    Transition::LoadScene(SceneType::Main, [&] {
        seen.push_back(Active());
        seen.push_back(std::to_string(OverlayAlpha()));
    });
    // The requested type and name change with the call itself, while the old scene is still
    // active, as the "Load" seen by the callback proves.
    EXPECT_EQ(Transition::curSceneType, SceneType::Main);
    EXPECT_EQ(Transition::currentSceneType, "Main");
    EXPECT_TRUE(Transition::IsRunning());

    // At 0.27 s the screen is fully covered. By 0.47 s the callback has run and the new scene is
    // active, and by 0.87 s the overlay is gone and the change has ended.
    Seconds(0.27);
    EXPECT_FLOAT_EQ(OverlayAlpha(), 1.0f);
    Seconds(0.2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], "Load");
    // std::to_string writes 1.0 as "1.000000", which reads back as exactly 1, so a plain equality
    // holds here.
    EXPECT_EQ(std::stof(seen[1]), 1.0f);
    EXPECT_EQ(Active(), "Main");
    EXPECT_EQ(built, (std::vector<std::string>{"Main"}));

    Seconds(0.4);
    EXPECT_FALSE(Transition::IsRunning());
    EXPECT_FALSE(Transition::canvasObject);
}

TEST_F(TransitionTest, TheOverlayTakesEveryTapWhileItExists) {
    Transition::LoadScene(SceneType::Main);
    ASSERT_TRUE(Transition::canvasObject);
    auto* canvas = Transition::canvasObject->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    // The high order draws the overlay's canvas over those with a lower one, and the raycast
    // target below makes its image catch the taps that would otherwise reach them.
    EXPECT_EQ(canvas->sortingOrder(), 1000);
    auto* image = Transition::canvasObject->GetComponentInChildren<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->raycastTarget());
}

TEST_F(TransitionTest, ASecondRequestWhileOneRunsIsDropped) {
    int calls = 0;
    Transition::LoadScene(SceneType::Main);
    // Five frames in, the first change is still running. Both later requests are dropped together
    // with their callbacks, even the one that names the same scene, so the type stays Main and
    // calls stays 0.
    Frames(5);
    Transition::LoadScene(SceneType::Game, [&] { ++calls; });
    Transition::LoadScene(SceneType::Main, [&] { ++calls; });
    EXPECT_EQ(Transition::curSceneType, SceneType::Main);
    Seconds(1.0);
    EXPECT_EQ(Active(), "Main");
    EXPECT_EQ(built, (std::vector<std::string>{"Main"}));
    EXPECT_EQ(calls, 0);

    // Once it has ended the next one runs.
    Transition::LoadScene(SceneType::IslandMain, [&] { ++calls; });
    Seconds(1.0);
    EXPECT_EQ(Active(), "IslandMain");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Transition::curSceneType, SceneType::IslandMain);
}

TEST_F(TransitionTest, WithoutLoadingOnlyTheFadeRuns) {
    int calls = 0;
    // With the last argument false the fade runs to its end, but no scene is built and the
    // callback isn't called either.
    Transition::LoadScene(
        SceneType::Game, [&] { ++calls; }, 0.5f, false);
    Seconds(1.0);
    EXPECT_EQ(Active(), "Load");
    EXPECT_TRUE(built.empty());
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(Transition::IsRunning());
}

TEST_F(TransitionTest, LoadingNowSkipsTheFade) {
    int calls = 0;
    // Here the callback runs before the call returns and already sees the new scene, whereas under
    // a fade it sees the old one.
    Transition::LoadSceneNow(SceneType::Game, [&] {
        ++calls;
        EXPECT_EQ(Active(), "Game");
    });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Transition::IsRunning());
    // Without loading there is no callback and no change: calls stays at 1 from the first request
    // and Game stays active.
    Transition::LoadSceneNow(
        SceneType::Main, [&] { ++calls; }, false);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Active(), "Game");
}

// The game's own scenes, with the shipped window manager.
class AppScenesTest : public app_test::WindowTest {};

TEST_F(AppScenesTest, TheFourScenesKeepOneSetOfShellObjects) {
    App::RegisterAppWindowsAndScenes();
    for (const char* name : {"Load", "Main", "Game", "IslandMain"})
        EXPECT_TRUE(engine::SceneManager::HasScene(name));
    engine::SceneManager::LoadScene("Load");
    Frames(1);
    // The instances found in the first scene are kept, so that the loop can tell the same object
    // living on from a new one put in its place.
    engine::Handle<App::PlatformToGame> receiver(App::PlatformToGame::Instance());
    engine::Handle<VelkResFrame::UIMgr> manager(VelkResFrame::UIMgr::Instance());
    engine::Handle<engine::EventSystem> events(engine::EventSystem::current());
    ASSERT_TRUE(receiver);
    ASSERT_TRUE(manager);
    ASSERT_TRUE(events);

    // Main comes twice, so the round also returns to a scene it has visited before. A scene that
    // added its own shell objects on each visit would push the counts below past 1.
    for (SceneType type : {SceneType::Main, SceneType::Game, SceneType::IslandMain, SceneType::Main}) {
        Transition::LoadScene(type);
        Seconds(1.0);
        EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), App::ToString(type));
        EXPECT_EQ(App::PlatformToGame::Instance(), receiver.Get());
        EXPECT_EQ(VelkResFrame::UIMgr::Instance(), manager.Get());
        EXPECT_EQ(engine::FindObjectsOfType<App::PlatformToGame>().size(), 1u);
        EXPECT_EQ(engine::FindObjectsOfType<engine::EventSystem>().size(), 1u);
        EXPECT_NE(engine::GameObject::FindWithTag("MainCamera"), nullptr);
    }
}

}  // namespace
