/*
 * Checks how a controller is read from JSON: parameters, states, transitions, the defaults filled
 * in, and clips fetched through a loader function. No scene or running animator is involved. Names
 * in the text become indexes into the state list, so a wrong name has to be caught while reading.
 * Bad text gives null and one log line naming the controller, and the table at the end pairs such
 * texts with a fragment of the log.
 */
#include "engine/animation/AnimatorController.h"

#include <gtest/gtest.h>

#include <map>

#include "AnimationTestSupport.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

TEST(AnimatorControllerJson, ReadsParametersStatesAndTransitions) {
    std::map<std::string, std::shared_ptr<AnimationClip>> clips{
        {"Anim/Idle", animtest::Clip(R"({"length": 2, "wrapMode": "Loop"})", "Idle")},
        {"Anim/Pick", animtest::Clip(R"({"length": 0.8})", "Pick")}};
    // Null tells the reader that there is no such clip. The count comes first because operator[]
    // would add an empty entry for an unknown path.
    auto loader = [&](const std::string& path) { return clips.count(path) ? clips[path] : nullptr; };
    auto c = AnimatorController::FromText(R"({
        "name": "Robot",
        "parameters": [{"name": "Run", "type": "Bool", "default": true}, {"name": "Go", "type": "Trigger"},
                       {"name": "F", "type": "Float", "default": 0.5}, {"name": "I", "type": "Int", "default": -2}],
        "defaultState": "Work",
        "states": [{"name": "Idle", "clip": "Anim/Idle"},
                   {"name": "Work", "clip": "Anim/Pick", "speed": 1.5, "tag": "busy"},
                   {"name": "Again", "clip": "Anim/Pick", "loop": true}],
        "transitions": [{"from": "AnyState", "to": "Idle", "conditions": [{"parameter": "Go"}],
                         "canTransitionToSelf": false},
                        {"from": "Work", "to": "Idle", "exitTime": 0.75, "duration": 0.1, "offset": 0.5,
                         "conditions": [{"parameter": "I", "mode": "Less", "threshold": 0}]}]})",
                                          "file", loader);
    ASSERT_NE(c, nullptr);
    // The name in the text wins over the "file" passed in.
    EXPECT_EQ(c->name, "Robot");
    ASSERT_EQ(c->parameters.size(), 4u);
    EXPECT_TRUE(c->parameters[0].defaultBool);
    EXPECT_EQ(c->parameters[1].type, AnimatorParameterType::Trigger);
    EXPECT_FLOAT_EQ(c->parameters[2].defaultFloat, 0.5f);
    EXPECT_EQ(c->parameters[3].defaultInt, -2);
    // The index of "Work", the second state, although "Idle" comes first.
    EXPECT_EQ(c->defaultState, 1);
    EXPECT_TRUE(c->states[0].loop);  // from the clip's wrap mode
    // Neither the state nor its clip "Pick" asks for looping.
    EXPECT_FALSE(c->states[1].loop);
    EXPECT_TRUE(c->states[2].loop);  // the state's own flag wins
    EXPECT_FLOAT_EQ(c->states[1].speed, 1.5f);
    EXPECT_EQ(c->states[1].tag, "busy");
    // A name may carry the layer's prefix and still finds the same state.
    EXPECT_EQ(c->FindState("Base Layer.Again"), 2);
    EXPECT_EQ(c->FindState("Nope"), -1);
    ASSERT_EQ(c->transitions.size(), 2u);
    // "AnyState" is stored as −1, the same number FindState gives for an unknown name, so it must
    // not be used as an index.
    EXPECT_EQ(c->transitions[0].from, -1);
    EXPECT_FALSE(c->transitions[0].canTransitionToSelf);
    EXPECT_EQ(c->transitions[0].conditions[0].mode, AnimatorConditionMode::If);  // the default mode
    EXPECT_TRUE(c->transitions[1].hasExitTime);                                  // given by its exit time
    EXPECT_FLOAT_EQ(c->transitions[1].exitTime, 0.75f);
    EXPECT_FLOAT_EQ(c->transitions[1].offset, 0.5f);
    // Each clip once, in state order (what a "length of the clip named X" look-up walks).
    auto list = c->animationClips();
    // Work and Again share "Pick", so three states give two clips.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1]->name, "Pick");
}

