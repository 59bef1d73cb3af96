/*
 * Checks the tween shortcuts for transforms and rectangles: that each reaches its end value in the
 * right space, that rotations take the intended way round, and that tweens die with the object
 * they drive. SetUp builds a small scene, and table-driven tests call it again for each case, so
 * pointers into the scene must be fetched after that call. A case makes a tween, steps frames of
 * 1/60 s and compares what it reads back from the object. The lifetime tests destroy objects in
 * mid-tween and check that neither updates nor completion events follow.
 */
#include <functional>

#include "TweenTestSupport.h"

using namespace engine;

namespace {

constexpr float kEps = 1e-3f;

// Compares component by component, so a failure names the axis that is off.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, kEps);
    EXPECT_NEAR(a.y, b.y, kEps);
    EXPECT_NEAR(a.z, b.z, kEps);
}

class TransformTweensTest : public tweentest::TweenTest {
protected:
    // A child under a moved, scaled parent, so world and local values differ.
    void SetUp() override {
        // The parent is moved by 10 in x and turned by 30 degrees about z, which puts the child's
        // world position at about (9.866, 2.232, 3) against a local (1, 2, 3). A shortcut that
        // mixes up the two spaces therefore misses its expected value.
        tweentest::TweenTest::SetUp();
        parent = GameObject::Create("parent");
        parent->transform()->SetLocalPosition({10, 0, 0});
        parent->transform()->SetLocalEulerAngles({0, 0, 30});
        child = GameObject::Create("child", parent->transform());
        child->transform()->SetLocalPosition({1, 2, 3});
        ui = GameObject::Create("ui", nullptr, true);
        ui->rectTransform()->SetAnchoredPosition({5, 6});
    }
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    GameObject* ui = nullptr;
};

struct TargetCase {
    const char* name;
    std::function<Tween(Transform*, RectTransform*)> make;
    // Reads back the property the tween drives, in the space in which expected is given; rectangle
    // values are widened to a Vector3 with z 0.
    std::function<Vector3(Transform*, RectTransform*)> read;
    Vector3 expected;
};

