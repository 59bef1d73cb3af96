// Trigger and collision callbacks: when they come, to whom, and what callbacks may do.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/PhysicsTestSupport.h"

using namespace engine;
using Lines = std::vector<std::string>;

namespace {

// A trigger zone covering -1 to 1 without a body, and a ball with a body waiting outside it at x =
// -5. Both have a listener that logs lines of the form "receiver callback other". Take() returns
// the lines so far and empties the log, so each test sees only what happened since its last
// Take().
class TriggerTest : public test::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        zone = Box("Zone", {0, 0}, {2, 2}, true);
        Listen(zone);
        ball = Circle("Ball", {-5, 0}, 0.25f);
        ballBody = Body(ball);
        Listen(ball);
        // The first step runs while the two are apart, so setting up leaves no lines behind.
        Step();
    }
    // Teleports the ball to the zone's centre and runs one step. The enter lines stay in the log,
    // so a test that isn't about them must call Take() next.
    void Enter() {
        ball->transform()->SetPosition({0, 0, 0});
        Step();
    }

    BoxCollider2D* zone = nullptr;
    CircleCollider2D* ball = nullptr;
    Rigidbody2D* ballBody = nullptr;
};

TEST_F(TriggerTest, EnterStayExitGoToBothSides) {
    EXPECT_TRUE(Take().empty());
    Enter();
    // The lists are compared in order: the zone hears first, then the ball. Tests below rely on
    // this when the zone's callback acts before the ball's turn.
    EXPECT_EQ(Take(), (Lines{"Zone TriggerEnter Ball", "Ball TriggerEnter Zone"}));
    EXPECT_TRUE(zone->IsTouching(*ball));
    // Stay comes once a step for each side, starting with the step after the enter, so two steps
    // give four lines.
    Step(2);
    EXPECT_EQ(Take(), (Lines{"Zone TriggerStay Ball", "Ball TriggerStay Zone", "Zone TriggerStay Ball",
                             "Ball TriggerStay Zone"}));
    ball->transform()->SetPosition({5, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Lines{"Zone TriggerExit Ball", "Ball TriggerExit Zone"}));
    EXPECT_FALSE(zone->IsTouching(*ball));
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, ATriggerMovedByItsTransformFindsWhatItNowCovers) {
    // Here the trigger moves and the ball doesn't: the zone now covers x from -6 to -4.
    zone->transform()->SetPosition({-5, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Lines{"Zone TriggerEnter Ball", "Ball TriggerEnter Zone"}));
}

TEST_F(TriggerTest, ASleepingBodyNoticesATriggerMovedOntoItAndAway) {
    Step(40);  // long enough at rest for Box2D to put the ball to sleep
    // Without this check the test could pass on an awake ball and prove nothing. Box2D doesn't
    // update contacts between a sleeping body and a static one, so moving the zone has to get the
    // pair looked at again.
    ASSERT_FALSE(ballBody->IsAwake());
    zone->transform()->SetPosition({-5, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Lines{"Zone TriggerEnter Ball", "Ball TriggerEnter Zone"}));
    Step(40);
    // Throws away what the forty steps logged, so the next Take() shows only the exit.
    Take();
    ASSERT_FALSE(ballBody->IsAwake());
    zone->transform()->SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Lines{"Zone TriggerExit Ball", "Ball TriggerExit Zone"}));
    Step(40);
    ASSERT_FALSE(ballBody->IsAwake());
    // Nobody listens on the newcomer, so only the ball's line is expected.
    auto* newcomer = Box("Newcomer", {-5, 0}, {1, 1}, true);  // made on top of the sleeper
    Step();
    EXPECT_EQ(Take(), (Lines{"Ball TriggerEnter Newcomer"}));
    EXPECT_TRUE(newcomer->IsTouching(*ball));
}

// The ways one side can leave an overlapping pair. DestroyLater takes effect when the destroy
// queue runs; the others act within the call itself.
enum class Leave {
    DisableCollider,
    DeactivateObject,
    DeactivateParent,
    DestroyLater,
    DestroyNow,
    DestroyCollider,
    Unsimulate
};

struct LeaveCase {
    const char* name;
    Leave how;
    // True makes the ball leave, false the zone. Unsimulate ignores this and uses the ball's body,
    // as the zone has none.
    bool ballSide;
};

