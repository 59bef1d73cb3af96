// Collider shapes and how they follow their Transforms.

#include <gtest/gtest.h>

#include "engine/physics/PhysicsTestSupport.h"

using namespace engine;

namespace {

class ColliderTest : public test::PhysicsTest {};

// Compares edges with a small tolerance, because positions and sizes pass through float arithmetic
// on the way to the bounds.
void ExpectRect(const Rect& r, float xmin, float ymin, float xmax, float ymax) {
    EXPECT_NEAR(r.xMin(), xmin, 1e-4f);
    EXPECT_NEAR(r.yMin(), ymin, 1e-4f);
    EXPECT_NEAR(r.xMax(), xmax, 1e-4f);
    EXPECT_NEAR(r.yMax(), ymax, 1e-4f);
}

TEST_F(ColliderTest, AStaticColliderFollowsItsMovedTransform) {
    auto* sign = Box("Sign", {0, 0}, {1, 1});
    EXPECT_TRUE(sign->OverlapPoint({0, 0}));
    // No Step() follows. Point queries must pick up transform changes themselves, or they would
    // answer from the old place.
    sign->transform()->SetPosition({10, 0, 0});
    EXPECT_FALSE(sign->OverlapPoint({0, 0}));
    EXPECT_TRUE(sign->OverlapPoint({10, 0}));
    EXPECT_EQ(Physics2D::OverlapPoint({10.4f, 0.4f}), sign);
    sign->transform()->SetLocalEulerAngles({0, 0, 45});
    // Turned by 45 degrees, the unit box reaches about 0.707 along each axis and holds points
    // where |dx| + |dy| is at most that. Here the sum is 0.9, so the point is outside, while 0.65
    // on the axis is inside.
    EXPECT_FALSE(sign->OverlapPoint({10.45f, 0.45f}));  // the corner turned away
    EXPECT_TRUE(sign->OverlapPoint({10.65f, 0}));       // and another came round
    // A width of 1 scaled by 4 reaches 2 to each side of x = 10, hence 8 to 12.
    sign->transform()->SetLocalScale({4, 1, 1});
    sign->transform()->SetLocalEulerAngles({0, 0, 0});
    EXPECT_TRUE(sign->OverlapPoint({11.9f, 0}));
    ExpectRect(sign->bounds(), 8, -0.5f, 12, 0.5f);
}

TEST_F(ColliderTest, AMovedParentCarriesItsChildrensColliders) {
    auto* island = Make("Island", {0, 0});
    auto* fence = Make("Fence", {2, 0}, island->transform())->AddComponent<BoxCollider2D>();
    island->transform()->SetPosition({0, 5, 0});
    // The fence's local (2, 0) turns to (0, 2), and the island's move adds 5, which puts it at (0,
    // 7).
    island->transform()->SetLocalEulerAngles({0, 0, 90});
    EXPECT_TRUE(fence->OverlapPoint({0, 7}));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 7}), fence);
}

TEST_F(ColliderTest, ChildCollidersOfABodyKeepTheirPlaceOnIt) {
    auto* cart = Make("Cart", {0, 0});
    auto* rb = cart->AddComponent<Rigidbody2D>();
    auto* wheel = Make("Wheel", {1, -1}, cart->transform())->AddComponent<CircleCollider2D>();
    wheel->SetRadius(0.25f);
    rb->SetVelocity({5, 0});
    rb->SetAngularVelocity(0);
    // Ten steps at 5 units a second carry the cart about 1 unit, so the wheel goes from x = 1 to
    // about 2, within its radius of 0.25.
    Step(10);
    EXPECT_TRUE(wheel->OverlapPoint({2, -1}));
    // Moving the child on the body rebuilds its shape where it now is.
    wheel->transform()->SetLocalPosition({-1, -1, 0});
    // The cart is now near x = 1, so local -1 lands at world 0.
    EXPECT_TRUE(wheel->OverlapPoint({0, -1}));
    EXPECT_FALSE(wheel->OverlapPoint({2, -1}));
}

