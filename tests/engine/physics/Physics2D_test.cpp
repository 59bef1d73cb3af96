// Queries and the layer collision matrix.

#include <gtest/gtest.h>

#include "engine/physics/PhysicsTestSupport.h"

using namespace engine;
using List = std::vector<std::string>;

namespace {

class QueryTest : public test::PhysicsTest {
protected:
    // A layer number that the test names through Layers::Define, so that its mask can be looked up
    // by name.
    static constexpr int kCircles = 8;
};

TEST_F(QueryTest, OverlapBoxOnOneLayerIgnoresTheOthers) {
    Layers::Define(kCircles, "TriggerCircle");
    auto* house = Circle("House", {0, 0}, 0.5f, true);
    house->gameObject()->SetLayer(kCircles);
    Box("Ground", {0, 0}, {10, 10});        // Default layer, under everything
    Circle("Tree", {0.3f, 0}, 0.5f, true);  // Default layer, overlapping too
    // On the masked layer but well away from the first box, so matching the layer alone must not
    // be enough to be found.
    auto* far = Circle("FarHouse", {5, 0}, 0.5f, true);
    far->gameObject()->SetLayer(kCircles);

    uint32_t mask = Layers::GetMask("TriggerCircle");
    // This box covers x from -0.3 to 0.7 and touches House, Ground and Tree. House is the one
    // among them on the masked layer.
    EXPECT_EQ(Physics2D::OverlapBox({0.2f, 0}, {1, 1}, 0, mask), house);
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0.2f, 0}, {1, 1}, 0, mask)), (List{"House"}));
    // Covers x from 2 to 3, between House, which ends at 0.5, and FarHouse, which starts at 4.5.
    // Ground lies under it but is masked out.
    EXPECT_EQ(Physics2D::OverlapBox({2.5f, 0}, {1, 1}, 0, mask), nullptr);
    EXPECT_EQ(Physics2D::OverlapBoxAll({0.2f, 0}, {1, 1}, 0).size(),
              3u);  // default mask: every layer it names
}

TEST_F(QueryTest, OverlapBoxHonoursItsAngle) {
    // The post covers 1.1 to 1.3 on both axes. The query box has a half size of 1.3, so its corner
    // reaches the post while it is unrotated.
    Box("Post", {1.2f, 1.2f}, {0.2f, 0.2f});
    // An axis-aligned 2x2 box reaches (1, 1); turned 45 degrees it doesn't reach that corner.
    EXPECT_NE(Physics2D::OverlapBox({0, 0}, {2.6f, 2.6f}, 0), nullptr);
    // Turned by 45 degrees, the box has a flat side facing the post, 1.3 from the centre. The
    // post's nearest corner (1.1, 1.1) is about 1.56 away.
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {2.6f, 2.6f}, 45), nullptr);
}

TEST_F(QueryTest, OverlapsComeInOrderOfDepthNearestFirst) {
    auto* back = Box("Back", {0, 0}, {2, 2});
    auto* front = Box("Front", {0, 0}, {2, 2});
    auto* middle = Circle("Middle", {0, 0}, 1);
    // Depth is z and the smallest comes first. The creation order is Back, Front, Middle, so
    // neither that order nor its reverse would pass.
    back->transform()->SetPosition({0, 0, 5});
    front->transform()->SetPosition({0, 0, -5});
    middle->transform()->SetPosition({0, 0, 0});
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.5f, 0.5f})), (List{"Front", "Middle", "Back"}));
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}), front);
    // The circle's nearest point to the origin is about 1.27 - 0.2 = 1.07 away, outside Middle's
    // radius of 1 but still inside the corners of both boxes.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0.9f, 0.9f}, 0.2f)), (List{"Front", "Back"}));
    EXPECT_TRUE(Physics2D::OverlapPointAll({5, 5}).empty());
}

