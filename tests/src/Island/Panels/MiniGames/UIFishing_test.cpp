// The fishing window over a recorded world: the cast and its settling second, the spoiled cast,
// the bite taken and reeled in, the landed fish with its experience, and the close.

#include "src/Island/Panels/MiniGames/UIFishing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/util/Random.h"
#include "src/Island/Panels/Bars/LevelProgressBar.h"
#include "src/Island/Panels/Windows/IslandWindowFixture.h"
#include "src/Island/World/Grid/UtilsIsland.h"

namespace {

using Island::UIFishing;
using VelkResFrame::UIMgr;

// Stands in for the rod and the character: it writes each request down as text, so a test can ask
// afterwards whether the window made it.
class RecordedActors final : public Island::FishingActors {
public:
    void PlayerTrigger(std::string_view name) override { calls.push_back("player " + std::string(name)); }
    void RodTrigger(std::string_view name) override { calls.push_back("rod " + std::string(name)); }
    // The value becomes part of the text, for example "rod FishBite on", so switching on and
    // switching off are told apart.
    void RodBool(std::string_view name, bool value) override {
        calls.push_back("rod " + std::string(name) + (value ? " on" : " off"));
    }
    void ShowRod(bool shown) override { calls.push_back(shown ? "show" : "hide"); }
    engine::Transform* RodTransform() override { return rod ? rod->transform() : nullptr; }
    void LandFish(int fishBpKey) override { landed.push_back(fishBpKey); }

    // Looks for the exact text anywhere in the record. It says nothing about order or how often
    // the call came.
    [[nodiscard]] bool Called(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    // Not owned here; RodTransform returns null until a test sets it.
    engine::GameObject* rod = nullptr;
    std::vector<std::string> calls;
    // Kept apart from the calls because the tests check the number of landed fish and their keys.
    std::vector<int> landed;
};

class UIFishingTest : public island_test::IslandWindowTest {
protected:
    void SetUp() override {
        IslandWindowTest::SetUp();
        if (IsSkipped()) return;
        // The experience total is static and outlives a window, so it is cleared before each test
        // and again in TearDown.
        Island::LevelProgressBar::cumulativeEx = 0;
        actors = std::make_shared<RecordedActors>();
        actors->rod = engine::GameObject::Create("Rod");
        // A fixed seed makes the fish and the waiting time the same on every run.
        engine::Random::InitState(5);
    }
    void TearDown() override {
        Island::LevelProgressBar::cumulativeEx = 0;
        IslandWindowTest::TearDown();
    }
    // Press and release each get a frame of their own, so the window sees them as two separate
    // events.
    static void Tap() {
        engine::InputSystem::InjectPointerDown(540.0f, 960.0f);
        Frames(1);
        engine::InputSystem::InjectPointerUp(540.0f, 960.0f);
        Frames(1);
    }
    UIFishing& Window() { return UIMgr::GetUI<UIFishing>(); }
    // Gives null for a missing path, which lets a test assert on it before use.
    engine::RectTransform* Rect(const std::string& path) {
        engine::GameObject* go = Child(Window(), path);
        return go ? go->rectTransform() : nullptr;
    }

