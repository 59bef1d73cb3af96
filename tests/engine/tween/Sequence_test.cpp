/*
 * Plays sequences of tweens, gaps and callbacks in steps of 1/60 s, apart from one long frame, and
 * checks values, event order and activity at chosen moments. A test builds its sequence before the
 * first frame, steps the engine with Frames, then reads the driven Values and the events that Note
 * recorded. Expected numbers come from the frame count divided by 60, placed on the timeline and
 * passed through the ease, so changing a duration or a frame count means working out the numbers
 * after it again.
 */
#include "TweenTestSupport.h"

using namespace engine;
using tweentest::Value;

namespace {

constexpr float kEps = 1e-4f;

class SequenceTest : public tweentest::TweenTest {};

TEST_F(SequenceTest, AppendedTweensPlayOneAfterAnotherFromWhereThePreviousEnded) {
    // The pop-in of a window: to 1.1 in 0.2 s, then to 1 in 0.05 s.
    Value s;
    Sequence sq = Sequence::Create();
    sq.Append(s.To(1.1f, 0.2f).SetEase(Ease::Linear)).Append(s.To(1.0f, 0.05f).SetEase(Ease::Linear));
    sq.OnComplete(Note("done"));
    EXPECT_NEAR(sq.Duration(), 0.25f, 1e-6f);
    Frames(6);
    EXPECT_NEAR(s.v, 0.55f, kEps);
    Frames(6);
    EXPECT_NEAR(s.v, 1.1f, kEps);
    Frames(2);
    // Frame 14 is at 0.2333 s, so 0.0333 s of the second step's 0.05 s have passed, two thirds of
    // the way from 1.1 to 1. That holds only if the step reads its start when it begins; while the
    // sequence was being built the value was still 0.
    EXPECT_NEAR(s.v, 1.1f - 0.1f * (2.0f / 3.0f), kEps);
    EXPECT_TRUE(events.empty());
    Frames(1);
    EXPECT_EQ(s.v, 1.0f);
    EXPECT_EQ(events, std::vector<std::string>{"done"});
    EXPECT_FALSE(sq.IsActive());
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(SequenceTest, JoinRunsAlongsideTheLastAppendedAndInsertPlacesByTime) {
    Value a, b, c;
    Sequence sq = Sequence::Create();
    sq.Append(a.To(1.0f, 1.0f).SetEase(Ease::Linear))
        .Join(b.To(2.0f, 0.5f).SetEase(Ease::Linear))
        .Insert(0.75f, c.To(4.0f, 0.5f).SetEase(Ease::Linear));
    // The appended tween ends at 1 s and the inserted one runs from 0.75 s to 1.25 s; the duration
    // is the latest end, not the sum of the parts.
    EXPECT_NEAR(sq.Duration(), 1.25f, 1e-6f);
    // At 0.25 s the joined tween is halfway through its 0.5 s, so b is at 1 while a is only at
    // 0.25.
    Frames(15);
    EXPECT_NEAR(a.v, 0.25f, kEps);
    EXPECT_NEAR(b.v, 1.0f, kEps);
    EXPECT_EQ(c.writes, 0);
    Frames(45);
    // Frame 60 is 1 s, which is 0.25 s into c's half second, so c is halfway to 4.
    EXPECT_NEAR(c.v, 2.0f, kEps);
    Frames(15);
    EXPECT_EQ(a.v, 1.0f);
    EXPECT_EQ(b.v, 2.0f);
    EXPECT_EQ(c.v, 4.0f);
}

TEST_F(SequenceTest, IntervalsCallbacksAndChildEventsComeInTimelineOrder) {
    Value a, b;
    Sequence sq = Sequence::Create();
    // With the prepended gap counted in, cb0 and a start at 0.1 s, cbMid falls at 0.15 s, a ends
    // and cb1 fires at 0.2 s, and cb2 and b follow at 0.4 s. Where times are equal, the order in
    // which the steps were added decides.
    sq.AppendCallback(Note("cb0"))
        .Append(a.To(1.0f, 0.1f).OnStart(Note("a.start")).OnComplete(Note("a.complete")))
        .AppendCallback(Note("cb1"))
        .AppendInterval(0.2f)
        .AppendCallback(Note("cb2"))
        .Append(b.To(1.0f, 0.1f).OnStart(Note("b.start")).OnComplete(Note("b.complete")))
        .InsertCallback(0.05f, Note("cbMid"))
        .PrependInterval(0.1f)
        .OnComplete(Note("done"));
    EXPECT_NEAR(sq.Duration(), 0.5f, 1e-6f);
    Frames(5);  // inside the prepended gap, which moved everything (cb0 too) 0.1 s later
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(a.writes, 0);
    // This makes 36 frames, or 0.6 s, enough to pass the end at 0.5 s.
    Frames(31);
    EXPECT_EQ(events, (std::vector<std::string>{"cb0", "a.start", "cbMid", "a.complete", "cb1", "cb2",
                                                "b.start", "b.complete", "done"}));
}

TEST_F(SequenceTest, CallbacksAtTheSameTimeKeepTheirInsertionOrder) {
    Sequence sq = Sequence::Create();
    // The earliest callback is added last, so the test fails if callbacks fire in plain insertion
    // order, and also if sorting by time swaps the two at 0.1 s.
    sq.InsertCallback(0.1f, Note("first"))
        .InsertCallback(0.1f, Note("second"))
        .InsertCallback(0.05f, Note("early"));
    Frames(10);
    EXPECT_EQ(events, (std::vector<std::string>{"early", "first", "second"}));
}

TEST_F(SequenceTest, ChildDelayMovesItsPlaceOnTheTimeline) {
    Value a, b;
    Sequence sq = Sequence::Create();
    sq.Append(a.To(1.0f, 0.5f)).Append(b.To(1.0f, 0.5f).SetDelay(0.25f).SetEase(Ease::Linear));
    EXPECT_NEAR(sq.Duration(), 1.25f, 1e-6f);
    // The delay puts b's start at 0.5 + 0.25 = 0.75 s, which is frame 45, so at frame 44 its
    // setter must not have run.
    Frames(44);
    EXPECT_EQ(b.writes, 0);
    Frames(31);
    EXPECT_EQ(b.v, 1.0f);
}

TEST_F(SequenceTest, SequenceEaseBendsTheWholeTimeline) {
    Value a;
    Sequence::Create().Append(a.To(1.0f, 1.0f).SetEase(Ease::Linear)).SetEase(Ease::OutQuad);
    Frames(30);
    // Halfway through, OutQuad gives 1 - 0.5 * 0.5 = 0.75. That becomes the position on the
    // timeline, and the linear child passes it on unchanged.
    EXPECT_NEAR(a.v, 0.75f, kEps);
}

TEST_F(SequenceTest, DefaultSequenceEaseIsLinear) {
    Value a;
    Sequence::Create().Append(a.To(1.0f, 1.0f).SetEase(Ease::Linear));
    Frames(30);
    // A single tween defaults to OutQuad, which would give 0.75 here; a sequence must not bend its
    // children a second time by default.
    EXPECT_NEAR(a.v, 0.5f, kEps);
}

TEST_F(SequenceTest, RestartLoopsReplayChildrenAndTheirCallbacks) {
    Value s;
    s.v = 1.0f;
    int steps = 0;
    Sequence sq = Sequence::Create();
    sq.Append(s.To(2.0f, 0.5f).SetEase(Ease::Linear))
        .Append(s.To(0.0f, 0.5f).SetEase(Ease::Linear))
        .InsertCallback(0.0f, Note("begin"))
        .SetLoops(3)
        .OnStepComplete([&] { ++steps; })
        .OnComplete(Note("done"));
    Frames(75);  // 1.25 s: second loop, first half, starting again from 1
    EXPECT_NEAR(s.v, 1.5f, kEps);
    EXPECT_EQ(steps, 1);
    // Frame 180 is 3 s, the end of the third loop. The step callback runs for the last loop too,
    // so it counts 3 while the completion comes once.
    Frames(105);
    EXPECT_EQ(s.v, 0.0f);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "begin", "begin", "done"}));
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
    Value a, b;
    Sequence sq = Sequence::Create();
    sq.Append(a.To(1.0f, 0.5f).SetEase(Ease::Linear)).Append(b.To(1.0f, 0.5f).SetEase(Ease::Linear));
    sq.SetLoops(2, LoopType::Yoyo);
    // At 1.25 s the second loop has gone back to 0.75 s on the timeline: a is still at its end and
    // b is halfway.
    Frames(75);  // 0.25 s back from the end
    EXPECT_EQ(a.v, 1.0f);
    EXPECT_NEAR(b.v, 0.5f, kEps);
    Frames(45);
    EXPECT_EQ(a.v, 0.0f);
    EXPECT_EQ(b.v, 0.0f);
}

