/*
 * Checks clip data by itself, with no scene or fixture: curve values, the mapping of running time
 * into a clip, and reading clips from JSON. Tables of cases feed the parameterized tests, so a
 * further case is one more row. Well-formed text is parsed by the shared Clip helper before it
 * becomes a clip, while malformed text goes to FromText, which has to turn even broken JSON into
 * null and one error line.
 */
#include "engine/animation/AnimationClip.h"

#include <gtest/gtest.h>

#include <cmath>

#include "AnimationTestSupport.h"
#include "engine/core/Log.h"

using namespace engine;
using animtest::Clip;

namespace {

// The value goes from 0 at 0 s to 10 at 1 s with flat tangents. Both keys have the same mode, so a
// case tests one mode alone.
ClipCurve TwoKeys(Interpolation mode) {
    return ClipCurve({{0.0f, 0.0f, 0.0f, 0.0f, mode}, {1.0f, 10.0f, 0.0f, 0.0f, mode}});
}

struct CurveCase {
    // Printed when the case fails, as the parameter itself says little.
    const char* what;
    Interpolation mode;
    float time;
    float expected;
};

class CurveEvaluate : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveEvaluate, GivesTheValueOfTheSpan) {
    const CurveCase& c = GetParam();
    EXPECT_NEAR(TwoKeys(c.mode).Evaluate(c.time), c.expected, 1e-5f) << c.what;
}

// For the smooth quarter, 3 · 0.0625 − 2 · 0.015625 = 0.15625, which the rise of 10 turns into
// 1.5625. Times before the first key or after the last hold that key's value instead of carrying
// the line on.
INSTANTIATE_TEST_SUITE_P(
    Keys, CurveEvaluate,
    ::testing::Values(CurveCase{"linear start", Interpolation::Linear, 0.0f, 0.0f},
                      CurveCase{"linear quarter", Interpolation::Linear, 0.25f, 2.5f},
                      CurveCase{"linear end", Interpolation::Linear, 1.0f, 10.0f},
                      CurveCase{"linear held before", Interpolation::Linear, -3.0f, 0.0f},
                      CurveCase{"linear held after", Interpolation::Linear, 7.0f, 10.0f},
                      CurveCase{"constant holds the first key", Interpolation::Constant, 0.99f, 0.0f},
                      CurveCase{"constant takes the next key at its time", Interpolation::Constant, 1.0f,
                                10.0f},
                      // Flat tangents: smoothstep, 3s² − 2s³.
                      CurveCase{"smooth quarter", Interpolation::Smooth, 0.25f, 10.0f * 0.15625f},
                      CurveCase{"smooth middle", Interpolation::Smooth, 0.5f, 5.0f}));

TEST(ClipCurveTest, SmoothFollowsGivenTangentsAndAutoTangentsPassThroughKeys) {
    // A straight line written as Hermite tangents stays straight.
    ClipCurve line(
        {{0.0f, 0.0f, 2.0f, 2.0f, Interpolation::Smooth}, {2.0f, 4.0f, 2.0f, 2.0f, Interpolation::Smooth}});
    // The tangents equal the slope between the keys, (4 − 0) / (2 − 0) = 2, so the value is twice
    // the time: 1 at 0.5 and 3 at 1.5.
    EXPECT_NEAR(line.Evaluate(0.5f), 1.0f, 1e-5f);
    EXPECT_NEAR(line.Evaluate(1.5f), 3.0f, 1e-5f);

    // Automatic tangents: the middle key gets the slope of its neighbours; the curve is monotone there.
    ClipCurve up({{0, 0, 0, 0, Interpolation::Smooth},
                  {1, 1, 0, 0, Interpolation::Smooth},
                  {2, 2, 0, 0, Interpolation::Smooth}});
    // The list has one flag for each key. With false, the 0 given as the middle key's tangent is
    // replaced by a computed one.
    up.AutoTangents({false, false, false});
    // The neighbours give (2 − 0) / (2 − 0) = 1.
    EXPECT_FLOAT_EQ(up.keys()[1].inTangent, 1.0f);
    EXPECT_FLOAT_EQ(up.Evaluate(1.0f), 1.0f);
    EXPECT_GT(up.Evaluate(1.1f), 1.0f);
    EXPECT_LT(up.Evaluate(0.9f), 1.0f);
}

