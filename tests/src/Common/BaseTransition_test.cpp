/*
 * Drives a fade overlay through its whole life: cover the screen, run the callback, activate the
 * new scene, uncover and disappear. Tests create the overlay, call StartFade and then advance
 * engine time in measured steps to look at the state between phases. The static canvasObject is
 * shared by all of them: the fade image is looked up beneath it, and its becoming empty marks the
 * end of a fade. The failure cases also check that a broken or interrupted fade does not block the
 * next scene change.
 */
#include "src/Common/BaseTransition.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/ui/UiFixture.h"
#include "src/Common/UIButton.h"

namespace {

using engine::SceneManager;

class TestTransition final
    : public engine::ComponentT<TestTransition, Common::BaseTransition<TestTransition>> {
public:
    static constexpr std::string_view kTypeName = "TestTransition";
};

class BaseTransitionTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The builder runs later, when the scene is loaded, so it captures the name by value; a
        // reference to the loop variable would dangle by then.
        for (const char* name : {"From", "To"})
            SceneManager::RegisterScene(
                name, [name](engine::Scene&) { engine::GameObject::Create(std::string("In") + name); });
    }
    /// A new overlay with the transition on it, as the app's transition makes one.
    static TestTransition* Overlay() {
        TestTransition::canvasObject = engine::GameObject::Create("TransitionCanvas", nullptr, true);
        return TestTransition::canvasObject->AddComponent<TestTransition>();
    }
    static engine::Image* FadeImage() {
        // Both a missing overlay and a missing child give null, so tests assert on the image
        // before reading its colour.
        if (!TestTransition::canvasObject) return nullptr;
        engine::Transform* t = TestTransition::canvasObject->transform()->Find("FadeImage");
        return t ? t->gameObject()->GetComponent<engine::Image>() : nullptr;
    }
    static std::string ActiveScene() { return SceneManager::GetActiveScene()->name(); }
    static void Seconds(double s) { engine::Engine::Instance().RunSeconds(s); }
};

TEST_F(BaseTransitionTest, TheOverlayIsAKeptTopCanvas) {
    TestTransition* transition = Overlay();
    engine::GameObject* overlay = transition->gameObject();
    auto* canvas = overlay->GetComponent<engine::Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->renderMode(), engine::RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(canvas->sortingOrder(), 1000);
    EXPECT_TRUE(overlay->GetComponent<engine::GraphicRaycaster>());
    // Being in this scene is what lets the overlay survive the unloading of the scene it was
    // created over.
    EXPECT_EQ(overlay->scene(), SceneManager::DontDestroyOnLoadScene());
}

TEST_F(BaseTransitionTest, FadeLoadCallbackAndFadeBack) {
    SceneManager::LoadScene("From");
    Frames(1);
    TestTransition* transition = Overlay();
    int calls = 0;
    std::string sceneAtCallback;
    float alphaAtCallback = 0.0f;
    transition->StartFade(
        "To", 0.5f, engine::Color::black(),
        [&] {
            ++calls;
            sceneAtCallback = ActiveScene();
            // -1 stands for a missing image, a value no real alpha can be confused with.
            alphaAtCallback = FadeImage() ? FadeImage()->color().a : -1.0f;
        },
        true);
    ASSERT_TRUE(FadeImage());
    EXPECT_EQ(FadeImage()->color().r, 0.0f);

    // Covering takes half of the 0.5 seconds. After 0.1 of 0.25 seconds the alpha should be near
    // 0.4, and the wide bounds allow for frame steps.
    Seconds(0.1);
    EXPECT_GT(FadeImage()->color().a, 0.2f);
    EXPECT_LT(FadeImage()->color().a, 0.6f);
    EXPECT_EQ(calls, 0) << "not before the screen is covered";
    // At 0.28 seconds the cover phase is over, so the image is opaque and the callback has run
    // exactly once.
    Seconds(0.18);
    EXPECT_FLOAT_EQ(FadeImage()->color().a, 1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sceneAtCallback, "From") << "the callback runs before the new scene is activated";
    EXPECT_FLOAT_EQ(alphaAtCallback, 1.0f);

    Seconds(0.1);
    EXPECT_EQ(ActiveScene(), "To");
    EXPECT_TRUE(TestTransition::canvasObject) << "the overlay outlives the old scene";
    EXPECT_FALSE(transition->m_Operation);
    Seconds(0.15);
    ASSERT_TRUE(FadeImage());
    EXPECT_LT(FadeImage()->color().a, 1.0f);
    Seconds(0.2);
    EXPECT_FALSE(TestTransition::canvasObject) << "gone once faded out";
    EXPECT_EQ(calls, 1);
}