TEST_F(ColliderTest, OffsetsAndScalesShapeEveryKind) {
    auto* box = Box("Box", {0, 0}, {2, 1});
    // The offset shifts the shape, not the object: -1 to 1 becomes 0 to 2.
    box->SetOffset({1, 0});
    ExpectRect(box->bounds(), 0, -0.5f, 2, 0.5f);

    auto* circle = Circle("Circle", {5, 0}, 0.5f);
    // The radius is 0.5 * 3 = 1.5 on both axes, so the shape stays a circle.
    circle->transform()->SetLocalScale({2, 3, 1});  // the larger scale sets the radius
    ExpectRect(circle->bounds(), 3.5f, -1.5f, 6.5f, 1.5f);

    auto* edge = Make("Edge", {0, 5})->AddComponent<EdgeCollider2D>();
    // Three points give two segments; the chain is not closed. They are local to the object at (0,
    // 5), so the bounds run from y = 5 to 7.
    std::vector<Vector2> pts = {{0, 0}, {2, 0}, {2, 2}};
    edge->SetPoints(pts);
    EXPECT_EQ(edge->edgeCount(), 2);
    ExpectRect(edge->bounds(), 0, 5, 2, 7);
    EXPECT_FALSE(edge->OverlapPoint({1, 5}));  // a line holds no point
    auto hit = Physics2D::Raycast({1, 10}, {0, -1});
    EXPECT_EQ(hit.collider, edge);
    EXPECT_NEAR(hit.point.y, 5.0f, 1e-4f);
    auto fromBelow = Physics2D::Raycast({1, 4}, {0, 1});  // two-sided
    EXPECT_EQ(fromBelow.collider, edge);
}

TEST_F(ColliderTest, DegenerateShapesAreSkippedNotReplaced) {
    // Four ways to have no area: zero height, zero radius, zero scale and a NaN size. Each must
    // leave the collider without a shape, not with a tiny or default one.
    auto* flat = Box("Flat", {0, 0}, {1, 0});
    auto* zero = Circle("Zero", {0, 0}, 0);
    auto* squashed = Box("Squashed", {0, 0}, {1, 1});
    squashed->transform()->SetLocalScale({0, 1, 1});
    // Every ordered comparison with NaN is false, so a plain "size <= 0" test would let this one
    // through.
    auto* nan = Box("Nan", {0, 0}, {std::nanf(""), 1});
    Step();
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());
    // The width is 0 although the size asks for 1: with no shape, the bounds are empty.
    EXPECT_EQ(flat->bounds().width, 0.0f);
    EXPECT_FALSE(zero->OverlapPoint({0, 0}));
    EXPECT_FALSE(nan->OverlapPoint({0, 0}));
    // Being skipped is not permanent. A usable scale brings the shape back, again without a step.
    squashed->transform()->SetLocalScale({1, 1, 1});
    EXPECT_TRUE(squashed->OverlapPoint({0, 0}));
}

TEST_F(ColliderTest, BoundsOfAColliderOutsideTheWorldAreEmptyAtItsObject) {
    auto* box = Box("Box", {3, 4}, {2, 2});
    box->SetEnabled(false);
    // With its shape gone, the rect falls back to the object's position (3, 4) with zero size, not
    // to the box's former corner at (2, 3).
    Rect r = box->bounds();
    EXPECT_EQ(r, Rect(3, 4, 0, 0));
}

TEST_F(ColliderTest, InstantiateCopiesTheSettingsAndTheCopyStandsAlone) {
    auto* original = Box("Crate", {0, 0}, {2, 2}, true);
    original->SetOffset({0.5f, 0});
    Body(original, RigidbodyType2D::Kinematic)->SetGravityScale(0.25f);
    GameObject* copy = Instantiate(*original->gameObject());
    auto* box = copy->GetComponent<BoxCollider2D>();
    auto* rb = copy->GetComponent<Rigidbody2D>();
    ASSERT_TRUE(box && rb);
    EXPECT_EQ(box->size(), (Vector2{2, 2}));
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->offset(), (Vector2{0.5f, 0}));
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_EQ(rb->gravityScale(), 0.25f);
    // Until now the copy lies exactly on the original. Moving it lets the point queries tell them
    // apart; with the copied offset its centre is at 10.5.
    copy->transform()->SetPosition({10, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({10.5f, 0}), box);
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0}), original);
    // The copy must still answer after this, which shows that it doesn't lean on the original's
    // shape or body.
    DestroyImmediate(original->gameObject());
    EXPECT_EQ(Physics2D::OverlapPoint({10.5f, 0}), box);
}

}  // namespace
