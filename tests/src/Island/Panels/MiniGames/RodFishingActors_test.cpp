// The fishing window's world on the island: the rod in the character's hands lands a caught fish
// as a pickup that flies from the hook to the character's feet, where the character picks it up.

#include "src/Island/Panels/MiniGames/FishingActors.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/animation/RegisterAnimation.h"
#include "engine/core/GameObject.h"
#include "src/Island/World/Actors/FishingRod.h"
#include "src/Island/World/Actors/Player.h"
#include "src/Island/World/Data/BackpackMgr.h"
#include "src/Island/World/Objects/FishObj.h"
#include "src/Island/World/Scene/IslandWorldFixture.h"

namespace {

class RodFishingActorsTest : public island_world_test::IslandWorldTest {
protected:
    void SetUp() override {
        IslandWorldTest::SetUp();
        engine::RegisterAnimationComponents();  // the character's and the rod's animators
    }
};

TEST_F(RodFishingActorsTest, ACaughtFishFliesFromTheHookToTheCharactersFeetAndIsPickedUp) {
    Enter();
    Island::Player* player = Island::Player::Current();
    ASSERT_NE(player, nullptr);
    player->Fishing();  // makes the rod (the window itself needs a window manager)
    ASSERT_NE(player->Rod(), nullptr);
    Island::RodFishingActors actors(player->Rod(), player->Anim());
    ASSERT_NE(actors.RodTransform(), nullptr);
    actors.ShowRod(true);
    const int64_t held = Island::BackpackMgr::Instance().GetCount(4001);
    actors.LandFish(4001);
    auto fish = engine::FindObjectsOfType<Island::FishObj>();
    ASSERT_EQ(fish.size(), 1u);
    EXPECT_EQ(fish[0]->FishKey(), 4001);
    const engine::Vector3 hook = player->Rod()->GetFishPointPos();
    EXPECT_NEAR(fish[0]->transform()->position().x, hook.x, 1e-4f);
    EXPECT_NEAR(fish[0]->transform()->position().y, hook.y, 1e-4f);
    // It lands at the character's feet, where the character picks it up.
    Frames(60);
    EXPECT_EQ(Island::BackpackMgr::Instance().GetCount(4001), held + 1);
}

}  // namespace