TEST_F(QueryTest, RaycastHitsComeSortedByDistanceOncePerCollider) {
    Box("Far", {8, 0}, {1, 1});
    Circle("Near", {2, 0}, 0.5f);
    Box("Middle", {5, 0}, {1, 3});
    Box("Aside", {5, 5}, {1, 1});
    // Distances come out in world units whatever the direction's length: Near is hit at 2 - 0.5 =
    // 1.5, not at 0.75. Far is created first, so creation order would fail the checks below.
    auto hits = Physics2D::RaycastAll({0, 0}, {2, 0});  // direction needn't be unit length
    // ASSERT rather than EXPECT, because the lines below index into the result.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject()->name(), "Near");
    EXPECT_EQ(hits[1].collider->gameObject()->name(), "Middle");
    EXPECT_EQ(hits[2].collider->gameObject()->name(), "Far");
    EXPECT_NEAR(hits[0].distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hits[1].distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hits[1].point.x, 4.5f, 1e-4f);
    EXPECT_NEAR(hits[1].normal.x, -1.0f, 1e-4f);

    RaycastHit2D first = Physics2D::Raycast({0, 0}, {1, 0}, 3.0f);
    ASSERT_TRUE(first);
    EXPECT_EQ(first.collider->gameObject()->name(), "Near");
    // The fraction is relative to the maximum distance: 1.5 of 3 gives 0.5.
    EXPECT_NEAR(first.fraction, 0.5f, 1e-4f);
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 4.0f).size(), 1u);  // Middle starts at 4.5
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
}

TEST_F(QueryTest, ARayStartingInsideHitsAtOnceAndAZeroRayFindsWhatIsThere) {
    Box("Room", {0, 0}, {4, 4});
    Circle("Coin", {3, 0}, 0.25f);
    auto hits = Physics2D::RaycastAll({0, 0}, {1, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->gameObject()->name(), "Room");
    // A ray that starts inside a collider has no entry point, so it reports distance 0 and a
    // normal pointing back against the ray.
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[0].normal, (Vector2{-1, 0}));

    // With no direction the ray acts as a point test at its origin: it finds the room around it
    // and not the coin further off.
    auto still = Physics2D::RaycastAll({0, 0}, {0, 0});
    ASSERT_EQ(still.size(), 1u);
    EXPECT_EQ(still[0].collider->gameObject()->name(), "Room");

    Physics2D::queriesStartInColliders = false;
    hits = Physics2D::RaycastAll({0, 0}, {1, 0});
    ASSERT_EQ(hits.size(), 1u);  // the room is not seen from inside
    EXPECT_EQ(hits[0].collider->gameObject()->name(), "Coin");
    // The coin's near side is at 3 - 0.25.
    EXPECT_NEAR(hits[0].distance, 2.75f, 1e-4f);
}

TEST_F(QueryTest, LayerMasksAndTriggerSettingFilterEveryQuery) {
    // The two colliders differ in the filter that drops them: Hidden is solid but on the
    // ignore-raycast layer, Sensor is a trigger left on its initial layer.
    auto* hidden = Box("Hidden", {0, 0}, {1, 1});
    hidden->gameObject()->SetLayer(Physics2D::kIgnoreRaycastLayer);
    Box("Sensor", {0, 0}, {1, 1}, true);
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (List{"Sensor"}));
    // The default mask leaves out the ignore-raycast layer; asking for all layers brings Hidden
    // back.
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}, Physics2D::kAllLayers).size(), 2u);
    Physics2D::queriesHitTriggers = false;
    // Now both filters apply at once: Sensor is dropped as a trigger and Hidden by the default
    // mask.
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());
    EXPECT_TRUE(Physics2D::RaycastAll({-2, 0}, {1, 0}).empty());
    // The mask comes after the distance, so an unlimited distance has to be spelled out. Hidden is
    // the one hit, since triggers are still switched off.
    EXPECT_EQ(Physics2D::RaycastAll({-2, 0}, {1, 0}, Physics2D::kInfinity, Physics2D::kAllLayers).size(), 1u);
}

