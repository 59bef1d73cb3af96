/*
 * Checks single tweens: timing, start and end values, control through handles, callbacks and
 * lifetime. Most tests drive a Value, whose getter is read when the tween starts and whose setter
 * counts writes, and step the engine at 60 frames per second, so a 0.5 s tween takes 30 frames.
 * Note appends to a shared event list, which is how the order of callbacks is compared. Tweens
 * kill themselves on completion unless told otherwise, so a handle going inactive is part of many
 * checks.
 */
#include <stdexcept>

#include "TweenTestSupport.h"

using namespace engine;
using tweentest::Value;

namespace {

constexpr float kEps = 1e-4f;

// Only Value is brought in from tweentest, which lets this class bear the same name as its base.
class TweenTest : public tweentest::TweenTest {};

// ---- timing -------------------------------------------------------------------------------

TEST_F(TweenTest, EndsExactlyOnItsLastFrameWithTheEndValue) {
    Value x;
    int completes = 0;
    Tween t = x.To(10.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    EXPECT_TRUE(t.IsPlaying());
    Frames(15);
    EXPECT_NEAR(x.v, 5.0f, kEps);
    Frames(14);
    EXPECT_LT(x.v, 10.0f);
    EXPECT_EQ(completes, 0);
    Frames(1);  // frame 30 at 60 fps: 0.5 s
    // Compared exactly: the last frame must write the end value itself and not an interpolated one
    // that is merely close.
    EXPECT_EQ(x.v, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());  // auto-killed
    Frames(5);
    // One write for each of the 30 frames and none in the five after the end.
    EXPECT_EQ(x.writes, 30);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Value x;
    x.To(10.0f, 1.0f);
    Frames(30);
    // At half time OutQuad gives 1 - 0.5 * 0.5 = 0.75 of the way.
    EXPECT_NEAR(x.v, 7.5f, kEps);
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenStarts) {
    Value x;
    x.To(10.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    Frames(10);
    x.v = 4.0f;  // changed during the delay
    // The delay ends at frame 30 and another 30 frames are half of the tween: 4 + (10 - 4) * 0.5 =
    // 7. A start value read at creation would give 5.
    Frames(20 + 30);
    EXPECT_NEAR(x.v, 7.0f, kEps);
}

TEST_F(TweenTest, DelayHoldsTheTweenAndOnStartComesAfterIt) {
    Value x;
    Tween t = x.To(10.0f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart(Note("start"));
    Frames(29);
    EXPECT_EQ(x.writes, 0);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(t.IsPlaying());  // waiting out a delay counts as playing
    EXPECT_EQ(Tweens::TotalPlaying(), 1);
    // Frame 30 uses up the delay, and the start event comes in that same frame.
    Frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    Frames(15);
    EXPECT_NEAR(x.v, 5.0f, kEps);
    Frames(15);
    EXPECT_EQ(x.v, 10.0f);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstUpdate) {
    Value x;
    x.To(3.0f, 0.0f).OnComplete(Note("a"));
    Value y;
    y.To(4.0f, 0.0f).SetDelay(0.1f).OnComplete(Note("b"));
    EXPECT_EQ(x.v, 0.0f);  // nothing before the first frame
    Frames(1);
    EXPECT_EQ(x.v, 3.0f);
    EXPECT_EQ(y.v, 0.0f);
    // Seven frames in all, 0.117 s, carry y past its delay of 0.1 s.
    Frames(6);
    EXPECT_EQ(y.v, 4.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b"}));
}

TEST_F(TweenTest, ZeroDurationCompletesEvenWhenTimeIsFrozen) {
    Time::timeScale = 0.0f;
    Value x;
    x.To(3.0f, 0.0f);
    // The frame adds no time at all, yet a tween of no length has nothing to wait for and must
    // still finish.
    Frames(1);
    EXPECT_EQ(x.v, 3.0f);
}

struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    int frames;  // of a 1 s, linear 0 -> 10 tween
    float expected;
    bool complete;
};

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    // 75 frames are 1.25 s, a quarter into the second loop: Restart gives 2.5 and Yoyo, on its way
    // back, 7.5. Incremental starts each loop where the last one ended, so 90 frames give 10 + 5 =
    // 15. An even Yoyo count ends at the start value, an odd one at the end value.
    const LoopCase cases[] = {
        {"restart mid second loop", LoopType::Restart, 3, 75, 2.5f, false},
        {"restart end", LoopType::Restart, 3, 180, 10.0f, true},
        {"yoyo on the way back", LoopType::Yoyo, 2, 75, 7.5f, false},
        {"yoyo ends where it began", LoopType::Yoyo, 2, 120, 0.0f, true},
        {"yoyo odd count ends at the end", LoopType::Yoyo, 3, 180, 10.0f, true},
        {"incremental mid second loop", LoopType::Incremental, 2, 90, 15.0f, false},
        {"incremental end", LoopType::Incremental, 2, 120, 20.0f, true},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Some cases stop in mid-tween, and their tweens still refer to the previous round's x and
        // counters. The reset removes them before another frame can run.
        Engine::Instance().Reset();
        Value x;
        int steps = 0, completes = 0;
        Tween t = x.To(10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        t.OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
        Frames(c.frames);
        EXPECT_NEAR(x.v, c.expected, kEps);
        EXPECT_EQ(completes, c.complete ? 1 : 0);
        // Integer division counts the whole 60-frame loops gone by, so 75 frames make 1; a
        // completed tween has stepped once for each of its loops.
        EXPECT_EQ(steps, c.complete ? c.loops : c.frames / 60);
    }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    Value x;
    int completes = 0;
    Tween t = x.To(1.0f, 0.5f).SetLoops(-1).OnComplete([&] { ++completes; });
    Engine::Instance().RunSeconds(10.0);
    EXPECT_TRUE(t.IsPlaying());
    // 10 s of 0.5 s loops.
    EXPECT_EQ(t.CompletedLoops(), 20);
    EXPECT_EQ(t.Duration(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(completes, 0);
    t.Complete();  // ends the loop in progress
    EXPECT_EQ(x.v, 1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, UnscaledTweensPlayWhileTimeIsFrozen) {
    Time::timeScale = 0.0f;
    Value scaled, unscaled;
    scaled.To(1.0f, 0.5f);
    unscaled.To(1.0f, 0.5f).SetUpdate(true);
    Frames(30);
    EXPECT_EQ(scaled.v, 0.0f);
    EXPECT_EQ(unscaled.v, 1.0f);
}

TEST_F(TweenTest, ScaledTweensFollowTheTimeScale) {
    Time::timeScale = 0.5f;
    Value x;
    x.To(1.0f, 0.5f).OnComplete(Note("done"));
    // At half speed the 0.5 s tween needs 1 s of real time, so it must not be done at frame 59.
    Frames(59);
    EXPECT_TRUE(events.empty());
    Frames(1);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(TweenTest, SpeedBasedDurationComesFromTheDistance) {
    Value x;
    x.v = 2.0f;
    // With SetSpeedBased the second argument is a speed. The distance depends on the start value,
    // which is read only when the tween starts, so the duration cannot be known earlier.
    Tween t = x.To(7.0f, 10.0f).SetSpeedBased().SetEase(Ease::Linear);  // 5 units at 10 per second
    EXPECT_EQ(t.Duration(), 0.0f);                                      // unknown until it starts
    Frames(1);
    EXPECT_NEAR(t.Duration(), 0.5f, 1e-6f);
    Frames(29);
    EXPECT_EQ(x.v, 7.0f);
    EXPECT_FALSE(t.IsActive());
}

// ---- start and end values -----------------------------------------------------------------

TEST_F(TweenTest, FromPlaysFromTheGivenValueToTheCurrentOneAndShowsItAtOnce) {
    Value x;
    x.v = 3.0f;
    // From swaps the ends: the given 10 becomes the start and the current 3 the end.
    x.To(10.0f, 0.5f).SetDelay(0.2f).From();
    EXPECT_EQ(x.v, 10.0f);  // at once, before any frame and during the delay
    // These 12 frames are the 0.2 s delay, during which the start value must stay in place.
    Frames(12);
    EXPECT_NEAR(x.v, 10.0f, kEps);
    Frames(30);
    EXPECT_EQ(x.v, 3.0f);
}

TEST_F(TweenTest, FromValuePlaysFromThatValueToTheEndValue) {
    Value x;
    x.v = 3.0f;
    // With a value given, the current 3 plays no part: the tween runs from 0 to 10.
    x.To(10.0f, 0.5f).From(0.0f);
    EXPECT_EQ(x.v, 0.0f);
    Frames(30);
    EXPECT_EQ(x.v, 10.0f);
}

TEST_F(TweenTest, FromValueOfAnotherTypeIsRefused) {
    LogCapture log;
    Value x;
    x.v = 3.0f;
    x.To(10.0f, 0.5f).From(Vector2{1, 1});
    EXPECT_TRUE(log.Contains("type"));
    // A refused From must not write anything, not even the start value that is otherwise shown at
    // once.
    EXPECT_EQ(x.v, 3.0f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    Value a, b;
    a.v = 3.0f;
    b.v = 3.0f;
    // The end is 3 + 2 = 5, worked out from the start value.
    a.To(2.0f, 0.5f).SetRelative();
    b.To(2.0f, 0.5f).From(true);  // from 3 + 2 back to 3
    EXPECT_EQ(b.v, 5.0f);
    Frames(30);
    EXPECT_EQ(a.v, 5.0f);
    EXPECT_EQ(b.v, 3.0f);
}

TEST_F(TweenTest, VectorAndColorValuesInterpolateEveryComponent) {
    Vector3 p{0, 0, 0};
    Color c = Color::white();
    Tween::To([&] { return p; }, [&](Vector3 v) { p = v; }, Vector3{2, 4, -6}, 1.0f).SetEase(Ease::Linear);
    Tween::To([&] { return c; }, [&](Color v) { c = v; }, Color::clear(), 1.0f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(p.x, 1.0f, kEps);
    EXPECT_NEAR(p.y, 2.0f, kEps);
    EXPECT_NEAR(p.z, -3.0f, kEps);
    EXPECT_NEAR(c.r, 0.5f, kEps);
    EXPECT_NEAR(c.a, 0.5f, kEps);
    Frames(30);
    EXPECT_EQ(c, Color::clear());
}

TEST_F(TweenTest, BackEaseOvershootsTheEndValueOnTheWay) {
    Value x;
    float highest = 0.0f;
    // The update callback runs after the write, so it sees every value set. Passing 1.05 needs an
    // interpolation that does not clamp the eased progress to 1.
    x.To(1.0f, 1.0f).SetEase(Ease::OutBack).OnUpdate([&] { highest = std::max(highest, x.v); });
    Frames(60);
    EXPECT_GT(highest, 1.05f);
    EXPECT_EQ(x.v, 1.0f);
}

// ---- control --------------------------------------------------------------------------------

TEST_F(TweenTest, KillStopsWhereItIsAndCompleteKillJumpsToTheEnd) {
    Value a, b;
    Tween ta = a.To(10.0f, 1.0f).OnComplete(Note("a.complete")).OnKill(Note("a.kill"));
    Tween tb = b.To(10.0f, 1.0f).OnComplete(Note("b.complete")).OnKill(Note("b.kill"));
    Frames(30);
    const float held = a.v;
    ta.Kill();
    // Kill(true) writes the end value and fires the completion before the kill event; a plain kill
    // fires only the latter.
    tb.Kill(true);
    EXPECT_EQ(b.v, 10.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"a.kill", "b.complete", "b.kill"}));
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb);
    Frames(30);
    EXPECT_EQ(a.v, held);
    // Killing again, or through a stale copy, does nothing.
    Tween stale = ta;
    // Both handles still refer to a killed tween, so no further event may be added to the three.
    stale.Kill(true);
    ta.Complete();
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(TweenTest, EmptyHandleIsInactiveAndIgnoresEverything) {
    Tween t;
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(t.Elapsed(), 0.0f);
    // The callback would fail the test if it ever ran, so this also shows that completing an empty
    // handle calls nothing.
    t.SetEase(Ease::InQuad).SetLoops(3).OnComplete([] { FAIL(); }).Kill(true);
    t.Restart();
    EXPECT_EQ(t, Tween());
}

TEST_F(TweenTest, HandlesCompareByTween) {
    Value x;
    Tween a = x.To(1.0f, 1.0f);
    // Setters return a handle to the same tween, and equality is about which tween it is: c has
    // the same end and duration as a but is another tween.
    Tween b = a.SetEase(Ease::Linear);
    Tween c = x.To(1.0f, 1.0f);
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a == c);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    Value x;
    Tween t = x.To(10.0f, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    // A paused tween stays active but no longer counts as playing.
    EXPECT_EQ(Tweens::TotalPlaying(), 0);
    EXPECT_EQ(Tweens::TotalActive(), 1);
    Frames(30);
    EXPECT_NEAR(x.v, 5.0f, kEps);
    EXPECT_NEAR(t.Elapsed(), 0.5f, kEps);
    t.Play();
    Frames(30);
    EXPECT_EQ(x.v, 10.0f);
}

TEST_F(TweenTest, WithoutAutoKillAFinishedTweenCanBeRewoundAndRestarted) {
    Value x;
    int completes = 0;
    Tween t = x.To(10.0f, 0.5f).SetDelay(0.5f).SetAutoKill(false).OnComplete([&] { ++completes; });
    // 0.5 s of delay and 0.5 s of tween.
    Frames(60);
    EXPECT_EQ(x.v, 10.0f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    t.Rewind();
    EXPECT_EQ(x.v, 0.0f);
    Frames(60);
    EXPECT_EQ(x.v, 0.0f);  // rewound tweens wait, paused
    // Restart plays from the very beginning, delay included, so the value moves only after frame
    // 30 and the second completion comes at frame 60.
    t.Restart();
    Frames(29);
    EXPECT_EQ(x.v, 0.0f);  // the delay runs again
    Frames(31);
    EXPECT_EQ(x.v, 10.0f);
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, GotoMovesThereAndCompletesAtTheEnd) {
    Value x;
    Tween t = x.To(10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2).OnComplete(Note("complete"));
    // 1.25 s is one whole loop and 0.25 s of the next, where the linear value is 2.5.
    // Elapsed(false) gives the time within the current loop.
    t.Goto(1.25f);
    EXPECT_NEAR(x.v, 2.5f, kEps);
    EXPECT_EQ(t.CompletedLoops(), 1);
    EXPECT_NEAR(t.Elapsed(false), 0.25f, kEps);
    EXPECT_FALSE(t.IsPlaying());
    Frames(10);
    EXPECT_NEAR(x.v, 2.5f, kEps);
    // The second argument makes the tween play on from there; without it, Goto leaves the tween
    // paused, as the ten frames above show.
    t.Goto(0.5f, true);
    Frames(30);
    EXPECT_NEAR(x.v, 0.0f, kEps);  // second loop started
    // Past the total of 2 s the position stops at the end, which completes and kills the tween as
    // in normal play.
    t.Goto(5.0f);
    EXPECT_EQ(x.v, 10.0f);
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
    EXPECT_FALSE(t.IsActive());
}

// ---- callbacks ------------------------------------------------------------------------------

TEST_F(TweenTest, CallbacksComeInOrder) {
    Value x;
    x.To(1.0f, 2.0f / 60.0f)
        .SetLoops(2)
        .OnStart(Note("start"))
        .OnUpdate(Note("update"))
        .OnStepComplete(Note("step"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    // Each loop lasts two frames, so play ends at frame 4. On a frame that ends a loop the update
    // comes first, then the step, and after the last loop the completion and the kill.
    Frames(5);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "update", "update", "step", "update", "update",
                                                "step", "complete", "kill"}));
}

TEST_F(TweenTest, CallbackMayKillItsOwnTween) {
    Value x;
    // Declared first because the callback captures the handle by reference and uses it once the
    // assignment below is done.
    Tween t;
    int updates = 0;
    t = x.To(1.0f, 1.0f).OnUpdate([&] {
        if (++updates == 3) t.Kill();
    });
    t.OnComplete(Note("complete")).OnKill(Note("kill"));
    Frames(10);
    EXPECT_EQ(updates, 3);
    // The kill comes after the third write and no further one follows; the kill event still fires,
    // the completion does not.
    EXPECT_EQ(x.writes, 3);
    EXPECT_EQ(events, std::vector<std::string>{"kill"});
}

TEST_F(TweenTest, CallbackMayKillOtherTweensBeforeOrAfterItInThePass) {
    Value before, killer, after;
    Tween tBefore = before.To(1.0f, 1.0f);
    Tween tAfter;
    killer.To(1.0f, 1.0f).OnUpdate([&] {
        // Tweens update in the order they were made. In frame 2 the first has already written
        // twice, while the third has written once and gets its second write from Kill(true), so it
        // must be skipped when the pass reaches it.
        if (killer.writes == 2) {
            tBefore.Kill();
            tAfter.Kill(true);
        }
    });
    tAfter = after.To(1.0f, 1.0f).OnComplete(Note("after.complete"));
    Frames(2);
    EXPECT_EQ(before.writes, 2);
    EXPECT_EQ(after.v, 1.0f);  // completed by the kill, not updated after it in this pass
    EXPECT_EQ(after.writes, 2);
    EXPECT_EQ(events, std::vector<std::string>{"after.complete"});
    Frames(3);
    EXPECT_EQ(before.writes, 2);
    // Only the tween that did the killing is left.
    EXPECT_EQ(Tweens::TotalActive(), 1);
}

TEST_F(TweenTest, TweenMadeInACallbackStartsNextFrame) {
    Value a, b;
    Tween second;
    a.To(1.0f, 2.0f / 60.0f).OnComplete([&] { second = b.To(1.0f, 1.0f).SetEase(Ease::Linear); });
    Frames(2);
    EXPECT_TRUE(second.IsActive());
    // The tween is made during frame 2 but must not be updated in the pass that made it; its first
    // step is a full frame later, 1/60 of the way.
    EXPECT_EQ(b.writes, 0);
    Frames(1);
    EXPECT_EQ(b.writes, 1);
    EXPECT_NEAR(b.v, 1.0f / 60.0f, kEps);
}

TEST_F(TweenTest, CallbackMayRestartItsTweenOrReplaceItself) {
    Value x;
    Tween t;
    int rounds = 0;
    // Auto-kill is off, so the tween still exists after completing and can be restarted from its
    // own completion callback.
    t = x.To(1.0f, 0.1f).SetAutoKill(false).OnComplete([&] {
        if (++rounds < 3) t.Restart();
    });
    int replaced = 0;
    // The callback replaces itself while it is running, so the old function, which holds this copy
    // of the handle, has to stay valid until it returns. The three rounds of 6 frames leave well
    // over 10 updates for the new one.
    t.OnUpdate([&, t] { t.OnUpdate([&] { ++replaced; }); });
    Frames(60);
    EXPECT_EQ(rounds, 3);
    EXPECT_GT(replaced, 10);
    EXPECT_TRUE(t.IsComplete());
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndTheTweenGoesOn) {
    LogCapture log;
    Value x;
    int updates = 0;
    Tween t = x.To(1.0f, 0.5f).OnUpdate([&] {
        ++updates;
        throw std::runtime_error("boom");
    });
    t.OnComplete(Note("complete"));
    Frames(30);
    EXPECT_TRUE(log.Contains("boom"));
    // One throw for each of the 30 frames: an exception from a callback costs neither the later
    // updates nor the completion.
    EXPECT_EQ(updates, 30);
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
}

TEST_F(TweenTest, ThrowingSetterOrGetterKillsItsTweenSilently) {
    LogCapture log;
    int sets = 0;
    Tween a = Tween::To([] { return 0.0f; },
                        [&](float) {
                            ++sets;
                            // Not derived from std::exception, so a handler for that type alone
                            // would let it through.
                            throw 42;
                        },
                        1.0f, 1.0f)
                  .OnKill(Note("a.kill"));
    Tween b = Tween::To([]() -> float { throw std::logic_error("no value"); }, [](float) {}, 1.0f, 1.0f);
    Frames(5);
    // Unlike a callback, a setter that throws ends the tween after the first try, and a getter
    // does so when the start value is read. Both go without a kill event.
    EXPECT_EQ(sets, 1);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_TRUE(log.Contains("no value"));
    EXPECT_TRUE(events.empty());
}

// ---- lifetime --------------------------------------------------------------------------------

class Host : public ComponentT<Host> {
public:
    static constexpr std::string_view kTypeName = "TweenHost";
    float value = 0.0f;
    int writes = 0;
};

TEST_F(TweenTest, DiesSilentlyWithItsOwner) {
    auto* go = GameObject::Create("owner");
    auto* host = go->AddComponent<Host>();
    Tween t = Tween::To([host] { return host->value; },
                        [host](float v) {
                            host->value = v;
                            ++host->writes;
                        },
                        1.0f, 1.0f)
                  .SetOwner(host)
                  .OnUpdate(Note("update"))
                  .OnComplete(Note("complete"))
                  .OnKill(Note("kill"));
    Frames(3);
    EXPECT_TRUE(Tweens::IsTweening(host));
    DestroyImmediate(go);
    // Drops the updates of the first three frames, so that the check below covers only what comes
    // after the destroy.
    events.clear();
    Frames(60);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, TargetAlreadyGoneKillsTheTween) {
    LogCapture log;
    auto* go = GameObject::Create("gone");
    Handle<Object> handle(go);
    DestroyImmediate(go);
    Value x;
    // The handle's object no longer exists, so setting it as the target kills the tween at once,
    // before any write.
    Tween t = x.To(1.0f, 0.1f).SetTarget(handle);
    EXPECT_FALSE(t.IsActive());
    Frames(10);
    EXPECT_EQ(x.writes, 0);
}

TEST_F(TweenTest, ResetKillsEveryTweenSilently) {
    Value x;
    Tween t = x.To(1.0f, 1.0f).OnKill(Note("kill"));
    Frames(2);
    Engine::Instance().Reset();
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens::TotalActive(), 0);
    Frames(10);
    // The two writes from before the reset stay the only ones, and the kill event is not fired.
    EXPECT_EQ(x.writes, 2);
    EXPECT_TRUE(events.empty());
    x.To(1.0f, 0.5f);  // the system is still there after a reset
    Frames(30);
    EXPECT_EQ(x.v, 1.0f);
}

TEST_F(TweenTest, ResetFromInsideACallbackIsSafe) {
    Value a, b;
    // The reset removes the tween whose callback is running, in the middle of the update pass. The
    // second tween comes later in that pass and must not be touched any more, hence its zero
    // writes.
    a.To(1.0f, 1.0f).OnUpdate([] { Engine::Instance().Reset(); });
    Tween tb = b.To(1.0f, 1.0f);
    Frames(3);
    EXPECT_EQ(a.writes, 1);
    EXPECT_EQ(b.writes, 0);
    EXPECT_FALSE(tb.IsActive());
}

}  // namespace