TEST_F(SequenceTest, OneLongFrameRunsEveryStepInOrder) {
    // A shake: four quick turns; a single long frame must still end at the last step's value.
    Value z;
    std::vector<float> seen;
    Sequence sq = Sequence::Create();
    for (float v : {-30.0f, 30.0f, -15.0f, 0.0f})
        sq.Append(z.To(v, 0.05f).OnComplete([&] { seen.push_back(z.v); }));
    sq.SetUpdate(true);
    Engine::Instance().RunFrame(1.0);
    EXPECT_EQ(seen, (std::vector<float>{-30.0f, 30.0f, -15.0f, 0.0f}));
    EXPECT_EQ(z.v, 0.0f);
}

TEST_F(SequenceTest, KillWithAndWithoutCompleting) {
    Value a, b, c, d;
    Sequence one = Sequence::Create();
    // After 10 frames only the first child of each sequence has started. A plain kill leaves a
    // where it is and fires just the kill event, while Kill(true) also runs d, which had not
    // begun, to its end and fires its completion before the sequence's own.
    one.Append(a.To(1.0f, 0.5f))
        .Append(b.To(1.0f, 0.5f))
        .OnComplete(Note("one.done"))
        .OnKill(Note("one.kill"));
    Sequence two = Sequence::Create();
    two.Append(c.To(1.0f, 0.5f))
        .Append(d.To(1.0f, 0.5f).OnComplete(Note("d.done")))
        .OnComplete(Note("two.done"));
    Frames(10);
    one.Kill();
    two.Kill(true);
    EXPECT_EQ(events, (std::vector<std::string>{"one.kill", "d.done", "two.done"}));
    EXPECT_LT(a.v, 1.0f);
    EXPECT_EQ(b.writes, 0);
    EXPECT_EQ(c.v, 1.0f);
    EXPECT_EQ(d.v, 1.0f);
    const int writes = a.writes;
    Frames(60);
    EXPECT_EQ(a.writes, writes);
}