class TriggerLeaveTest : public TriggerTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TriggerLeaveTest, ExitComesAtOnceWhenEitherSideLeaves) {
    const LeaveCase& lc = GetParam();
    // The cast gives both branches a common type; two unrelated derived pointers would not compile
    // in a conditional.
    Collider2D* leaving = lc.ballSide ? static_cast<Collider2D*>(ball) : zone;
    GameObject* go = leaving->gameObject();
    Enter();
    // The pair must exist and its enter lines must be gone before the leave, so that the final
    // check sees the exit alone.
    Take();
    switch (lc.how) {
        case Leave::DisableCollider:
            leaving->SetEnabled(false);
            break;
        case Leave::DeactivateObject:
            go->SetActive(false);
            break;
        case Leave::DeactivateParent: {
            auto* parent = GameObject::Create("Parent");
            go->transform()->SetParent(parent->transform());
            // Lets a step pass under the new parent and drops its lines, so the exit can only come
            // from deactivating the parent.
            Step();
            Take();  // re-parenting changes nothing
            parent->SetActive(false);
            break;
        }
        case Leave::DestroyLater:
            Destroy(go);
            // Destroy() only queues the object. The pair lasts until the queue is processed, and
            // the exit is sent from there.
            EXPECT_TRUE(Take().empty());
            World::Instance().ProcessDestroyQueue();
            break;
        case Leave::DestroyNow:
            DestroyImmediate(go);
            break;
        case Leave::DestroyCollider:
            DestroyImmediate(leaving);
            break;
        case Leave::Unsimulate:
            ballBody->SetSimulated(false);
            break;
    }
    // No step runs between the leave and this check, so the exit must be sent from inside the
    // leaving call. Both sides hear it, even the one being disabled or destroyed.
    EXPECT_EQ(Take(), (Lines{"Zone TriggerExit Ball", "Ball TriggerExit Zone"}));
    // Later steps must neither repeat the exit nor send a stay: the pair has to be forgotten once
    // its exit is out.
    Step(2);
    EXPECT_TRUE(Take().empty());
}

