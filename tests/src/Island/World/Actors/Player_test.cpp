// The player's character: the joystick's drag threshold and constant speed, the walking bounds,
// the cell rounding, facing and depth, the move-speed bonus, and a joystick release inside a
// trigger circle whose parent has no map object.

#include "src/Island/World/Actors/Player.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "src/Island/Panels/Bars/UIJoystick.h"
#include "src/Island/Panels/MiniGames/UIFishing.h"
#include "src/Island/World/Actors/FishingRod.h"
#include "src/Island/World/Objects/IslandObjectsFixture.h"
#include "src/Island/World/Scene/IslandPlayerScene.h"
#include "src/VelkResFrame/UIMgr.h"

using namespace Island;

namespace {

class PlayerTest : public island_objects_test::IslandObjectsTest {
protected:
    void SetUp() override {
        IslandObjectsTest::SetUp();
        Load("IslandMain");
        ASSERT_TRUE(Player().IsInit());
    }
    [[nodiscard]] static engine::Vector3 Pos() { return Player().transform()->position(); }
};

TEST_F(PlayerTest, TheCellOfAPointRoundsHalvesToEven) {
    // Axis x = (x / hw + y / hh) / 2 with hw = 1, hh = 1: 2.5 → 2, 3.5 → 4.
    EXPECT_EQ(Island::Player::AxisCell(0.0f, 5.0f, 1.0f, 1.0f), (engine::Vector2Int{2, 2}));
    EXPECT_EQ(Island::Player::AxisCell(0.0f, 7.0f, 1.0f, 1.0f), (engine::Vector2Int{4, 4}));
    EXPECT_EQ(Island::Player::AxisCell(2.0f, 0.0f, 1.0f, 1.0f), (engine::Vector2Int{1, -1}));
}

TEST_F(PlayerTest, ASmallDragStopsAndAnyLargerOneWalksAtFullSpeed) {
    PutPlayer({0.0f, 0.0f, 0.0f});
    Player().JoystickDir(JoystickActionType::Down, {0, 0});
    Player().JoystickDir(JoystickActionType::Drag, {0.1f, 0.0f});
    EXPECT_FALSE(Player().IsMove());
    Player().JoystickDir(JoystickActionType::Drag, {0.5f, 0.0f});
    ASSERT_TRUE(Player().IsMove());
    EXPECT_TRUE(Player().Anim()->GetBool("Run"));
    Seconds(0.5);
    EXPECT_NEAR(Pos().x, 2.5f, 0.15f);  // 5 units a second whatever the drag's length
    Player().JoystickDir(JoystickActionType::Drag, {0.05f, 0.0f});
    EXPECT_FALSE(Player().IsMove());
    EXPECT_FALSE(Player().Anim()->GetBool("Run"));
    const float stopped = Pos().x;
    Seconds(0.3);
    EXPECT_NEAR(Pos().x, stopped, 0.05f);
}

TEST_F(PlayerTest, TheMoveBonusAndFacingAndDepth) {
    PutPlayer({0.0f, 0.0f, 0.0f});
    Player().TechTree_MoveSpeed(0.2f);
    Player().JoystickDir(JoystickActionType::Drag, {-1.0f, 0.0f});
    Seconds(0.5);
    EXPECT_NEAR(Pos().x, -3.0f, 0.2f);  // 6 units a second
    engine::Transform* point = Player().PointTr();
    EXPECT_LT(point->localScale().x, 0.0f);
    EXPECT_NEAR(point->localPosition().z, UtilsIsland::ToZ(Pos().y), 0.05f);
    Player().JoystickDir(JoystickActionType::Stop, {0, 0});
    EXPECT_FALSE(Player().IsMove());
}

TEST_F(PlayerTest, TurningRoundOnTheSameShoreCellAsksTheFishingTestAgain) {
    // The start block's west corner cell: open sea to its left, land to its right.
    const engine::Vector3 corner = UtilsIsland::AxisToWorld(engine::Vector3Int{-4, 3, 0});
    PutPlayer(corner);
    Player().JoystickDir(JoystickActionType::Drag, {-1.0f, 0.0f});
    Seconds(0.05);
    Player().JoystickDir(JoystickActionType::Stop, {0, 0});
    ASSERT_EQ(Player().CurAxisPos(), (engine::Vector2Int{-4, 3}));
    EXPECT_TRUE(Player().IsFishingAxis());
    Player().JoystickDir(JoystickActionType::Drag, {1.0f, 0.0f});
    Seconds(0.05);
    Player().JoystickDir(JoystickActionType::Stop, {0, 0});
    ASSERT_EQ(Player().CurAxisPos(), (engine::Vector2Int{-4, 3}));
    EXPECT_FALSE(Player().IsFishingAxis());
}

TEST_F(PlayerTest, TheBoundsHoldOneAxisWhileTheOtherMoves) {
    Player().Bounds = engine::Bounds({0.0f, 0.0f, 0.0f}, {196.0f, 196.0f, 0.0f});
    EXPECT_EQ(Player().ApplyBounds({120.0f, -3.0f, 0.0f}), (engine::Vector3{98.0f, -3.0f, 0.0f}));
    EXPECT_EQ(Player().ApplyBounds({-120.0f, 300.0f, 0.0f}), (engine::Vector3{-98.0f, 98.0f, 0.0f}));
}

TEST_F(PlayerTest, ACircleWithoutAMapObjectOpensNothing) {
    auto* holder = engine::GameObject::Create("Loose");
    auto* circle = engine::GameObject::Create("TriggerCircle", holder->transform());
    circle->SetLayer(kIslandTriggerCircleLayer);
    circle->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    circle->transform()->SetPosition(Pos());
    Frames(2);
    Player().JoystickDir(JoystickActionType::Up, {0, 0});  // checked, never dereferenced
    EXPECT_FALSE(Player().IsMove());
}

TEST_F(PlayerTest, FishingMakesTheRodOnceUnderTheFigureAndDrawsItsLines) {
    const int opened = UIFishing::openCount;
    Player().Fishing();
    FishingRod* rod = Player().Rod();
    ASSERT_NE(rod, nullptr);
    EXPECT_EQ(rod->transform()->parent(), Player().PointTr());
    EXPECT_EQ(UIFishing::openCount, opened + 1);
    Frames(1);
    EXPECT_GE(rod->Rob().renderer->positionCount(), 3);
    EXPECT_NE(rod->GetFishPointPos(), rod->transform()->position());  // the hook, off the rod's root
    Player().Fishing();
    EXPECT_EQ(Player().Rod(), rod);
    EXPECT_EQ(UIFishing::openCount, opened + 2);
    // The figure's animator has no "Pick" clip: the work cycle keeps its second.
    EXPECT_FLOAT_EQ(PlayerTrigger::GetAnimLength(Player().Anim()), 1.0f);
    EXPECT_FLOAT_EQ(PlayerTrigger::GetAnimLength(nullptr), 1.0f);
}

TEST_F(PlayerTest, TheJoystickWindowDrivesTheCharacter) {
    auto& joystick = VelkResFrame::UIMgr::GetUI<UIJoystick>();
    ASSERT_TRUE(static_cast<bool>(joystick.joystickCallBack));
    joystick.joystickCallBack(JoystickActionType::Drag, {0.0f, 1.0f});
    EXPECT_TRUE(Player().IsMove());
    joystick.joystickCallBack(JoystickActionType::Up, {0.0f, 1.0f});
    EXPECT_FALSE(Player().IsMove());
}

}  // namespace

namespace {

// Without an island scene the start-up's call finds an inert character.
TEST(PlayerWithoutScene, InitOnTheStandInOnlyLogs) {
    ASSERT_EQ(Island::Player::Current(), nullptr);
    Island::Player::Instance().Init();
    EXPECT_FALSE(Island::Player::Instance().IsInit());
}

}  // namespace