TEST_F(SequenceTest, NestedTweensBelongToTheirSequence) {
    LogCapture log;
    Value a;
    Tween child = a.To(1.0f, 0.5f);
    Sequence sq = Sequence::Create().Append(child);
    EXPECT_TRUE(child.IsNested());
    // The nested child is not counted by itself; only the sequence is.
    EXPECT_EQ(Tweens::TotalActive(), 1);
    child.Kill();  // the sequence controls it
    child.SetLoops(3);
    EXPECT_TRUE(log.Contains("inside a sequence"));
    // Half a second is enough only because both calls on the child were ignored: the kill would
    // have stopped a short of 1, and three loops would have taken 1.5 s.
    Frames(30);
    EXPECT_EQ(a.v, 1.0f);
    EXPECT_FALSE(child.IsActive());  // gone with its sequence
    // A tween can't be in two sequences.
    Value b;
    Tween shared = b.To(1.0f, 0.5f);
    Sequence s1 = Sequence::Create().Append(shared);
    Sequence s2 = Sequence::Create().Append(shared);
    EXPECT_TRUE(log.Contains("already in a sequence"));
    // The refused tween leaves the second sequence empty, hence a duration of 0.
    EXPECT_NEAR(s2.Duration(), 0.0f, 1e-6f);
}