TEST(ClipCurveTest, PerKeyInterpolationGovernsTheSpanAfterIt) {
    ClipCurve c({{0.0f, 0.0f, 0, 0, Interpolation::Constant},
                 {1.0f, 1.0f, 0, 0, Interpolation::Linear},
                 {2.0f, 3.0f, 0, 0, Interpolation::Linear}});
    // The span from 0 to 1 follows the Constant of its first key, although the key that ends it is
    // Linear.
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.0f);
    // Half way between 1 and 3.
    EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 2.0f);
    // EvaluateStep disregards the Linear mode and gives the value of the last key reached, here
    // the one at 1 s. Before the first key it gives that key's value.
    EXPECT_FLOAT_EQ(c.EvaluateStep(1.5f), 1.0f);
    EXPECT_FLOAT_EQ(c.EvaluateStep(-1.0f), 0.0f);
}

struct WrapCase {
    WrapMode mode;
    float time;
    float expected;
};

class ClipWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(ClipWrap, MapsRunningTimeIntoTheClip) {
    AnimationClip clip;
    // The clip has no curves to take a length from, so it is set by hand; the wrapping depends on
    // it.
    clip.length = 2.0f;
    EXPECT_NEAR(clip.WrapTime(GetParam().time, GetParam().mode), GetParam().expected, 1e-5f);
}

// All cases use a length of 2. Loop takes −0.5 to 2 − 0.5 = 1.5, and 4.0 to 0 rather than to the
// end. PingPong runs backwards on its second pass, so 2.5 gives 4 − 2.5 = 1.5; a round trip lasts
// 4, so 4.5 gives 0.5.
INSTANTIATE_TEST_SUITE_P(
    Modes, ClipWrap,
    ::testing::Values(WrapCase{WrapMode::Once, 3.0f, 2.0f}, WrapCase{WrapMode::Once, -1.0f, 0.0f},
                      WrapCase{WrapMode::Default, 5.0f, 2.0f},  // a clip's Default is Once
                      WrapCase{WrapMode::ClampForever, 9.0f, 2.0f}, WrapCase{WrapMode::Loop, 2.5f, 0.5f},
                      WrapCase{WrapMode::Loop, 4.0f, 0.0f}, WrapCase{WrapMode::Loop, -0.5f, 1.5f},
                      WrapCase{WrapMode::PingPong, 2.5f, 1.5f}, WrapCase{WrapMode::PingPong, 4.5f, 0.5f}));

TEST(AnimationClipJson, ReadsCurvesObjectCurvesAndEvents) {
    // Keys may be pairs or objects. The sprite keys and the events stand out of time order here,
    // and the checks below expect them sorted. The name inside the text wins over "file_name".
    auto clip = Clip(R"({
        "name": "Door_Open", "frameRate": 30, "wrapMode": "Loop",
        "curves": [
          {"path": "Point/Door", "property": "localPosition.y", "keys": [[0, 0], {"time": 0.5, "value": 2}]},
          {"path": "Point/Door", "type": "SpriteRenderer", "property": "sprite",
           "keys": [[0.25, "Island/door_1"], [0, "Island/door_0"]]},
          {"path": "", "type": "GameObject", "property": "active", "interpolation": "Constant",
           "keys": [[0, true], [0.75, false]]}],
        "events": [{"time": 0.6, "functionName": "Late"}, {"time": 0.1, "functionName": "Early",
                    "stringParameter": "s", "floatParameter": 1.5, "intParameter": 7}]})",
                     "file_name");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "Door_Open");
    EXPECT_EQ(clip->wrapMode, WrapMode::Loop);
    EXPECT_FLOAT_EQ(clip->frameRate, 30.0f);
    // The last key lies at 0.75 and the last event at 0.6, so the key decides.
    EXPECT_FLOAT_EQ(clip->length, 0.75f);  // the last key or event
    ASSERT_EQ(clip->floatCurves.size(), 2u);
    // The curve names no type, so this is the default.
    EXPECT_EQ(clip->floatCurves[0].target.type, "Transform");
    EXPECT_FLOAT_EQ(clip->floatCurves[0].curve.Evaluate(0.25f), 1.0f);
    // Booleans are kept as 1 and 0, and Constant holds the 1 until 0.75.
    EXPECT_FLOAT_EQ(clip->floatCurves[1].curve.Evaluate(0.5f), 1.0f);
    ASSERT_EQ(clip->objectCurves.size(), 1u);
    EXPECT_EQ(clip->objectCurves[0].keys[0].value, "Island/door_0");  // sorted by time
    // After sorting, the keys lie at 0 and 0.25, so 0.3 falls to the second.
    EXPECT_EQ(clip->objectCurves[0].KeyIndexAt(0.3f), 1);
    ASSERT_EQ(clip->events.size(), 2u);
    EXPECT_EQ(clip->events[0].functionName, "Early");
    EXPECT_EQ(clip->events[0].stringParameter, "s");
    EXPECT_FLOAT_EQ(clip->events[0].floatParameter, 1.5f);
    EXPECT_EQ(clip->events[0].intParameter, 7);
}

