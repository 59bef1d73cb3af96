// The fishing window's world on the island: the rod in the character's hands lands a caught fish
// as a pickup that flies from the hook to the character's feet, where the character picks it up;
// the shipped rod and figure answer every animation call of the game with a state of their own.

#include "src/Island/Panels/MiniGames/FishingActors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/RegisterAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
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
    static std::string State(const engine::Animator* a) {
        return a ? a->GetCurrentAnimatorStateInfo(0).name : std::string("(no animator)");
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

TEST_F(RodFishingActorsTest, TheRodCastsShowsTheBiteReelsAndWindsInAndTheFigureFollows) {
    Enter();
    Island::Player* player = Island::Player::Current();
    ASSERT_NE(player, nullptr);
    player->Fishing();
    Island::FishingRod* rod = player->Rod();
    ASSERT_NE(rod, nullptr);
    Island::RodFishingActors actors(rod, player->Anim());
    const engine::Animator* rodAnim = rod->Anim();
    engine::Transform* thrown = rod->transform()->Find("Point/ThrowLine");
    ASSERT_NE(thrown, nullptr);
    // Shown again for the next cast: the line flies out and the float lands in the water, well
    // out from the character.
    actors.ShowRod(false);
    actors.ShowRod(true);
    actors.PlayerTrigger("FishThrow");
    actors.RodBool("FishBite", false);
    Frames(1);
    EXPECT_EQ(State(rodAnim), "Throw");
    EXPECT_EQ(State(player->Anim()), "FishThrow");
    Frames(60);
    EXPECT_EQ(State(rodAnim), "Wait");
    EXPECT_TRUE(thrown->gameObject()->activeSelf());
    EXPECT_GT(rod->GetFishPointPos().x - player->transform()->position().x, 2.0f);
    // A bite and a missed one.
    actors.RodBool("FishBite", true);
    Frames(2);
    EXPECT_EQ(State(rodAnim), "Bite");
    actors.RodBool("FishBite", false);
    Frames(2);
    EXPECT_EQ(State(rodAnim), "Wait");
    // Reeling, then winding in: the line comes back to the rod.
    actors.PlayerTrigger("FishCollecting");
    actors.RodTrigger("FishCollecting");
    Frames(2);
    EXPECT_EQ(State(rodAnim), "Collecting");
    EXPECT_EQ(State(player->Anim()), "FishCollecting");
    actors.PlayerTrigger("FishCollect");
    actors.RodTrigger("FishCollect");
    Frames(2);
    EXPECT_EQ(State(rodAnim), "Collect");
    EXPECT_EQ(State(player->Anim()), "FishCollect");
    Frames(60);
    EXPECT_FALSE(thrown->gameObject()->activeSelf());
}