TEST_F(SequenceTest, BuildingAfterTheStartIsRefused) {
    LogCapture log;
    Value a, b;
    Sequence sq = Sequence::Create().Append(a.To(1.0f, 0.5f));
    // One frame is enough to start the sequence, and from then on its timeline is closed to new
    // steps.
    Frames(1);
    Tween late = b.To(1.0f, 0.5f);
    sq.Append(late);
    EXPECT_TRUE(log.Contains("before it starts"));
    EXPECT_NEAR(sq.Duration(), 0.5f, 1e-6f);
    EXPECT_FALSE(late.IsNested());
    Frames(30);
    EXPECT_EQ(b.v, 1.0f);  // it simply plays on its own
}

TEST_F(SequenceTest, SequencesNest) {
    Value a, b;
    Sequence inner = Sequence::Create()
                         .InsertCallback(0.0f, Note("inner.begin"))
                         .Append(a.To(1.0f, 0.25f))
                         .Append(b.To(1.0f, 0.25f));
    Sequence outer = Sequence::Create().AppendInterval(0.5f).Append(inner).SetLoops(2);
    // The inner sequence lasts 0.5 s and follows a 0.5 s gap, so a loop is 1 s and two loops are 2
    // s.
    EXPECT_NEAR(outer.Duration(), 2.0f, 1e-6f);
    // At 0.833 s the inner sequence is 0.333 s in: a finished at 0.25 s and b is on its way.
    Frames(50);
    EXPECT_EQ(a.v, 1.0f);
    EXPECT_GT(b.v, 0.0f);
    Frames(30);  // the second loop's interval: children back at their start
    EXPECT_EQ(a.v, 0.0f);
    EXPECT_EQ(b.v, 0.0f);
    Frames(40);
    EXPECT_EQ(a.v, 1.0f);
    EXPECT_EQ(b.v, 1.0f);
    EXPECT_FALSE(outer.IsActive());
    EXPECT_EQ(events, (std::vector<std::string>{"inner.begin", "inner.begin"}));
}

TEST_F(SequenceTest, CallbackKillingItsSequenceStopsTheRest) {
    Value a;
    // The handle is declared before the chain because the callback captures it by reference and
    // needs the finished sequence in it by the time it runs.
    Sequence sq;
    sq = Sequence::Create()
             .AppendCallback([&] { sq.Kill(); })
             .AppendCallback(Note("never"))
             .Append(a.To(1.0f, 0.1f));
    Frames(10);
    // Both callbacks sit at time 0, so the kill must take effect within the same frame, before the
    // next step is reached.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(a.writes, 0);
    EXPECT_FALSE(sq.IsActive());
}

TEST_F(SequenceTest, GotoAndRewindMoveTheTimelineSilently) {
    Value a, b;
    Sequence sq = Sequence::Create();
    sq.Append(a.To(1.0f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback(Note("cb"))
        .Append(b.To(1.0f, 0.5f).SetEase(Ease::Linear))
        .SetAutoKill(false);
    // The jump to 0.75 s passes the callback at 0.5 s without firing it, and leaves b halfway
    // through its own half second.
    sq.Goto(0.75f);
    EXPECT_EQ(a.v, 1.0f);
    EXPECT_NEAR(b.v, 0.5f, kEps);
    EXPECT_TRUE(events.empty());  // timeline callbacks fire only in play
    sq.Rewind();
    EXPECT_EQ(a.v, 0.0f);
    EXPECT_EQ(b.v, 0.0f);
    sq.Play();
    Frames(60);
    EXPECT_EQ(events, std::vector<std::string>{"cb"});
    EXPECT_TRUE(sq.IsComplete());
}

TEST_F(SequenceTest, ZeroLengthStepsSetTheirValueWhenReached) {
    Value a, b;
    Sequence::Create().Append(a.To(1.0f, 0.0f)).AppendInterval(0.1f).Append(b.To(2.0f, 0.0f));
    Frames(1);
    EXPECT_EQ(a.v, 1.0f);
    EXPECT_EQ(b.v, 0.0f);
    // Seven frames are 0.117 s, just past b's place at 0.1 s.
    Frames(6);
    EXPECT_EQ(b.v, 2.0f);
}

}  // namespace
