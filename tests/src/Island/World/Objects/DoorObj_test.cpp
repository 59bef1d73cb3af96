// The gate (row 1009): open while any character stands in it, closed when the last one left;
// colliders without the tag "Character" don't count.

#include "src/Island/World/Objects/DoorObj.h"

#include <gtest/gtest.h>

#include "engine/physics/PhysicsComponents.h"
#include "src/Island/World/Objects/BuildingsFixture.h"

using namespace Island;

namespace {

constexpr int kDoor = 1009;

class DoorTest : public island_buildings_test::BuildingsTest {
protected:
    static engine::Collider2D* Walker(const char* tag) {
        auto* go = engine::GameObject::Create("Walker");
        go->SetTag(tag);
        return go->AddComponent<engine::BoxCollider2D>();
    }
};

TEST_F(DoorTest, TwoCharactersKeepTheGateOpenUntilBothHaveLeft) {
    auto* door = Place<DoorObj>(kDoor, 1, -3);
    ASSERT_NE(door, nullptr);
    ASSERT_NE(door->Anim(), nullptr);
    auto* player = Walker("Character");
    auto* robot = Walker("Character");
    auto* crate = Walker("Product");
    door->OnTriggerEnter2D(*player);
    door->OnTriggerEnter2D(*robot);
    door->OnTriggerEnter2D(*crate);
    EXPECT_EQ(door->Count(), 2);
    EXPECT_TRUE(door->Anim()->IsPlaying("Building_12_Open"));
    door->OnTriggerExit2D(*player);
    door->OnTriggerExit2D(*crate);
    EXPECT_EQ(door->Count(), 1);
    EXPECT_TRUE(door->Anim()->IsPlaying("Building_12_Open"));
    door->OnTriggerExit2D(*robot);
    EXPECT_EQ(door->Count(), 0);
    EXPECT_TRUE(door->Anim()->IsPlaying("Building_12_Idle"));
    door->OnTriggerExit2D(*robot);  // an extra leave never counts below zero
    EXPECT_EQ(door->Count(), 0);
}

}  // namespace