TEST(AnimatorControllerJson, AMissingClipLeavesAnEmptyStateAndIsLogged) {
    LogCapture log;
    auto c = AnimatorController::FromText(R"({"states": [{"name": "Idle", "clip": "Anim/Gone"}]})", "Boy",
                                          [](const std::string&) { return nullptr; });
    // A clip path that leads nowhere does not void the controller, unlike a faulty clip written
    // inside the state, which the table below expects to be refused.
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->states[0].clip, nullptr);
    // A state without a clip counts as 1 s long.
    EXPECT_FLOAT_EQ(c->states[0].length(), 1.0f);
    EXPECT_TRUE(log.Contains("clip 'Anim/Gone' not found"));
}

struct BadController {
    const char* text;
    // A part of the log text that tells which check refused the controller.
    const char* logged;
};

class AnimatorControllerMalformed : public ::testing::TestWithParam<BadController> {};

TEST_P(AnimatorControllerMalformed, GivesNullAndOneLogLine) {
    LogCapture log;
    // No loader is passed, and none of the texts names a clip by path.
    EXPECT_EQ(AnimatorController::FromText(GetParam().text, "Bad"), nullptr);
    // One line for the controller (a bad inline clip adds its own before it).
    size_t lines = 0;
    // Only lines that name the controller are counted, as the total may include the clip's line.
    for (const auto& line : log.Lines())
        if (line.text.find("AnimatorController 'Bad'") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1u);
    EXPECT_TRUE(log.Contains(GetParam().logged)) << (log.Lines().empty() ? "" : log.Lines().back().text);
}

// "AnyState" is refused as a state name because transitions use it as a source. The row with the
// unknown "Z" has an exit time, so the target is its one fault. A condition without a mode means
// If, which a Float refuses, so that row needs no mode to fail. A parameter without a type is not
// a number, so Greater is refused. An Int default must be whole, hence the 0.5. A transition
// without "from" is an error, not a transition from any state.
INSTANTIATE_TEST_SUITE_P(
    Files, AnimatorControllerMalformed,
    ::testing::Values(
        BadController{"{\"states\": [", "not valid JSON"}, BadController{"{}", "states: there are none"},
        BadController{R"({"states": [{"name": "A"}, {"name": "A"}]})", "'A' is there twice"},
        BadController{R"({"states": [{"name": "AnyState"}]})", "states[0].name"},
        BadController{R"({"states": [{"name": "A", "clip": {"curves": 3}}]})", "states[0].clip"},
        BadController{R"({"defaultState": "C", "states": [{"name": "A"}]})", "no state 'C'"},
        BadController{R"({"parameters": [{"name": "P", "type": "Vector"}], "states": [{"name": "A"}]})",
                      "Vector"},
        BadController{
            R"({"parameters": [{"name": "P", "type": "Int", "default": 0.5}], "states": [{"name": "A"}]})",
            "parameters[0].default"},
        BadController{
            R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "Z", "exitTime": 1}]})",
            "no state 'Z'"},
        BadController{R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "exitTime": 1}]})",
                      "transitions[0].from"},
        BadController{R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
                      "needs conditions or an exit time"},
        BadController{R"({"parameters": [{"name": "P", "type": "Float"}], "states": [{"name": "A"}],
                          "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "P"}]}]})",
                      "numbers take Greater"},
        BadController{R"({"parameters": [{"name": "P"}], "states": [{"name": "A"}],
                          "transitions": [{"from": "A", "to": "A",
                                           "conditions": [{"parameter": "P", "mode": "Greater"}]}]})",
                      "bools and triggers take If"},
        BadController{R"({"states": [{"name": "A"}],
                          "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "Q"}]}]})",
                      "no parameter 'Q'"},
        BadController{R"({"parameters": [{"name": "P", "type": "Int"}], "states": [{"name": "A"}],
                          "transitions": [{"from": "A", "to": "A",
                                           "conditions": [{"parameter": "P", "mode": "Sometimes"}]}]})",
                      "'Sometimes' is not If"}));

}  // namespace
