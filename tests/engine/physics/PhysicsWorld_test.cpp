// The physics world inside the frame loop: fixed steps, callbacks between frames' work, reset.

#include <gtest/gtest.h>

#include "engine/physics/PhysicsTestSupport.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;
using Lines = std::vector<std::string>;

namespace {

// Moves its object by a fixed distance per fixed step and notes in Update where the object has got
// to, which exposes the order of the two around the physics step.
class Walker : public ComponentT<Walker> {
public:
    static constexpr std::string_view kTypeName = "Walker";
    Vector2 step{0.1f, 0};
    Vector2 seenInUpdate;
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody2D>();
        // Clears any speed left from earlier steps, so the requested move is the whole motion.
        rb->SetVelocity({0, 0});
        rb->MovePosition(rb->position() + step);
    }
    void Update() override { seenInUpdate = Vector2(transform()->position()); }
};

class WorldTest : public test::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // Set after the base SetUp, so this is the value in force when the test starts.
        Time::fixedDeltaTime = 1.0f / 60.0f;  // one fixed step per frame
    }
};

TEST_F(WorldTest, EachFixedStepMovesBodiesAfterFixedUpdateAndBeforeUpdate) {
    auto* player = Box("Player", {0, 0}, {1, 1});
    Body(player)->SetFreezeRotation(true);
    auto* walker = player->gameObject()->AddComponent<Walker>();
    // Ten steps of 0.1 make 1.0. If Update ran before the physics step it would still see 0.9, and
    // without the write-back it would see 0.
    Frames(10);
    EXPECT_NEAR(walker->seenInUpdate.x, 1.0f, 1e-4f);
    EXPECT_NEAR(player->transform()->position().x, 1.0f, 1e-4f);
}

TEST_F(WorldTest, TriggersFireInFramesAndADestroyedObjectLeavesAtTheFramesEnd) {
    auto* zone = Box("Zone", {1, 0}, {1, 1}, true);
    // Destroys the player from inside the callback. The object has to survive until the end of the
    // frame, since its own TriggerEnter is delivered after the zone's.
    Listen(zone)->react = [](const std::string& what, Collider2D& other) {
        if (what == "TriggerEnter") Destroy(other.gameObject());
    };
    auto* player = Box("Player", {0, 0}, {0.5f, 0.5f});
    Body(player);
    player->gameObject()->AddComponent<Walker>();
    Listen(player);
    // The player's edge meets the zone after about three frames. The rest of the 20 show that
    // nothing more is reported once it is gone.
    Frames(20);
    EXPECT_EQ(Take(), (Lines{"Zone TriggerEnter Player", "Player TriggerEnter Zone",
                             "Zone TriggerExit Player", "Player TriggerExit Zone"}));
    EXPECT_EQ(GameObject::Find("Player"), nullptr);
}

TEST_F(WorldTest, CallbacksMayQueryButNotStep) {
    auto* zone = Box("Zone", {0, 0}, {2, 2}, true);
    // Both start with the value that fails the checks below, so the test can't pass if the
    // callback never runs.
    size_t seen = 0;
    bool stepped = true;
    Listen(zone)->react = [&](const std::string& what, Collider2D&) {
        if (what != "TriggerEnter") return;
        // Queries work in the middle of a step and see both the zone and the ball.
        seen = Physics2D::OverlapPointAll({0, 0}).size();
        stepped = Physics2D::Simulate(0.02f);
    };
    Body(Circle("Ball", {0, 0}, 0.5f));
    LogCapture capture;
    Step();
    EXPECT_EQ(seen, 2u);
    EXPECT_FALSE(stepped);
    EXPECT_TRUE(capture.Contains("refused"));
}

TEST_F(WorldTest, ResetEmptiesTheWorldAndRestoresTheSettings) {
    // Leaves something behind in each kind of state that the reset must clear: a collider, two
    // settings and the layer matrix.
    Box("Rock", {0, 0}, {1, 1});
    Physics2D::gravity = {0, -10};
    Physics2D::queriesHitTriggers = false;
    Physics2D::IgnoreLayerCollision(0, 0);
    Clean();
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());
    EXPECT_EQ(Physics2D::gravity, (Vector2{0, 0}));
    EXPECT_TRUE(Physics2D::queriesHitTriggers);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, 0));
    // The world must be usable again after the reset, not merely empty.
    auto* again = Box("Rock", {0, 0}, {1, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), again);
}

TEST_F(WorldTest, ABodyMovingAndTurningKeepsItsFixtures) {
    // Rebuilding shapes every step would throw away Box2D's contact state; the pose written back
    // to the Transform must read as "unchanged" for the colliders on the body.
    auto* base = Make("Base", {0, 0});
    // The turned and scaled parent makes each pose pass through a conversion to local values and
    // back, where rounding could make an unchanged shape look changed.
    base->transform()->SetLocalEulerAngles({0, 0, 30});
    base->transform()->SetLocalScale({2, 2, 1});
    auto* spinner = Make("Spinner", {1, 1}, base->transform());
    auto* rb = spinner->AddComponent<Rigidbody2D>();
    auto* own = spinner->AddComponent<BoxCollider2D>();
    auto* arm = Make("Arm", {1, 0}, spinner->transform())->AddComponent<CircleCollider2D>();
    rb->SetVelocity({1, 2});
    rb->SetAngularVelocity(200);
    Step();
    auto& world = physics::PhysicsWorld::Get();
    // Taken after the first step, so the initial building of the shapes isn't counted.
    uint64_t builds = world.shapeBuilds();
    Step(60);
    // Shows that the body really turned; otherwise an unchanged build count would prove nothing.
    // The absolute value allows for an angle that has wrapped to negative.
    EXPECT_GT(std::fabs(spinner->transform()->localEulerAngles().z), 100.0f);
    EXPECT_EQ(world.shapeBuilds(), builds);
    // The shape on the child object has followed the body without being rebuilt.
    EXPECT_TRUE(arm->OverlapPoint(Vector2(arm->transform()->position())));
    // A real change still rebuilds.
    own->SetSize({2, 2});
    Step();
    // Exactly one more: the resized box is rebuilt and the arm's circle on the same body is left
    // alone.
    EXPECT_EQ(world.shapeBuilds(), builds + 1);
}

TEST_F(WorldTest, SimulateRefusesStepsThatAreNotAboveZero) {
    LogCapture capture;
    EXPECT_FALSE(Physics2D::Simulate(0));
    EXPECT_FALSE(Physics2D::Simulate(-1));
    // NaN fails every comparison, so a test for "zero or less" would let it through. The step has
    // to be shown to be above zero.
    EXPECT_FALSE(Physics2D::Simulate(std::nanf("")));
    EXPECT_TRUE(Physics2D::Simulate(0.02f));
}

}  // namespace
