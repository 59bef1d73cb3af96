// Bodies: pose write-back, teleports, body types switched at run time, moves, constraints, mass.

#include <gtest/gtest.h>

#include "engine/physics/PhysicsTestSupport.h"

using namespace engine;

namespace {

// Tests here that need gravity set it themselves; the others rely on bodies not being pulled.
class BodyTest : public test::PhysicsTest {};

TEST_F(BodyTest, TheStepWritesThePoseBackToTheTransform) {
    auto* ball = Circle("Ball", {0, 0}, 0.5f);
    ball->transform()->SetPosition({0, 0, 3});
    auto* rb = Body(ball);
    rb->SetVelocity({10, 0});
    rb->SetAngularVelocity(90);
    // Without this, drag would slow the spin and 90 degrees per second for 0.1 s would come out
    // below 9.
    rb->SetAngularDrag(0);
    Step(5);  // 0.1 s
    Vector3 p = ball->transform()->position();
    EXPECT_NEAR(p.x, 1.0f, 1e-4f);
    EXPECT_EQ(p.z, 3.0f);  // z is the renderer's business
    EXPECT_NEAR(ball->transform()->eulerAngles().z, 9.0f, 1e-3f);
    EXPECT_NEAR(rb->position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(rb->rotation(), 9.0f, 1e-3f);
    // x = 1.4 is inside the circle only after the move, since it reached no further than 0.5 at
    // the start. The collider has followed the body, not just the Transform.
    EXPECT_NEAR(Physics2D::OverlapPoint({1.4f, 0})->transform()->position().x, 1.0f, 1e-4f);
}

TEST_F(BodyTest, GravityPullsDynamicBodiesScaledByTheirGravityScale) {
    Physics2D::gravity = {0, -10};
    auto* full = Body(Circle("Full", {0, 0}, 0.5f));
    auto* half = Body(Circle("Half", {5, 0}, 0.5f));
    half->SetGravityScale(0.5f);
    auto* fixed = Body(Circle("Kinematic", {10, 0}, 0.5f), RigidbodyType2D::Kinematic);
    Step(10);
    // Gravity of -10 for 10 steps of 0.02 s gives -2, and half of that at a scale of 0.5.
    EXPECT_NEAR(full->velocity().y, -2.0f, 1e-3f);
    EXPECT_NEAR(half->velocity().y, -1.0f, 1e-3f);
    // Compared exactly, as gravity must not act on a kinematic body at all.
    EXPECT_EQ(fixed->velocity().y, 0.0f);
    EXPECT_EQ(fixed->transform()->position().y, 0.0f);
}

TEST_F(BodyTest, MovingTheTransformTeleportsTheBody) {
    auto* rb = Body(Circle("Ball", {0, 0}, 0.5f));
    Step();
    rb->transform()->SetPosition({4, 2, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({4, 2})->attachedRigidbody(), rb);  // queries sync first
    EXPECT_EQ(rb->position(), (Vector2{4, 2}));
    Step();
    // The step must start from the new place and not write the old pose back over it.
    EXPECT_EQ(rb->transform()->position(), (Vector3{4, 2, 0}));
}

TEST_F(BodyTest, KinematicAndDynamicSwitchAtRunTime) {
    Physics2D::gravity = {0, -10};
    auto* animal = Circle("Animal", {0, 0}, 0.5f);
    auto* rb = Body(animal);
    Step(5);
    EXPECT_LT(rb->velocity().y, 0.0f);

    // Carried: kinematic, no gravity, and a dynamic body pushing it doesn't move it.
    rb->SetIsKinematic(true);
    EXPECT_TRUE(rb->isKinematic());
    // A kinematic body still moves with its own velocity, so the speed gained while falling has to
    // be cleared for it to stay put.
    rb->SetVelocity({0, 0});
    float y = animal->transform()->position().y;
    // Starts level with the animal with a gap of 0.2 between them. At speed 5 for 0.4 s it could
    // travel 2, so it does reach the animal.
    auto* pusher = Body(Circle("Pusher", {-1.2f, y}, 0.5f));
    pusher->SetGravityScale(0);
    pusher->SetVelocity({5, 0});
    Step(20);
    EXPECT_EQ(animal->transform()->position().y, y);
    // Exact comparison: the push may not shift a kinematic body even slightly.
    EXPECT_EQ(animal->transform()->position().x, 0.0f);
    // Contact holds the centres 1 apart, so the pusher ends near -1 and the limit leaves a small
    // margin.
    EXPECT_LT(pusher->transform()->position().x, -0.9f);  // stopped by the kinematic one

    // Let go: dynamic again, falls, and keeps the mass it had.
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    EXPECT_FLOAT_EQ(rb->mass(), 1.0f);
    Step(5);
    EXPECT_LT(animal->transform()->position().y, y);
}

TEST_F(BodyTest, AKinematicChildFollowsItsMovingParent) {
    auto* player = Body(Box("Player", {0, 0}, {1, 1}));
    auto* animal = Circle("Animal", {5, 5}, 0.3f);
    auto* rb = Body(animal, RigidbodyType2D::Kinematic);
    // Passing false keeps the local values instead of the world position; the place relative to
    // the player is then set on the next line.
    animal->transform()->SetParent(player->transform(), false);
    animal->transform()->SetLocalPosition({0, 1.9f, 0});
    Step();
    player->SetVelocity({10, 0});
    Step(5);
    Physics2D::SyncTransforms();  // the child's body catches up with the moved transform
    EXPECT_NEAR(rb->position().x, player->position().x, 1e-4f);
    EXPECT_NEAR(rb->position().y, 1.9f, 1e-4f);
    EXPECT_EQ(animal->attachedRigidbody(), rb);  // its own body, not the player's
}

TEST_F(BodyTest, MovePositionReachesTheTargetAndKeepsTheVelocity) {
    auto* robot = Body(Circle("Robot", {0, 0}, 0.3f), RigidbodyType2D::Kinematic);
    // 0.1 in one step of 0.02 s is a speed of 5, which must not be left on the body afterwards.
    robot->MovePosition({0.1f, 0.05f});
    Step();
    EXPECT_NEAR(robot->position().x, 0.1f, 1e-5f);
    EXPECT_NEAR(robot->position().y, 0.05f, 1e-5f);
    EXPECT_EQ(robot->velocity(), (Vector2{0, 0}));
    Step();
    EXPECT_NEAR(robot->position().x, 0.1f, 1e-5f);  // a move lasts one step
    robot->MovePosition({50, 0});                   // too far for one step: a teleport
    // Box2D by default limits a body to 2 units of travel per step, so 50 can't be reached by
    // speed alone.
    Step();
    EXPECT_EQ(robot->position(), (Vector2{50, 0}));
}

TEST_F(BodyTest, MovePositionOfADynamicBodyIsStoppedByWalls) {
    Box("Wall", {2, 0}, {1, 10});
    auto* player = Body(Box("Player", {0, 0}, {1, 1}));
    player->SetFreezeRotation(true);
    // Unhindered, 50 moves would carry the player to x = 5, far past the wall, and to y = 2.5.
    for (int i = 0; i < 50; ++i) {
        player->SetVelocity({0, 0});
        player->MovePosition(player->position() + Vector2{0.1f, 0.05f});
        Step();
    }
    EXPECT_LT(player->position().x, 1.02f);  // against the wall's face at 1.5 - 0.5
    EXPECT_GT(player->position().y, 0.5f);   // sliding along it, slowed by friction
    EXPECT_EQ(player->transform()->eulerAngles().z, 0.0f);
}

TEST_F(BodyTest, FrozenAxesDontMove) {
    Physics2D::gravity = {0, -10};
    auto* rb = Body(Circle("Bead", {0, 0}, 0.5f));
    // Freezes y alone. Gravity still pulls, so the exact 0 below shows that the axis is held and
    // not just slow.
    rb->SetConstraints(RigidbodyConstraints2D::FreezePositionY);
    rb->SetVelocity({1, 0});
    Step(10);
    EXPECT_EQ(rb->position().y, 0.0f);
    EXPECT_NEAR(rb->position().x, 0.2f, 1e-4f);
    EXPECT_FALSE(rb->freezeRotation());
    // Adds the rotation lock to the existing constraints instead of replacing them.
    rb->SetFreezeRotation(true);
    EXPECT_EQ(rb->constraints(),
              RigidbodyConstraints2D::FreezePositionY | RigidbodyConstraints2D::FreezeRotation);
}

TEST_F(BodyTest, MassIsOneUnlessTakenFromTheShapes) {
    auto* rb = Body(Box("Crate", {0, 0}, {2, 3}));
    // A new body weighs 1 whatever its shapes are; the 2 x 3 box doesn't count yet.
    EXPECT_FLOAT_EQ(rb->mass(), 1.0f);
    rb->SetMass(4.0f);
    EXPECT_FLOAT_EQ(rb->mass(), 4.0f);
    // From here the shapes decide, and the 4 set above no longer applies.
    rb->SetUseAutoMass(true);
    EXPECT_NEAR(rb->mass(), 6.0f, 0.1f);  // density 1 over 2 x 3 (plus Box2D's thin skin)
    LogCapture capture;
    rb->SetMass(-1.0f);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

TEST_F(BodyTest, SettingsAndMotionSurviveTheObjectBeingInactive) {
    auto* ball = Circle("Ball", {0, 0}, 0.5f);
    auto* rb = Body(ball);
    rb->SetVelocity({2, 0});
    rb->SetDrag(0.0f);
    // From here to the reactivation the body takes no part in the world, yet its getters and
    // setters must go on working.
    ball->gameObject()->SetActive(false);
    EXPECT_EQ(rb->velocity(), (Vector2{2, 0}));
    EXPECT_FALSE(rb->IsAwake());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    // Changed while inactive, and must be in effect once the object returns.
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    ball->gameObject()->SetActive(true);
    EXPECT_TRUE(rb->isKinematic());
    Step(5);
    // The velocity set before the pause resumes: 2 for 0.1 s gives 0.2.
    EXPECT_NEAR(rb->position().x, 0.2f, 1e-4f);
}

TEST_F(BodyTest, ABodyCantBeDisabledAndSetPositionMovesBothBodyAndTransform) {
    auto* rb = Body(Circle("Ball", {0, 0}, 0.5f));
    // Ignored: the body still reports itself as enabled.
    rb->SetEnabled(false);
    EXPECT_TRUE(rb->enabled());
    rb->SetPosition({3, 4});
    rb->SetRotation(30);
    // Read without a step in between, so the setters must write to the Transform at once.
    EXPECT_EQ(rb->transform()->position(), (Vector3{3, 4, 0}));
    EXPECT_FLOAT_EQ(rb->transform()->eulerAngles().z, 30.0f);
    EXPECT_EQ(rb->position(), (Vector2{3, 4}));
    LogCapture capture;
    rb->SetVelocity({std::nanf(""), 0});
    rb->MovePosition({0, std::numeric_limits<float>::infinity()});
    EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
    // Shows that the refused values left nothing behind: neither a velocity nor a pending move
    // acts in this step.
    Step();
    EXPECT_EQ(rb->position(), (Vector2{3, 4}));
}

TEST_F(BodyTest, AddingABodyTakesOverTheObjectsCollidersAndRemovingItLeavesThemStatic) {
    Physics2D::gravity = {0, -10};
    auto* crate = Box("Crate", {0, 0}, {1, 1});
    // Sits on a child object and has the default size of 1 x 1, so it covers y from 0 to 1, half a
    // unit above the crate.
    auto* lid = Make("Lid", {0, 0.5f}, crate->transform())->AddComponent<BoxCollider2D>();
    EXPECT_EQ(crate->attachedRigidbody(), nullptr);
    auto* rb = Body(crate);
    Step();
    EXPECT_EQ(crate->attachedRigidbody(), rb);
    // A collider on a child without its own body belongs to the parent's body.
    EXPECT_EQ(lid->attachedRigidbody(), rb);
    Step(10);
    float y = crate->transform()->position().y;
    EXPECT_LT(y, 0.0f);
    EXPECT_NEAR(lid->transform()->position().y, y + 0.5f, 1e-4f);
    // Takes effect right away. Gravity is still on, so staying at y during the next steps shows
    // that the colliders have become static.
    DestroyImmediate(rb);
    Step(10);
    EXPECT_EQ(crate->attachedRigidbody(), nullptr);
    EXPECT_EQ(crate->transform()->position().y, y);
    // 0.9 above the crate's centre: the crate ends at 0.5 and the lid at 1, so the lid alone is
    // there.
    EXPECT_EQ(Physics2D::OverlapPoint({0, y + 0.5f + 0.4f}), lid);
}

}  // namespace
