// The island scene's player part: the layer matrix (the body meets only the ground's colliders,
// the hands only objects, trigger circles nothing), the character on its layers, and the camera
// following it.

#include "src/Island/World/Scene/IslandPlayerScene.h"

#include <gtest/gtest.h>

#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "src/Island/World/Actors/Player.h"
#include "src/Island/World/Objects/IslandObjectsFixture.h"
#include "src/Island/World/Scene/CameraControl.h"

using namespace Island;

namespace {

class IslandPlayerSceneTest : public island_objects_test::IslandObjectsTest {};

TEST_F(IslandPlayerSceneTest, LayersMeetOnlyWhereSomethingReadsThePair) {
    Load("IslandMain");
    using engine::Physics2D;
    struct Case {
        int a, b;
        bool meet;
    };
    // The rows show why body and hands need separate layers: map objects let the body pass but
    // meet the trigger layer. Objects also ignore one another, and a trigger circle ignores both
    // player layers, layer 0 and its own kind.
    for (Case c : {Case{kPlayerLayer, 0, true},
                   {kPlayerLayer, kMapObjLayer, false},
                   {kPlayerLayer, kPlayerTriggerLayer, false},
                   {kPlayerLayer, kIslandTriggerCircleLayer, false},
                   {kPlayerTriggerLayer, kMapObjLayer, true},
                   {kPlayerTriggerLayer, 0, true},
                   {kPlayerTriggerLayer, kIslandTriggerCircleLayer, false},
                   {kMapObjLayer, 0, true},
                   {kMapObjLayer, kMapObjLayer, false},
                   {kIslandTriggerCircleLayer, 0, false},
                   {kIslandTriggerCircleLayer, kIslandTriggerCircleLayer, false}}) {
        // The engine stores which pairs are ignored, so the answer is negated to compare with
        // meet. Asking in both orders checks that the matrix is symmetric, whichever way round a
        // pair was set.
        EXPECT_EQ(!Physics2D::GetIgnoreLayerCollision(c.a, c.b), c.meet) << c.a << "-" << c.b;
        EXPECT_EQ(!Physics2D::GetIgnoreLayerCollision(c.b, c.a), c.meet) << c.b << "-" << c.a;
    }
}

TEST_F(IslandPlayerSceneTest, TheCharacterStandsOnItsLayersAndTheCameraFollowsIt) {
    Load("IslandMain");
    Island::Player* player = Island::Player::Current();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->gameObject()->layer(), kPlayerLayer);
    // The hands are a child found by the name "Trigger". It must keep its own layer: on the body's
    // layer it would no longer meet map objects.
    EXPECT_EQ(player->transform()->Find("Trigger")->gameObject()->layer(), kPlayerTriggerLayer);
    auto* follow = engine::Camera::main()->GetComponent<CameraControl>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->targetObj.Get(), player->gameObject());
    // The camera may take time to catch up, so two seconds pass before its x is compared, with
    // 0.05 units to spare.
    PutPlayer({3.0f, -2.0f, 0.0f});
    Seconds(2.0);
    EXPECT_NEAR(engine::Camera::main()->transform()->position().x, 3.0f, 0.05f);
}

}  // namespace