TEST_F(BaseTransitionTest, WithoutLoadingOnlyTheFadeHappens) {
    const std::string before = ActiveScene();
    int calls = 0;
    // With the last argument false the scene name is not used and the callback is not called, yet
    // the overlay still covers, uncovers and removes itself.
    Overlay()->StartFade(
        "To", 0.5f, engine::Color::white(), [&] { ++calls; }, false);
    Seconds(0.26);
    ASSERT_TRUE(FadeImage());
    EXPECT_FLOAT_EQ(FadeImage()->color().a, 1.0f);
    Seconds(0.4);
    EXPECT_FALSE(TestTransition::canvasObject);
    EXPECT_EQ(ActiveScene(), before);
    EXPECT_EQ(calls, 0);
}

TEST_F(BaseTransitionTest, AnUnknownSceneFadesBackAndLaterChangesWork) {
    engine::LogCapture log;
    int calls = 0;
    Overlay()->StartFade(
        "Nowhere", 0.2f, engine::Color::black(), [&] { ++calls; }, true);
    // The unknown name is reported during the StartFade call itself, before any time has passed.
    EXPECT_TRUE(log.Contains("Nowhere"));
    Seconds(0.5);
    EXPECT_FALSE(TestTransition::canvasObject) << "the overlay must not stay and block every tap";
    EXPECT_EQ(calls, 0);

    // A second fade shows that the failed load left nothing behind that would stop a later one.
    Overlay()->StartFade("To", 0.2f, engine::Color::black(), {}, true);
    Seconds(0.6);
    EXPECT_EQ(ActiveScene(), "To");
    EXPECT_FALSE(TestTransition::canvasObject);
}

TEST_F(BaseTransitionTest, AThrowingCallbackStillChangesTheScene) {
    engine::LogCapture log;
    Overlay()->StartFade(
        "To", 0.2f, engine::Color::black(), [] { throw std::runtime_error("boom"); }, true);
    Seconds(0.6);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_EQ(ActiveScene(), "To");
    EXPECT_FALSE(TestTransition::canvasObject);
}

TEST_F(BaseTransitionTest, AnOverlayDestroyedMidLoadDoesNotHoldBackLaterLoads) {
    Overlay()->StartFade("From", 1.0f, engine::Color::black(), {}, true);
    Seconds(0.1);
    // The overlay goes at 0.1 seconds, well inside its 0.5 second cover phase. The load it started
    // must still complete, or it would hold up the one that follows.
    engine::Destroy(TestTransition::canvasObject.Get());
    Seconds(0.1);
    EXPECT_EQ(ActiveScene(), "From");
    Overlay()->StartFade("To", 0.2f, engine::Color::black(), {}, true);
    Seconds(0.6);
    EXPECT_EQ(ActiveScene(), "To");
}

TEST_F(BaseTransitionTest, TapsNeverReachTheWindowsBelowTheOverlay) {
    auto* go = MakeRect("Bt", canvasGo->transform(), {0, 0}, {300, 150})->gameObject();
    go->AddComponent<engine::Image>();
    int clicks = 0;
    go->AddComponent<Common::UIButton>()->OnClick([&] { ++clicks; });
    Frames(1);
    Overlay()->StartFade("", 1.0f, engine::Color::black(), {}, false);
    Frames(1);
    // Taps are tried while the image is still almost transparent and again when it is nearly
    // opaque; both have to be swallowed.
    Tap(ScreenOf({0, 0}));
    Seconds(0.4);
    Tap(ScreenOf({0, 0}));
    EXPECT_EQ(clicks, 0);
    Seconds(1.0);
    ASSERT_FALSE(TestTransition::canvasObject);
    // This tap proves that the position and the button were right all along, so the earlier count
    // of 0 was due to the overlay.
    Tap(ScreenOf({0, 0}));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
