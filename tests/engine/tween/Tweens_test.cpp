/*
 * Checks that tweens can be found, paused, completed and killed through the object they belong to,
 * or as a whole. The fixture supplies two objects, and the test values count their writes, so a
 * frame in which a tween did not step shows up. Callbacks are logged, or start and kill other
 * tweens in the middle of an operation.
 */
#include "TweenTestSupport.h"

using namespace engine;
using tweentest::Value;

namespace {

class TweensTest : public tweentest::TweenTest {
protected:
    void SetUp() override {
        tweentest::TweenTest::SetUp();
        a = GameObject::Create("a");
        b = GameObject::Create("b");
    }
    GameObject* a = nullptr;
    GameObject* b = nullptr;
};

TEST_F(TweensTest, KillAndCompleteReachOnlyTheObjectsTweens) {
    Value x, y, z;
    x.To(1.0f, 1.0f).SetTarget(a).OnComplete(Note("x.complete")).OnKill(Note("x.kill"));
    // SetOwner ties a tween to the object just as SetTarget does, so Kill(a, true) below counts
    // both x and y.
    y.To(1.0f, 1.0f).SetOwner(a).OnKill(Note("y.kill"));
    z.To(1.0f, 1.0f).SetTarget(b).OnKill(Note("z.kill"));
    Frames(5);
    EXPECT_EQ(Tweens::Kill(a, true), 2);
    EXPECT_EQ(x.v, 1.0f);
    EXPECT_EQ(y.v, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"x.complete", "x.kill", "y.kill"}));
    EXPECT_TRUE(Tweens::IsTweening(b));
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_EQ(Tweens::Complete(b), 1);
    EXPECT_EQ(z.v, 1.0f);
    EXPECT_EQ(Tweens::TotalActive(), 0);
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
}

TEST_F(TweensTest, PauseAndPlayByObjectAndCounts) {
    Value x, y;
    x.To(1.0f, 1.0f).SetTarget(a);
    y.To(1.0f, 1.0f).SetTarget(b);
    EXPECT_EQ(Tweens::TotalPlaying(), 2);
    EXPECT_EQ(Tweens::Pause(a), 1);
    EXPECT_EQ(Tweens::TotalPlaying(), 1);
    EXPECT_TRUE(Tweens::IsTweening(a));  // paused still counts
    Frames(10);
    EXPECT_EQ(x.writes, 0);
    Tweens::Play(a);
    Frames(1);
    EXPECT_EQ(x.writes, 1);
}

TEST_F(TweensTest, KillAllWhileCallbacksMakeNewTweens) {
    Value x, y, made;
    x.To(1.0f, 1.0f).OnComplete([&] { made.To(1.0f, 0.5f); });
    y.To(1.0f, 1.0f).OnKill([&] { made.To(2.0f, 0.5f); });
    EXPECT_EQ(Tweens::KillAll(true), 2);
    // The two tweens made by the callbacks are new and untouched.
    EXPECT_EQ(Tweens::TotalActive(), 2);
    Frames(30);
    // Both new tweens drive the same value for 0.5 s, or 30 frames. The one made later writes
    // last, so 2 wins over 1.
    EXPECT_EQ(made.v, 2.0f);
}

TEST_F(TweensTest, KillingInsideAPassFromAnotherTweensCallback) {
    Value x, y;
    x.To(1.0f, 1.0f).OnUpdate([&] {
        if (x.writes == 3) Tweens::Kill(b, true);
    });
    y.To(1.0f, 1.0f).SetTarget(b).OnComplete(Note("y.complete"));
    Frames(10);
    EXPECT_EQ(y.v, 1.0f);
    // Two ordinary steps plus the completing write: in frame 3 x runs first and finishes y before
    // y's own turn.
    EXPECT_EQ(y.writes, 3);
    EXPECT_EQ(events, std::vector<std::string>{"y.complete"});
}

}  // namespace