TEST_F(TransformTweensTest, EachTargetReachesItsEndValue) {
    const TargetCase cases[] = {
        {"DoMove",
         [](Transform* t, RectTransform*) {
             // The end point is in world space, so it must be reached in spite of the parent's
             // offset and turn.
             return DoMove(t, {4, 5, 6}, 0.5f);
         },
         [](Transform* t, RectTransform*) { return t->position(); },
         {4, 5, 6}},
        {"DoMoveX keeps y and z",
         [](Transform* t, RectTransform*) { return DoMoveX(t, -1, 0.5f); },
         [](Transform* t, RectTransform*) { return t->position(); },
         {-1, 0.5f + 2.0f * 0.8660254f, 3}},  // the child's world y and z under the turned parent
        {"DoLocalMove",
         [](Transform* t, RectTransform*) {
             return DoLocalMove(t, {4, 5, 6}, 0.5f);
         },
         [](Transform* t, RectTransform*) { return t->localPosition(); },
         {4, 5, 6}},
        {"DoLocalMoveY",
         [](Transform* t, RectTransform*) { return DoLocalMoveY(t, -2, 0.5f); },
         [](Transform* t, RectTransform*) { return t->localPosition(); },
         {1, -2, 3}},
        {"DoLocalMoveZ",
         [](Transform* t, RectTransform*) { return DoLocalMoveZ(t, 9, 0.5f); },
         [](Transform* t, RectTransform*) { return t->localPosition(); },
         {1, 2, 9}},
        {"DoScale uniform",
         [](Transform* t, RectTransform*) { return DoScale(t, 0.5f, 0.5f); },
         [](Transform* t, RectTransform*) { return t->localScale(); },
         {0.5f, 0.5f, 0.5f}},
        {"DoScale vector",
         [](Transform* t, RectTransform*) {
             return DoScale(t, Vector3{1, 0, 2}, 0.5f);
         },
         [](Transform* t, RectTransform*) { return t->localScale(); },
         {1, 0, 2}},
        {"DoScaleY",
         [](Transform* t, RectTransform*) { return DoScaleY(t, 3, 0.5f); },
         [](Transform* t, RectTransform*) { return t->localScale(); },
         {1, 3, 1}},
        {"DoLocalRotate",
         [](Transform* t, RectTransform*) {
             return DoLocalRotate(t, {0, 90, 45}, 0.5f);
         },
         [](Transform* t, RectTransform*) { return t->localEulerAngles(); },
         {0, 90, 45}},
        {"DoRotate is in world angles",
         [](Transform* t, RectTransform*) {
             // World 50 degrees under a parent turned by 30 leaves a local angle of 20, which is
             // what the case reads back.
             return DoRotate(t, {0, 0, 50}, 0.5f);
         },
         [](Transform* t, RectTransform*) { return t->localEulerAngles(); },
         {0, 0, 20}},
        {"DoAnchorPos",
         [](Transform*, RectTransform* r) {
             return DoAnchorPos(r, {-5, 7}, 0.5f);
         },
         [](Transform*, RectTransform* r) { return Vector3(r->anchoredPosition()); },
         {-5, 7, 0}},
        {"DoAnchorPosX",
         [](Transform*, RectTransform* r) { return DoAnchorPosX(r, 1, 0.5f); },
         [](Transform*, RectTransform* r) { return Vector3(r->anchoredPosition()); },
         {1, 6, 0}},
        {"DoAnchorPosY",
         [](Transform*, RectTransform* r) { return DoAnchorPosY(r, 1, 0.5f); },
         [](Transform*, RectTransform* r) { return Vector3(r->anchoredPosition()); },
         {5, 1, 0}},
        {"DoSizeDelta",
         [](Transform*, RectTransform* r) {
             return DoSizeDelta(r, {200, 50}, 0.5f);
         },
         [](Transform*, RectTransform* r) { return Vector3(r->sizeDelta()); },
         {200, 50, 0}},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();  // a fresh scene per case
        Transform* t = child->transform();
        RectTransform* r = ui->rectTransform();
        Tween tween = c.make(t, r);
        // Each tween lasts 0.5 s, or 30 frames: at 15 it must still play, and at 30 it must be
        // finished and killed.
        Frames(15);
        EXPECT_TRUE(tween.IsPlaying());
        Frames(15);
        ExpectNear(c.read(t, r), c.expected);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TransformTweensTest, TheTransformIsTheTarget) {
    Transform* t = child->transform();
    DoMove(t, {1, 1, 1}, 1.0f);
    DoScale(t, 2.0f, 1.0f);
    EXPECT_TRUE(Tweens::IsTweening(t));
    EXPECT_FALSE(Tweens::IsTweening(parent->transform()));
    // Kill returns how many tweens it ended, here the move and the scale. They were started
    // without keeping a handle, so the transform is the only way to reach them.
    EXPECT_EQ(Tweens::Kill(t), 2);
    EXPECT_FALSE(Tweens::IsTweening(t));
}

TEST_F(TransformTweensTest, NullTransformGivesAnEmptyHandle) {
    LogCapture log;
    // The chained call on the empty handle must be harmless, since callers chain settings without
    // checking the result first.
    Tween t = DoMove(nullptr, {1, 1, 1}, 1.0f).SetEase(Ease::InQuad);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(log.Contains("DoMove"));
    EXPECT_FALSE(DoAnchorPos(nullptr, {1, 1}, 1.0f).IsActive());
}

struct RotateCase {
    const char* name;
    float from;
    float to;
    RotateMode mode;
    // The halfway and end angles are what localEulerAngles reports, not wrapped into 0 to 360,
    // which is how the cases tell one direction from the other.
    float halfway;
    float end;
};

TEST_F(TransformTweensTest, RotateModesChooseTheWayRound) {
    // Fast takes the shorter arc: from 350 to 10 the plain difference is -340, which becomes +20,
    // so the angle passes 360 and ends at 370. From 10 to 350 it becomes -20 and ends at -10.
    // FastBeyond360 keeps the full difference of 720, and LocalAxisAdd treats the value as an
    // amount to add, so 90 + 360 = 450.
    const RotateCase cases[] = {
        {"fast goes the short way over 0", 350, 10, RotateMode::Fast, 360, 370},
        {"fast goes the short way back", 10, 350, RotateMode::Fast, 0, -10},
        {"beyond 360 goes the long way", 0, 720, RotateMode::FastBeyond360, 360, 720},
        {"axis add adds", 90, 360, RotateMode::LocalAxisAdd, 270, 450},
    };
    for (const RotateCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();  // a fresh scene per case
        Transform* t = child->transform();
        t->SetLocalEulerAngles({0, 0, c.from});
        // Linear, so that half the time is half the angle.
        DoLocalRotate(t, {0, 0, c.to}, 1.0f, c.mode).SetEase(Ease::Linear);
        Frames(30);
        EXPECT_NEAR(t->localEulerAngles().z, c.halfway, kEps);
        Frames(30);
        EXPECT_NEAR(t->localEulerAngles().z, c.end, kEps);
    }
}

TEST_F(TransformTweensTest, SpinAddsAFullTurnEveryLoop) {
    // A card spinning about z by 360 degrees every 0.3 s, 20 times.
    Transform* t = child->transform();
    DoLocalRotate(t, {0, 0, 360}, 0.3f, RotateMode::FastBeyond360)
        .SetRelative()
        .SetLoops(20, LoopType::Incremental)
        .SetEase(Ease::Linear);
    Engine::Instance().RunSeconds(0.45);
    // 0.45 s is one and a half loops of 0.3 s, so 360 + 180 = 540. A single frame turns the card
    // by 20 degrees, so the tolerance of 0.5 still catches a tween that is one frame off.
    EXPECT_NEAR(t->localEulerAngles().z, 540.0f, 0.5f);
    Engine::Instance().RunSeconds(6.0);
    // The 20 loops take 6 s and the run goes to 6.45 s; the angle must stay at 20 * 360 = 7200
    // afterwards.
    EXPECT_NEAR(t->localEulerAngles().z, 7200.0f, kEps);
}

TEST_F(TransformTweensTest, TweenDiesWithItsTargetsObject) {
    Transform* t = child->transform();
    int updates = 0;
    Tween tween = DoMove(t, {100, 0, 0}, 1.0f).OnUpdate([&] { ++updates; }).OnComplete(Note("complete"));
    tween.OnKill(Note("kill"));
    Frames(10);
    Destroy(parent);  // at the end of the next frame, with its child
    Frames(1);
    // Read after the frame that carries out the destroy, because the tween may still update during
    // that frame.
    const int seen = updates;
    Frames(60);
    EXPECT_EQ(updates, seen);
    // Losing the target ends the tween without its complete or kill event.
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(TransformTweensTest, NestedTweenDiesAloneWithItsTarget) {
    Transform* doomed = child->transform();
    tweentest::Value other;
    int doomedUpdates = 0;
    Sequence sq = Sequence::Create();
    sq.Append(DoMoveX(doomed, 50, 0.5f).OnUpdate([&] { ++doomedUpdates; }))
        .Join(other.To(1.0f, 1.0f))
        .AppendCallback(Note("after"));
    Frames(5);
    // Only the object of the first child tween goes. The sequence has no target of its own, so it
    // plays on with the joined tween and still reaches its callback.
    DestroyImmediate(child);
    const int seen = doomedUpdates;
    Frames(60);
    EXPECT_EQ(doomedUpdates, seen);
    EXPECT_EQ(other.v, 1.0f);
    EXPECT_EQ(events, std::vector<std::string>{"after"});
}

TEST_F(TransformTweensTest, SequenceWithATargetDiesWithIt) {
    Transform* t = child->transform();
    Sequence sq = Sequence::Create();
    // SetTarget ties the whole sequence to the transform; in the test above, where it is not set,
    // the sequence outlives the object.
    sq.Append(DoScale(t, 1.1f, 0.2f)).Append(DoScale(t, 1.0f, 0.05f)).SetTarget(t).OnComplete(Note("done"));
    Frames(3);
    EXPECT_TRUE(Tweens::IsTweening(t));
    // Destroying the parent takes the child with it, and so the sequence's target.
    DestroyImmediate(parent);
    Frames(30);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(sq.IsActive());
}

TEST_F(TransformTweensTest, ChainedScalesReadTheirStartWhenTheyBegin) {
    // The press swell of a button: each step starts from where the last one ended.
    Transform* t = child->transform();
    std::vector<Vector3> ends;
    Sequence sq = Sequence::Create();
    sq.Append(DoScale(t, Vector3{1.095f, 1.2f, 1}, 0.2f).OnComplete([&] { ends.push_back(t->localScale()); }))
        .Append(
            DoScale(t, Vector3{1.055f, 1.1f, 1}, 0.1f).OnComplete([&] { ends.push_back(t->localScale()); }))
        .Append(DoScale(t, Vector3{1.075f, 1.15f, 1}, 0.05f));
    // The first step takes 12 frames, so this is one frame into the second. Had that step kept the
    // scale of 1 from when it was built, y would now be between 1 and 1.1 instead of coming down
    // from 1.2.
    Frames(13);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_LT(t->localScale().y, 1.2f);  // on its way down to 1.1
    EXPECT_GT(t->localScale().y, 1.1f);
    Frames(30);
    ExpectNear(t->localScale(), {1.075f, 1.15f, 1});
}

}  // namespace