TEST_F(QueryTest, QueriesSkipDisabledCollidersAndUnsimulatedBodies) {
    // Three identical boxes in one place, so nothing but their state can tell them apart: a
    // disabled collider, a body that isn't simulated, and a plain one.
    auto* off = Box("Off", {0, 0}, {1, 1});
    off->SetEnabled(false);
    auto* ghost = Box("Ghost", {0, 0}, {1, 1});
    Body(ghost)->SetSimulated(false);
    Box("On", {0, 0}, {1, 1});
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (List{"On"}));
}

TEST_F(QueryTest, CameraRaysHitEachColliderInItsOwnPlane) {
    auto* card = Box("Card", {0, 0}, {2, 2});
    card->transform()->SetPosition({0, 0, -1});
    auto* table = Box("Table", {0, 0}, {10, 10});
    table->transform()->SetPosition({0, 0, 2});
    auto* tilted = Box("Off", {3, 3}, {1, 1});
    tilted->transform()->SetPosition({3, 3, 0});
    // The ray runs along z, so distance is the gap between planes: Card at -1 is 9 away and Table
    // at 2 is 12. The third box covers 2.5 to 3.5 and isn't under (0.5, 0.5).
    auto hits = Physics2D::GetRayIntersectionAll({0.5f, 0.5f, -10}, {0, 0, 1});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, card);
    EXPECT_NEAR(hits[0].distance, 9.0f, 1e-4f);
    EXPECT_EQ(hits[1].collider, table);
    // A slanted ray meets each plane at a different point.
    auto slanted = Physics2D::GetRayIntersectionAll({0, 0, -10}, {0.3f, 0.3f, 1});
    ASSERT_EQ(slanted.size(), 2u);
    EXPECT_EQ(slanted[0].collider, tilted);
    // Card, the nearest plane with a hit, is 9 away, beyond the limit of 5.
    EXPECT_EQ(Physics2D::GetRayIntersection({0.5f, 0.5f, -10}, {0, 0, 1}, 5.0f).collider, nullptr);
}

TEST_F(QueryTest, BadNumbersFindNothing) {
    // The room covers the origin, so a query that quietly treated NaN as 0 would find it and fail
    // the test.
    Box("Room", {0, 0}, {4, 4});
    float nan = std::nanf("");
    EXPECT_TRUE(Physics2D::OverlapPointAll({nan, 0}).empty());
    EXPECT_TRUE(Physics2D::OverlapBoxAll({0, 0}, {nan, 1}, 0).empty());
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, nan).empty());
    EXPECT_TRUE(Physics2D::RaycastAll({0, nan}, {1, 0}).empty());
    // With no z in its direction the ray stays at z = -1 and never reaches the room's plane at 0.
    EXPECT_TRUE(Physics2D::GetRayIntersectionAll({0, 0, -1}, {1, 0, 0}).empty());  // parallel to the planes
}

// ---- the layer matrix ----

class LayerMatrixTest : public test::PhysicsTest {};

TEST_F(LayerMatrixTest, IgnoringIsSymmetricAndResets) {
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 9));
    Physics2D::IgnoreLayerCollision(3, 9);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(3, 9));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 3));
    // Bit n of a layer's mask stands for layer n. Ignoring 9 must clear that bit and leave its
    // neighbour 8 set.
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(3) & (1u << 9), 0u);
    EXPECT_NE(Physics2D::GetLayerCollisionMask(3) & (1u << 8), 0u);
    // Layer 5 now collides with itself alone. The mask is set from one side, yet layer 0 must see
    // the change as well.
    Physics2D::SetLayerCollisionMask(5, 1u << 5);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(0, 5));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(5, 5));
    Clean();  // Engine::Reset
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 9));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, 5));
}

TEST_F(LayerMatrixTest, OutOfRangeLayersAreRefused) {
    // Capturing starts before the calls, because all three refusals are counted: -1, then 32 when
    // setting, then 32 when reading.
    LogCapture capture;
    Physics2D::IgnoreLayerCollision(-1, 3);
    Physics2D::IgnoreLayerCollision(3, 32);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 32));
    EXPECT_EQ(capture.Count(LogLevel::Error), 3u);
}

}  // namespace