    std::shared_ptr<RecordedActors> actors;
};

TEST_F(UIFishingTest, ACastSettlesForASecondAndAnEarlyTapThenEndsItWithoutAFish) {
    UIFishing::Open(actors, true);
    ASSERT_TRUE(Window().IsShow());
    EXPECT_TRUE(actors->Called("show"));
    EXPECT_TRUE(actors->Called("player FishThrow"));
    EXPECT_TRUE(actors->Called("rod FishBite off"));
    EXPECT_NE(Window().FishBpKey(), 0);
    ASSERT_NE(Rect("Root/Panel"), nullptr);
    // The second argument of Open picks the side: true puts the panel at kPanelX, false at the
    // mirrored -kPanelX.
    EXPECT_EQ(Rect("Root/Panel")->anchoredPosition().x, UIFishing::kPanelX);  // facing left
    // The panel is folded to zero width during the cast; it reaches full width only after a bite
    // has been taken.
    EXPECT_EQ(Rect("Root/Panel")->localScale().x, 0.0f);
    EXPECT_FALSE(Window().IsUpdate());

    Tap();  // still settling: ignored
    // A little more than the settling second. The earlier tap must have left the game alone, or it
    // would not be fishing now.
    Seconds(1.1);
    EXPECT_TRUE(Window().Game().IsFishing());
    EXPECT_TRUE(Window().IsUpdate());
    // This has to hold for the next tap to mean a spoiled cast, because a tap during a bite starts
    // the reeling instead.
    ASSERT_FALSE(Window().Game().IsBite());

    Tap();
    EXPECT_FALSE(Window().Game().IsFishing());
    EXPECT_TRUE(actors->Called("player FishCollect"));
    // The window stays open for a while after the tap and then closes by itself; two seconds cover
    // that.
    Seconds(2.0);
    EXPECT_FALSE(Window().IsShow());
    EXPECT_TRUE(actors->Called("hide"));
    EXPECT_TRUE(actors->landed.empty());
    EXPECT_EQ(Island::LevelProgressBar::cumulativeEx, 0);
}

TEST_F(UIFishingTest, ATakenBiteIsReeledInAndTheFishLandsOnceWithItsExperience) {
    UIFishing::Open(actors, false);
    EXPECT_EQ(Rect("Root/Panel")->anchoredPosition().x, -UIFishing::kPanelX);
    // The time still to wait is the difference between the two clocks. If they stood at 3 s and 0
    // s, the wait would be 3 s on top of the settling time, and the extra 0.2 s below carries the
    // run past the start of the bite.
    const float wait = Window().Game().ReadyBiteTime() - Window().Game().CurBiteTime();
    Seconds(UIFishing::kSettleTime + wait + 0.2);
    ASSERT_TRUE(Window().Game().IsBite());
    EXPECT_TRUE(actors->Called("rod FishBite on"));

    Tap();
    ASSERT_TRUE(Window().Game().IsCollecting());
    EXPECT_TRUE(actors->Called("player FishCollecting"));
    EXPECT_TRUE(actors->Called("rod FishCollecting"));
    // Long enough for the panel to have unfolded to its full width.
    Seconds(0.3);
    EXPECT_FLOAT_EQ(Rect("Root/Panel")->localScale().x, 1.0f);

    // The fish held at the bottom, where the bar rests: it stays inside until it is landed.
    Window().GameForTests().SetFishAimForTests(0.0f, 0.0f, 100.0f);
    Window().GameForTests().SetForTests(0.0f, 0.0f, 0.0f);
    Seconds(3.0);
    auto* fill =
        Child(Window(), "Root/Panel/FishProgress/FishProgressPoint/Progress")->GetComponent<engine::Image>();
    // Bar length and colour are both compared with the game's current progress, so the check holds
    // whatever value it has reached.
    EXPECT_NEAR(fill->fillAmount(), Window().Game().Progress(), 1e-6f);
    EXPECT_EQ(fill->color(), Island::FishingGame::GetGradientColor(Window().Game().Progress()));
    EXPECT_FLOAT_EQ(Rect("Root/Panel/FishSlide/Slide")->anchoredPosition().y,
                    Window().Game().GetSlideHeightPos());
    // With the three seconds before, the fish has been held for seven seconds, enough to fill the
    // bar and land it.
    Seconds(4.0);
    ASSERT_EQ(actors->landed.size(), 1u);
    EXPECT_EQ(actors->landed[0], Window().FishBpKey());
    // The experience is the key less 3991, so key 4001 would give 10.
    EXPECT_EQ(Island::LevelProgressBar::cumulativeEx, Window().FishBpKey() - 3991);
    EXPECT_TRUE(actors->Called("rod FishCollect"));
    Seconds(2.0);
    EXPECT_FALSE(Window().IsShow());
    // Checked again after the window has closed, since closing must not land the fish a second
    // time.
    EXPECT_EQ(actors->landed.size(), 1u);
}

// The offsets are added to x and y: 2 + 0.5 = 2.5 and 3 - 0.45 = 2.55. The depth is worked out
// from the new y, and the character's own z of 9 plays no part.
TEST(FishingLandingTest, AFishLandsInFrontOfTheCharacterAtItsGroundDepth) {
    const engine::Vector3 at = Island::RodFishingActors::LandingPoint({2.0f, 3.0f, 9.0f}, 0.5f, -0.45f);
    EXPECT_FLOAT_EQ(at.x, 2.5f);
    EXPECT_FLOAT_EQ(at.y, 2.55f);
    EXPECT_FLOAT_EQ(at.z, Island::UtilsIsland::ToZ(2.55f));
}

}  // namespace
