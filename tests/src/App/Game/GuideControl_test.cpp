// The pointing finger of the first levels on a real table: where it points after the deal, a
// played card and a stock turn, that it stays away from later levels, and which guide step may
// take it down.

#include "src/App/Game/GuideControl.h"

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "src/App/Game/CardItem.h"
#include "src/App/Game/GameControl.h"
#include "src/App/Game/GameScene.h"
#include "src/App/GamePrefs.h"
#include "src/App/ShellFixture.h"

namespace {

using Game::CardItem;
using Game::GameControl;
using Game::GuideControl;

// The ace (index 0) covers the two (index 1); the queen stands alone. The stock turns 2, King, 5.
constexpr const char* kPlayableLevel = R"({
  "showCards": [
    {"cardTypeData": {"cardType": 1}, "pos_x": 0, "pos_y": 1000, "pos_z": 0, "upCards": [], "downCards": [1]},
    {"cardTypeData": {"cardType": 2}, "pos_x": 0, "pos_y": 1500, "pos_z": 700, "upCards": [0], "downCards": []},
    {"cardTypeData": {"cardType": 12}, "pos_x": 3000, "pos_y": 1000, "pos_z": 0, "upCards": [], "downCards": []}
  ],
  "bottomCards": [{"cardType": 2}, {"cardType": 13}, {"cardType": 5}]
})";

// A queen and a five; the stock turns 9 (nothing to play), then 4 (the five plays).
constexpr const char* kStuckLevel = R"({
  "showCards": [
    {"cardTypeData": {"cardType": 12}, "pos_x": 0, "pos_y": 1000, "pos_z": 0, "upCards": [], "downCards": []},
    {"cardTypeData": {"cardType": 5}, "pos_x": 3000, "pos_y": 1000, "pos_z": 0, "upCards": [], "downCards": []}
  ],
  "bottomCards": [{"cardType": 9}, {"cardType": 4}, {"cardType": 7}]
})";

class GuideControlTest : public shell_test::ShellTest {
protected:
    void Deal(int level, const char* levelJson) {
        WriteScrambled("Level/VelkLevel/Encrypt/Level_" + std::to_string(level) + ".txt", levelJson);
        App::GamePrefs::Instance().SetCurLevel(level);
        Game::BuildGameScene();
        engine::Engine::Instance().RunSeconds(1.2);
        table = GameControl::Instance();
        guide = GuideControl::Instance();
        ASSERT_NE(table, nullptr);
        ASSERT_NE(guide, nullptr);
        ASSERT_NE(guide->Finger(), nullptr);
    }
    CardItem* Table(int index) const {
        for (auto& c : table->CardItems())
            if (c && c->Index() == index) return c.Get();
        return nullptr;
    }
    /// The finger is out, grown to full size, at the x and y of `target`.
    void ExpectFingerAt(engine::Vector3 target) const {
        engine::Engine::Instance().RunSeconds(0.4);
        engine::GameObject* finger = guide->Finger();
        ASSERT_TRUE(guide->IsFingerShown());
        EXPECT_TRUE(finger->activeSelf());
        EXPECT_NEAR(finger->transform()->localScale().x, 1.0f, 1e-4f);
        EXPECT_NEAR(finger->transform()->position().x, target.x, 1e-4f);
        EXPECT_NEAR(finger->transform()->position().y, target.y, 1e-4f);
    }
    void ExpectFingerGone() const {
        engine::Engine::Instance().RunSeconds(0.4);
        EXPECT_FALSE(guide->IsFingerShown());
        EXPECT_FALSE(guide->Finger()->activeSelf());
    }
    GameControl* table = nullptr;
    GuideControl* guide = nullptr;
};

TEST_F(GuideControlTest, PointsAtTheFirstPlayableCardAfterTheDealAndEachPlay) {
    Deal(1, kPlayableLevel);
    EXPECT_EQ(guide->curGuideNum, GuideControl::kMoveHint);
    CardItem* ace = Table(0);
    ExpectFingerAt(ace->transform()->position());
    table->ClickCard(ace);
    engine::Engine::Instance().RunSeconds(0.6);
    ExpectFingerAt(Table(1)->transform()->position());  // the two, uncovered, goes on the ace
}

TEST_F(GuideControlTest, PointsAtTheStockWhenNothingPlaysOnLevelTwo) {
    Deal(2, kStuckLevel);
    ExpectFingerAt(table->bottomPos);
    table->StartFlip();  // a 4: the five plays
    ExpectFingerAt(Table(1)->transform()->position());
}

TEST_F(GuideControlTest, LaterLevelsShowNoFinger) {
    Deal(3, kPlayableLevel);
    EXPECT_FALSE(guide->IsFingerShown());
    table->ClickCard(Table(0));
    table->StartFlip();
    ExpectFingerGone();
}

// The move hint hides the finger on an empty table only while it owns it; another step
// borrowing the finger keeps it until that step closes it.
TEST_F(GuideControlTest, OnlyTheOwningStepTakesTheFingerDown) {
    Deal(1, kPlayableLevel);
    guide->Check_Card(nullptr, {});
    ExpectFingerGone();

    guide->Show(3, {1.0f, 2.0f, 0.0f});
    ExpectFingerAt({1.0f, 2.0f, 0.0f});
    guide->Check_Card(nullptr, {});
    guide->Close(GuideControl::kMoveHint);
    ExpectFingerAt({1.0f, 2.0f, 0.0f});
    guide->Close(3);
    ExpectFingerGone();
}

}  // namespace