TEST(AnimationClipJson, NameAndLengthDefaults) {
    auto clip =
        Clip(R"({"length": 3, "curves": [{"property": "localScale.x", "keys": [[0, 1]]}]})", "WinStar");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "WinStar");
    // A length given in the text wins over the last key, which is at 0 here.
    EXPECT_FLOAT_EQ(clip->length, 3.0f);
    EXPECT_EQ(clip->wrapMode, WrapMode::Default);
    EXPECT_EQ(Clip(R"({"loop": true})")->wrapMode, WrapMode::Loop);
}

struct BadClip {
    const char* text;
    const char* logged;  // a part of the log line
};

class AnimationClipMalformed : public ::testing::TestWithParam<BadClip> {};

TEST_P(AnimationClipMalformed, GivesNullAndOneLogLine) {
    LogCapture log;
    EXPECT_EQ(AnimationClip::FromText(GetParam().text, "Bad"), nullptr);
    // A fault must not be reported twice, nor a second one after it.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("AnimationClip 'Bad'"));
    // The last captured line is shown on failure; back() on an empty list would be undefined,
    // hence the check.
    EXPECT_TRUE(log.Contains(GetParam().logged)) << (log.Lines().empty() ? "" : log.Lines().back().text);
}

// Positions in the messages count from 0. In curves[0].keys[1][0] the first curve's second key has
// "a" where its time belongs. In the sprite case the first key holds text, so the number in the
// second is the fault.
INSTANTIATE_TEST_SUITE_P(
    Files, AnimationClipMalformed,
    ::testing::Values(
        BadClip{R"({"curves": [)", "not valid JSON"}, BadClip{"[1, 2]", "should be an object"},
        BadClip{R"({"curves": {}})", "curves: should be a list"},
        BadClip{R"({"curves": [{"keys": [[0, 1]]}]})", "curves[0].property"},
        BadClip{R"({"curves": [{"property": "localScale.x", "keys": [[0]]}]})", "curves[0].keys[0]"},
        BadClip{R"({"curves": [{"property": "localScale.x", "keys": [[0, 1], ["a", 2]]}]})",
                "curves[0].keys[1][0]"},
        BadClip{R"({"curves": [{"property": "sprite", "keys": [[0, "a"], [1, 2]]}]})", "curves[0].keys[1]"},
        BadClip{R"({"curves": [{"property": "x", "interpolation": "Bouncy", "keys": []}]})", "Bouncy"},
        BadClip{R"({"wrapMode": "Forever"})", "wrapMode"}, BadClip{R"({"frameRate": 0})", "frameRate"},
        BadClip{R"({"events": [{"time": 1}]})", "events[0].functionName"},
        BadClip{R"({"events": [{"functionName": "F", "time": 1, "intParameter": 1.5}]})", "intParameter"}));

}  // namespace