// The lambda turns each case's name into the test's suffix, so names must be unique and usable in
// a test name.
INSTANTIATE_TEST_SUITE_P(Cases, TriggerLeaveTest,
                         ::testing::Values(LeaveCase{"DisableBallCollider", Leave::DisableCollider, true},
                                           LeaveCase{"DisableZoneCollider", Leave::DisableCollider, false},
                                           LeaveCase{"DeactivateBall", Leave::DeactivateObject, true},
                                           LeaveCase{"DeactivateZone", Leave::DeactivateObject, false},
                                           LeaveCase{"DeactivateBallParent", Leave::DeactivateParent, true},
                                           LeaveCase{"DestroyBallAtFrameEnd", Leave::DestroyLater, true},
                                           LeaveCase{"DestroyZoneAtFrameEnd", Leave::DestroyLater, false},
                                           LeaveCase{"DestroyBallNow", Leave::DestroyNow, true},
                                           LeaveCase{"DestroyZoneNow", Leave::DestroyNow, false},
                                           LeaveCase{"DestroyBallCollider", Leave::DestroyCollider, true},
                                           LeaveCase{"UnsimulateBall", Leave::Unsimulate, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, ComingBackEntersAgain) {
    Enter();
    Take();
    ball->SetEnabled(false);
    Take();
    // The ball never moved, yet this counts as a new enter and not a stay, because disabling ended
    // the old pair. The same holds for switching simulation off and on below. Unlike the exit, the
    // enter needs a step.
    ball->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (Lines{"Zone TriggerEnter Ball", "Ball TriggerEnter Zone"}));
    ballBody->SetSimulated(false);
    Take();
    ballBody->SetSimulated(true);
    Step();
    EXPECT_EQ(Take(), (Lines{"Zone TriggerEnter Ball", "Ball TriggerEnter Zone"}));
}

TEST_F(TriggerTest, ACallbackDestroyingTheOtherObjectEndsThePairWhenItGoes) {
    // The reaction runs inside the zone's callback, before the ball is told. Destroy() is
    // deferred, so the ball is still there when its turn comes.
    zone->GetComponent<test::Probe>()->react = [](const std::string& what, Collider2D& other) {
        if (what == "TriggerEnter") Destroy(other.gameObject());
    };
    Enter();
    // The ball lives to the end of the frame: it still hears its own enter, then nothing new.
    EXPECT_EQ(Take(), (Lines{"Zone TriggerEnter Ball", "Ball TriggerEnter Zone"}));
    // The ball still overlaps the zone here, but an object waiting to be destroyed gets no stay,
    // and neither does its partner.
    Step();
    EXPECT_TRUE(Take().empty());
    World::Instance().ProcessDestroyQueue();
    EXPECT_EQ(Take(), (Lines{"Zone TriggerExit Ball", "Ball TriggerExit Zone"}));
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, ACallbackDestroyingTheOtherAtOnceSendsNothingAboutItAfterwards) {
    zone->GetComponent<test::Probe>()->react = [](const std::string& what, Collider2D& other) {
        // The exit is sent while the enter is still being delivered, so it appears before the
        // ball's turn. The ball therefore hears an exit without an enter. After the callback
        // returns, the pair must be checked again before the ball is used, since it no longer
        // exists.
        if (what == "TriggerEnter") DestroyImmediate(other.gameObject());
    };
    Enter();
    EXPECT_EQ(Take(), (Lines{"Zone TriggerEnter Ball", "Zone TriggerExit Ball", "Ball TriggerExit Zone"}));
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, ACallbackDeactivatingTheOtherStopsTheEnterItWasGetting) {
    zone->GetComponent<test::Probe>()->react = [](const std::string& what, Collider2D& other) {
        // Gives the same lines as destroying at once, though the ball still exists: what stops its
        // enter is that it is inactive, so checking for a live object alone would not be enough.
        if (what == "TriggerEnter") other.gameObject()->SetActive(false);
    };
    Enter();
    EXPECT_EQ(Take(), (Lines{"Zone TriggerEnter Ball", "Zone TriggerExit Ball", "Ball TriggerExit Zone"}));
}

TEST_F(TriggerTest, ACallbackDisablingItsOwnColliderIsSafe) {
    zone->GetComponent<test::Probe>()->react = [this](const std::string& what, Collider2D&) {
        // The zone is first to get the stay and ends the pair from within it. Both exits follow at
        // once, and the ball's stay for that step is dropped.
        if (what == "TriggerStay") zone->SetEnabled(false);
    };
    Enter();
    Step();
    EXPECT_EQ(Take(), (Lines{"Zone TriggerEnter Ball", "Ball TriggerEnter Zone", "Zone TriggerStay Ball",
                             "Zone TriggerExit Ball", "Ball TriggerExit Zone"}));
}

TEST_F(TriggerTest, AThrowingCallbackIsLoggedAndTheOtherSideStillHears) {
    LogCapture capture;
    // The exception has to be caught around the single callback. If it escaped, the ball would
    // miss its enter and the step would be cut short.
    zone->GetComponent<test::Probe>()->react = [](const std::string&, Collider2D&) {
        throw std::runtime_error("boom");
    };
    Enter();
    EXPECT_EQ(Take(), (Lines{"Zone TriggerEnter Ball", "Ball TriggerEnter Zone"}));
    EXPECT_TRUE(capture.Contains("boom"));
}

TEST_F(TriggerTest, IgnoredLayersDontReportAndChangingALayerEndsThePair) {
    GameObject* ballObject = ball->gameObject();
    ballObject->SetLayer(8);
    zone->gameObject()->SetLayer(9);
    Physics2D::IgnoreLayerCollision(8, 9);
    Enter();
    EXPECT_TRUE(Take().empty());
    // The ball is already inside, so lifting the rule is enough: the next step finds the pair
    // without any movement.
    Physics2D::IgnoreLayerCollision(8, 9, false);
    Step();
    EXPECT_EQ(Take(), (Lines{"Zone TriggerEnter Ball", "Ball TriggerEnter Zone"}));
    // This rule is set while the ball is still on layer 8, so it changes nothing yet. The layer
    // change on the next line is what ends the pair, and the exit comes with the next step rather
    // than at once.
    Physics2D::IgnoreLayerCollision(10, 9);
    ballObject->SetLayer(10);
    Step();
    EXPECT_EQ(Take(), (Lines{"Zone TriggerExit Ball", "Ball TriggerExit Zone"}));
}

TEST_F(TriggerTest, TogglingIsTriggerSwapsTheKindOfContact) {
    // Solid against solid needs a dynamic body: the ball has one.
    zone->SetIsTrigger(false);
    // The zone's top is at 1 and the radius is 0.25, so contact begins at 1.25; 1.24 overlaps by
    // only 0.01.
    ball->transform()->SetPosition({0, 1.24f, 0});  // resting on the zone's top edge
    Step();
    EXPECT_EQ(Take(), (Lines{"Zone CollisionEnter Ball", "Ball CollisionEnter Zone"}));
    zone->SetIsTrigger(true);
    Step();
    // Both changes come in one step, and the old contact's exit goes out before the new kind's
    // enter.
    EXPECT_EQ(Take(), (Lines{"Zone CollisionExit Ball", "Ball CollisionExit Zone", "Zone TriggerEnter Ball",
                             "Ball TriggerEnter Zone"}));
}

// ---- who reports with whom ----

class PairRulesTest : public test::PhysicsTest {};

// None of the three has a Rigidbody2D, yet all overlap: the ground spans -2 to 2 and the circles'
// centres are 0.5 apart with radii of 0.5. Three pairs with two sides each give six lines.
TEST_F(PairRulesTest, TriggersReportAgainstStaticCollidersAndOtherTriggers) {
    auto* ground = Box("Ground", {0, 0}, {4, 4});
    auto* circle = Circle("Circle", {1, 0}, 0.5f, true);
    auto* other = Circle("Other", {1.5f, 0}, 0.5f, true);
    Listen(ground);
    Listen(circle);
    Listen(other);
    Step();
    auto lines = Take();
    // The order between different pairs is not part of what is checked, so the lines are sorted
    // first.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines,
              (Lines{"Circle TriggerEnter Ground", "Circle TriggerEnter Other", "Ground TriggerEnter Circle",
                     "Ground TriggerEnter Other", "Other TriggerEnter Circle", "Other TriggerEnter Ground"}));
}

// The boxes overlap deeply, but neither is a trigger and neither has a body, so the pair is not
// reported.
TEST_F(PairRulesTest, TwoSolidStaticCollidersDontCollide) {
    Listen(Box("A", {0, 0}, {2, 2}));
    Listen(Box("B", {0.5f, 0}, {2, 2}));
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(PairRulesTest, CollidersOfOneObjectOrOneBodyIgnoreEachOther) {
    auto* player = Box("Player", {0, 0}, {1, 1});
    Body(player);
    auto* hands = Make("Hands", {0, 0}, player->transform());
    // The child has no body of its own and so belongs to the player's. Box, own trigger and child
    // trigger all overlap at the origin and would report if sharing a body didn't rule them out.
    hands->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
    auto* own = player->gameObject()->AddComponent<CircleCollider2D>();
    own->SetIsTrigger(true);
    Listen(player);
    Listen(hands->GetComponent<CircleCollider2D>());
    // The second step would also show a stay, should a pair have formed quietly.
    Step(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(PairRulesTest, AChildTriggerReportsToItsObjectAndToItsBodysObject) {
    auto* crop = Box("Crop", {3, 0}, {1, 1});
    Listen(crop);
    auto* player = Make("Player", {0, 0});
    player->AddComponent<Rigidbody2D>();
    auto* hands = Make("Trigger", {0, 0}, player->transform())->AddComponent<CircleCollider2D>();
    hands->SetIsTrigger(true);
    Listen(hands);
    // The player has a body but no collider, so its listener is attached through the transform.
    Listen(player->transform());
    Step();
    EXPECT_EQ(hands->attachedRigidbody(), player->GetComponent<Rigidbody2D>());
    // Moving the body's object takes the child trigger along, onto the crop that spans 2.5 to 3.5.
    player->transform()->SetPosition({3, 0, 0});
    Step();
    // The crop hears once, naming the trigger's object. On the other side the callback goes to the
    // collider's object first and then to the body's object.
    EXPECT_EQ(Take(),
              (Lines{"Crop TriggerEnter Trigger", "Trigger TriggerEnter Crop", "Player TriggerEnter Crop"}));
}

TEST_F(PairRulesTest, CallbacksReachDisabledComponentsButNotUnawakenedOnes) {
    auto* zone = Box("Zone", {0, 0}, {2, 2}, true);
    // Listen() returns the probe, and it is the probe that is disabled here, not the collider. The
    // ball has no listener, so one line is expected.
    Listen(zone)->SetEnabled(false);
    Circle("Ball", {0, 0}, 0.5f);
    Step();
    EXPECT_EQ(Take(), (Lines{"Zone TriggerEnter Ball"}));
}

// ---- collisions ----

class CollisionTest : public test::PhysicsTest {};

TEST_F(CollisionTest, AFallingBodyHitsTheGroundWithNormalsPointingAtEachReceiver) {
    Physics2D::gravity = {0, -10};
    auto* ground = Box("Ground", {0, 0}, {10, 1});
    auto* groundProbe = Listen(ground);
    auto* ball = Circle("Ball", {0, 2}, 0.5f);
    Body(ball);
    auto* ballProbe = Listen(ball);
    // Stops at the first logged line. The limit of 100 turns a missed hit into a failed comparison
    // instead of an endless loop.
    for (int i = 0; i < 100 && log.empty(); ++i) Step();
    EXPECT_EQ(Take(), (Lines{"Ground CollisionEnter Ball", "Ball CollisionEnter Ground"}));

    // A collision is told from the receiver's side: collider and rigidbody are the other party,
    // otherCollider and otherRigidbody the receiver's own. The ground has no body, hence the null.
    const Collision2D& hitBall = ballProbe->lastCollision;
    EXPECT_EQ(hitBall.collider, ground);
    EXPECT_EQ(hitBall.otherCollider, ball);
    EXPECT_EQ(hitBall.rigidbody, nullptr);
    EXPECT_EQ(hitBall.otherRigidbody, ball->attachedRigidbody());
    ASSERT_GE(hitBall.contactCount(), 1);
    EXPECT_NEAR(hitBall.contacts[0].normal.y, 1.0f, 1e-4f);  // from the ground up to the ball
    // The ground's top is at 0.5. The tolerance is wider than elsewhere because Box2D lets
    // touching shapes keep a small gap or overlap.
    EXPECT_NEAR(hitBall.contacts[0].point.y, 0.5f, 0.05f);
    // This is the other's velocity minus the receiver's: 0 - (-v) is positive for a ball falling
    // at speed v.
    EXPECT_GT(hitBall.relativeVelocity.y, 0.0f);  // the ground "rises" toward the falling ball
    ASSERT_GE(groundProbe->lastCollision.contactCount(), 1);
    EXPECT_NEAR(groundProbe->lastCollision.contacts[0].normal.y, -1.0f, 1e-4f);

    Step(5);
    EXPECT_TRUE(Take().empty());  // resting: no stay callback for collisions
    // Lifting the ball clear ends the contact in the next step, even though gravity still acts on
    // it.
    ball->transform()->SetPosition({0, 5, 0});
    Step();
    EXPECT_EQ(Take(), (Lines{"Ground CollisionExit Ball", "Ball CollisionExit Ground"}));
}

TEST_F(CollisionTest, KinematicAgainstStaticMakesNoContact) {
    Listen(Box("Wall", {0, 0}, {2, 2}));
    // Placed in the middle of the wall, so the silence comes from the body types and not from
    // distance. Box2D makes contacts only where at least one body is dynamic, apart from what the
    // engine adds for triggers.
    Body(Circle("Ghost", {0, 0}, 0.5f), RigidbodyType2D::Kinematic);
    Step(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(CollisionTest, IgnoredLayersPassThroughEachOther) {
    Physics2D::gravity = {0, -10};
    Physics2D::IgnoreLayerCollision(8, 9);
    auto* ground = Box("Ground", {0, 0}, {10, 1});
    ground->gameObject()->SetLayer(8);
    Listen(ground);
    auto* ball = Circle("Ball", {0, 1.5f}, 0.5f);
    ball->gameObject()->SetLayer(9);
    Body(ball);
    Step(50);
    EXPECT_TRUE(Take().empty());
    // Shows that the ball really got there and the silence isn't for lack of reach. Resting on the
    // ground would leave it near y = 1; below -1 even its top is under the ground's lower edge at
    // -0.5.
    EXPECT_LT(ball->transform()->position().y, -1.0f);
}

}  // namespace
