/*
 * Runs the Animator through whole frames and checks state changes, parameters, timing, events and
 * loading from fields. The fixture puts a controller on "Boy", whose child "Point" is what the
 * clips move; tests read its x and the name of the current state. The first frame after a start or
 * a switch draws the entered state where it starts, and time moves on from the next frame. State
 * time is normalized, so 1 is one full pass. Event handlers are static registrations, which the
 * events fixture adds and removes around its tests.
 */
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimationTestSupport.h"
#include "engine/animation/AnimationEvents.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Each state's clip moves child "Point" along x over its own range, so x tells which state
// drew last and where in it.
constexpr const char* kController = R"({
  "name": "Boy",
  "parameters": [{"name": "Run", "type": "Bool"}, {"name": "Throw", "type": "Trigger"},
                 {"name": "Speed", "type": "Float"}, {"name": "Step", "type": "Int", "default": 1}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "loop": true, "clip": {"length": 1,
      "curves": [{"path": "Point", "property": "localPosition.x", "keys": [[0, 0], [1, 1]]}]}},
    {"name": "Run", "loop": true, "tag": "Moving", "clip": {"length": 0.5,
      "curves": [{"path": "Point", "property": "localPosition.x", "keys": [[0, 10], [0.5, 20]]}]}},
    {"name": "Throw", "clip": {"length": 1,
      "curves": [{"path": "Point", "property": "localPosition.x", "keys": [[0, 100], [1, 200]]}]}},
    {"name": "Finale", "speed": 2, "clip": {"length": 1,
      "curves": [{"path": "Point", "property": "localPosition.x", "keys": [[0, 300], [1, 400]]}]}},
    {"name": "Fast"}],
  "transitions": [
    {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Run", "mode": "If"}]},
    {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Run", "mode": "IfNot"}]},
    {"from": "AnyState", "to": "Throw", "conditions": [{"parameter": "Throw", "mode": "If"}]},
    {"from": "Throw", "to": "Idle", "hasExitTime": true, "exitTime": 1},
    {"from": "Idle", "to": "Fast", "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 2},
                                                  {"parameter": "Step", "mode": "Equals", "threshold": 3}]}]
})";

class AnimatorTest : public animtest::AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        controller = AnimatorController::FromText(kController, "Boy");
        // A fatal failure in SetUp keeps the test body from running, so the tests use the
        // controller without checking it.
        ASSERT_NE(controller, nullptr);
        boy = GameObject::Create("Boy");
        // The name has to match the path in the clips, which is looked up below the animator's
        // object.
        point = GameObject::Create("Point", boy->transform());
        animator = boy->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(controller);
    }
    float X() const { return point->transform()->localPosition().x; }
    std::string StateName() const { return animator->GetCurrentAnimatorStateInfo(0).name; }

    std::shared_ptr<AnimatorController> controller;
    GameObject* boy = nullptr;
    GameObject* point = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, DefaultStateIsShownAtItsStartThenAdvances) {
    // The default state is current before any frame has run.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Idle"));
    // The first frame must overwrite this 5 with the clip's value at 0.
    point->transform()->SetLocalPosition({5, 0, 0});
    Frame(0.25f);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(X(), 0.25f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
}

TEST_F(AnimatorTest, BoolParameterSwitchesStatesBothWays) {
    Frame(0.25f);
    animator->SetBool("Run", true);
    EXPECT_TRUE(animator->GetBool("Run"));
    Frame(0.25f);
    // The parameter is noticed in the next frame, which also draws the new state.
    EXPECT_EQ(StateName(), "Run");
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag("Moving"));
    EXPECT_FLOAT_EQ(X(), 10.0f);  // the new state at its start
    Frame(0.25f);
    // Run's clip is 0.5 s long, so 0.25 s is half of the way from 10 to 20.
    EXPECT_FLOAT_EQ(X(), 15.0f);
    animator->SetBool("Run", false);
    Frame(0.25f);
    EXPECT_EQ(StateName(), "Idle");
    // Idle starts over at 0 and does not go on from where it was left.
    EXPECT_FLOAT_EQ(X(), 0.0f);
}

TEST_F(AnimatorTest, TriggerIsUsedUpByTheTransitionItFires) {
    animator->SetTrigger("Throw");
    // A trigger can be read like a bool, and reads true until a transition uses it.
    EXPECT_TRUE(animator->GetBool("Throw"));
    Frame(0.25f);
    EXPECT_EQ(StateName(), "Throw");
    EXPECT_FLOAT_EQ(X(), 100.0f);
    EXPECT_FALSE(animator->GetBool("Throw"));
    Frame(0.25f);
    EXPECT_EQ(StateName(), "Throw");  // not restarted: the trigger is spent
    // A quarter of the way from 100 to 200.
    EXPECT_FLOAT_EQ(X(), 125.0f);

    animator->SetTrigger("Throw");
    // Taken back before a frame has run, the trigger changes nothing, and Throw goes on to 0.5.
    animator->ResetTrigger("Throw");
    Frame(0.25f);
    EXPECT_FLOAT_EQ(X(), 150.0f);
}

TEST_F(AnimatorTest, ExitTimeLeavesTheStateAfterItsLastFrame) {
    animator->Play("Throw");
    Frame(0.25f);  // start
    // After the start these reach 0.25, 0.5 and 0.75, short of the exit time of 1.
    for (int i = 0; i < 3; ++i) Frame(0.25f);
    EXPECT_EQ(StateName(), "Throw");
    EXPECT_FLOAT_EQ(X(), 175.0f);
    Frame(0.25f);  // reaches 1: sampled at its end, then the exit transition
    EXPECT_EQ(StateName(), "Idle");
    // The entered state is drawn in the same frame, so its 0 replaces the 200 of Throw's end.
    EXPECT_FLOAT_EQ(X(), 0.0f);
}

TEST_F(AnimatorTest, PlayStartsTheStateOverAtOnce) {
    for (int i = 0; i < 3; ++i) Frame(0.25f);
    // The three frames stand at 0, 0.25 and 0.5.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    animator->Play("Idle");
    // Play moves the state's time at once; the drawing waits for the next frame.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(X(), 0.25f);

    animator->SetBool("Run", true);  // or Run goes straight back to Idle
    // The last argument is a normalized time: half of Run's clip gives 10 + 0.5 · 10 = 15.
    animator->Play("Run", 0, 0.5f);
    EXPECT_EQ(StateName(), "Run");  // the info names it before the next frame
    Frame(0.25f);
    EXPECT_FLOAT_EQ(X(), 15.0f);
}

TEST_F(AnimatorTest, NonLoopingStateFinishesAndHoldsItsLastFrame) {
    animator->Play("Finale");  // speed 2: one pass in 0.5 s
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    // The reported length takes the speed into account: a clip of 1 s at speed 2 lasts 0.5 s.
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    EXPECT_FALSE(info.IsFinished());
    Frame(0.25f);
    Frame(0.25f);
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).IsFinished());
    // The second frame has moved by 0.25 · 2 = 0.5 of the clip, so x is 300 + 50.
    EXPECT_FLOAT_EQ(X(), 350.0f);
    Frame(0.25f);
    // The third frame stands at exactly 1, which already counts as finished.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsFinished());
    EXPECT_FLOAT_EQ(X(), 400.0f);
    Frame(0.25f);
    // Time runs on past the end while the drawn pose stays at the last key.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f);
    EXPECT_FLOAT_EQ(X(), 400.0f);

    // A looping state never counts as finished.
    animator->Play("Idle", 0, 3.0f);
    // The time is 3 here, well past one pass, so the looping alone decides the answer.
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).IsFinished());
}

TEST_F(AnimatorTest, ALoopingStatesExitTimeComesRoundOncePerPass) {
    auto c = AnimatorController::FromText(R"({
        "parameters": [{"name": "Go", "type": "Bool"}],
        "states": [{"name": "Spin", "loop": true, "clip": {"length": 1}}, {"name": "Pose", "clip": {}}],
        "transitions": [{"from": "Spin", "to": "Pose", "hasExitTime": true, "exitTime": 0.5,
                         "conditions": [{"parameter": "Go", "mode": "If"}]}]})",
                                          "Spinner");
    ASSERT_NE(c, nullptr);
    // The new controller names no default state, so its first one, Spin, runs.
    animator->SetRuntimeAnimatorController(c);
    for (int i = 0; i < 4; ++i) Frame(0.25f);  // 0 .. 0.75: the exit time passed without "Go"
    animator->SetBool("Go", true);
    Frame(0.25f);  // 1.0
    Frame(0.25f);  // 1.25
    // "Go" holds in both frames, but the exit time counts at the moment it is passed. In a loop
    // that happens at 0.5, 1.5 and so on, and neither 1.0 nor 1.25 passes such a point.
    EXPECT_EQ(StateName(), "Spin");
    Frame(0.25f);  // 1.5: round again
    EXPECT_EQ(StateName(), "Pose");
    // A clip of length 0 is one frame long, so its state finishes.
    Frame(0.25f);
    Frame(0.25f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsFinished());
}

TEST_F(AnimatorTest, SpeedZeroHoldsThePoseAndTime) {
    Frame(0.25f);
    Frame(0.25f);
    animator->SetSpeed(0.0f);
    // Moved off the clip's path, so that the next check can tell a written pose from one merely
    // left alone.
    point->transform()->SetLocalPosition({-1, 0, 0});
    for (int i = 0; i < 4; ++i) Frame(0.25f);
    EXPECT_FLOAT_EQ(X(), 0.25f);  // still written every frame
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    animator->SetSpeed(2.0f);
    Frame(0.25f);
    // Time goes on from the held 0.25 by 0.25 · 2, which gives 0.75.
    EXPECT_FLOAT_EQ(X(), 0.75f);
}

TEST_F(AnimatorTest, NumericConditionsMustAllHold) {
    EXPECT_EQ(animator->GetInteger("Step"), 1);  // its default
    animator->SetFloat("Speed", 3.0f);
    Frame(0.25f);
    // Speed is above 2, but Step is still 1 where 3 is asked for, so one condition of the two
    // fails.
    EXPECT_EQ(StateName(), "Idle");
    animator->SetInteger("Step", 3);
    Frame(0.25f);
    EXPECT_EQ(StateName(), "Fast");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 1.0f);  // a state without a clip
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 3.0f);
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersAreLoggedOnceAndIgnored) {
    LogCapture log;
    // The repeated calls fail in the same way and are logged once, so a call made every frame does
    // not flood the log.
    for (int i = 0; i < 3; ++i) animator->SetBool("Jump", true);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("no parameter 'Jump'"));
    // Run is a bool; read as a float it gives 0 and a warning of its own.
    EXPECT_FLOAT_EQ(animator->GetFloat("Run"), 0.0f);
    animator->SetInteger("Speed", 4);  // a float parameter
    // The value keeps its default of 0: the integer 4 is not converted.
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
    // One warning each for Jump, for Run read as a float and for Speed set as an integer.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
    animator->Play("Fly");
    EXPECT_TRUE(log.Contains("no state 'Fly'"));
    // A Play that finds no state leaves the current one in place.
    EXPECT_EQ(StateName(), "Idle");
}

TEST_F(AnimatorTest, DisablingStartsTheMachineOverUnlessKept) {
    animator->SetBool("Run", true);
    Frame(0.25f);
    ASSERT_EQ(StateName(), "Run");
    boy->SetActive(false);
    // The reset happens when the object goes off, not when it comes back, so the default state and
    // the default parameters can be read already.
    EXPECT_EQ(StateName(), "Idle");
    EXPECT_FALSE(animator->GetBool("Run"));

    // What is set while off is there when it comes back.
    animator->SetBool("Run", true);
    // Coming back does not reset a second time, or the Run set above would be lost.
    boy->SetActive(true);
    Frame(0.25f);
    EXPECT_EQ(StateName(), "Run");

    animator->SetKeepAnimatorStateOnDisable(true);
    // This time the component is switched off and not its object. With keeping turned on, state
    // and parameters both last through it.
    animator->SetEnabled(false);
    Frame(0.25f);
    animator->SetEnabled(true);
    EXPECT_EQ(StateName(), "Run");
    EXPECT_TRUE(animator->GetBool("Run"));
}

// Fires a trigger in Update and notes in LateUpdate which state is current, so a transition seen
// there must have been taken between the two.
class TriggerInUpdate : public ComponentT<TriggerInUpdate> {
public:
    static constexpr std::string_view kTypeName = "TriggerInUpdate";
    // Has to be set before the first frame, as Update uses it unchecked.
    Animator* animator = nullptr;
    std::string seenInLateUpdate;
    void Update() override { animator->SetTrigger("Throw"); }
    void LateUpdate() override { seenInLateUpdate = animator->GetCurrentAnimatorStateInfo(0).name; }
};

TEST_F(AnimatorTest, RunsAfterUpdateAndBeforeLateUpdate) {
    auto* driver = boy->AddComponent<TriggerInUpdate>();
    driver->animator = animator;
    Frame(0.25f);
    EXPECT_EQ(driver->seenInLateUpdate, "Throw");
    EXPECT_FLOAT_EQ(X(), 100.0f);
}

TEST_F(AnimatorTest, UnscaledModeIgnoresTimeScale) {
    Time::timeScale = 0.0f;
    Frame(0.25f);
    Frame(0.25f);
    // At scale 0 the second frame adds no time, so Idle stays at its start.
    EXPECT_FLOAT_EQ(X(), 0.0f);
    animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    Frame(0.25f);
    // Unscaled time counts the frame's full 0.25 s although the scale is still 0.
    EXPECT_FLOAT_EQ(X(), 0.25f);
}

TEST_F(AnimatorTest, ACopyAnimatesItsOwnTree) {
    Frame(0.25f);
    GameObject* copy = Instantiate(*boy);
    auto* copyAnimator = copy->GetComponent<Animator>();
    ASSERT_NE(copyAnimator, nullptr);
    // The copy has a child of its own under the same name; `point` still belongs to the original.
    GameObject* copyPoint = copy->transform()->Find("Point")->gameObject();
    copyAnimator->Play("Throw");
    Frame(0.25f);
    EXPECT_FLOAT_EQ(copyPoint->transform()->localPosition().x, 100.0f);
    // The original moved on by one frame of its own Idle. Play on the copy changed neither its
    // state nor its Point.
    EXPECT_FLOAT_EQ(X(), 0.25f);
}

TEST_F(AnimatorTest, ReadsItsFieldsAndLoadsTheControllerAndClipsByPath) {
    // The clip has to be in the resolver before the controller is read, because FromText below is
    // given no loader and the path is resolved there and then.
    resolver->Put<AnimationClip>("Anim/Wave", animtest::Clip(R"({"length": 1,
        "curves": [{"path": "Point", "property": "localScale.y", "keys": [[0, 1], [1, 3]]}]})",
                                                             "Wave"));
    auto byPath = AnimatorController::FromText(
        R"({"states": [{"name": "Wave", "clip": "Anim/Wave", "loop": true}]})", "Waver");
    ASSERT_NE(byPath, nullptr);
    ASSERT_NE(byPath->states[0].clip, nullptr);
    resolver->Put<AnimatorController>("Anim/Waver", byPath);

    auto component = ComponentRegistry::Create("Animator");
    ASSERT_NE(component, nullptr);
    Json fields = Json::parse(R"({"controller": "Anim/Waver", "speed": 2, "updateMode": "UnscaledTime",
                                  "keepAnimatorStateOnDisable": true})");
    // The fields are read while the component has no object yet; it is attached further down.
    FieldReader reader(fields, "Animator", nullptr);
    component->ReadFields(reader);
    EXPECT_TRUE(reader.errors().empty());
    EXPECT_TRUE(reader.UnreadFields().empty());

    GameObject* waver = GameObject::Create("Waver");
    GameObject* wp = GameObject::Create("Point", waver->transform());
    // The object takes the component over, so `component` must not be used after this. The plain
    // pointer lasts as long as the object does.
    auto* a = static_cast<Animator*>(waver->AttachComponent(std::move(component)));
    EXPECT_EQ(a->runtimeAnimatorController(), byPath);
    EXPECT_FLOAT_EQ(a->speed(), 2.0f);
    EXPECT_EQ(a->updateMode(), AnimatorUpdateMode::UnscaledTime);
    EXPECT_TRUE(a->keepAnimatorStateOnDisable());
    Frame(0.25f);
    Frame(0.25f);
    // The second frame stands at 0.25 · 2 = 0.5, and half of the way from 1 to 3 is 2.
    EXPECT_FLOAT_EQ(wp->transform()->localScale().y, 2.0f);  // half a pass at speed 2

    Json missing = Json::parse(R"({"controller": "Anim/None"})");
    FieldReader bad(missing, "Animator", nullptr);
    Animator other;
    other.ReadFields(bad);
    // A path that leads to nothing is one error in the reader, and the controller stays null.
    EXPECT_EQ(bad.errors().size(), 1u);
    EXPECT_EQ(other.runtimeAnimatorController(), nullptr);
}

TEST_F(AnimatorTest, WithoutAControllerNothingHappens) {
    LogCapture log;
    GameObject* bare = GameObject::Create("Bare");
    auto* a = bare->AddComponent<Animator>();
    Frame(0.25f);
    a->Play("Idle");
    a->SetBool("Run", true);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "");
    // With no current state nothing matches, not even the name the info itself gives.
    EXPECT_FALSE(a->GetCurrentAnimatorStateInfo(0).IsName(""));
    EXPECT_EQ(a->parameterCount(), 0);
    // Play and the setters do nothing without a controller, and that is not an error.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// ---- events ----

struct Heard {
    std::vector<std::string> calls;
};
// Filled by the handlers and read by the tests. A global outlives a test, so the fixture's SetUp
// empties it.
Heard g_heard;

// Has no behaviour of its own: handlers are registered for a component type, and having this one
// on the object makes it a receiver.
class Listener : public ComponentT<Listener> {
public:
    static constexpr std::string_view kTypeName = "Listener";
};

class AnimatorEventsTest : public AnimatorTest {
protected:
    void SetUp() override {
        AnimatorTest::SetUp();
        g_heard.calls.clear();
        // Records the object's name and the event's text, as in "Boy:left", so the list shows who
        // received what and in which order.
        AnimationEvents::Register<Listener>("Step", [](Listener& l, const AnimationEvent& e) {
            g_heard.calls.push_back(l.gameObject()->name() + ":" + e.stringParameter);
        });
        auto stepper = AnimatorController::FromText(R"({"states": [{"name": "Walk", "loop": true, "clip": {
            "length": 1, "events": [{"time": 0, "functionName": "Step", "stringParameter": "left"},
                                    {"time": 0.5, "functionName": "Step", "stringParameter": "right"}]}}]})",
                                                    "Stepper");
        ASSERT_NE(stepper, nullptr);
        // Takes the place of the controller from the base fixture. Walk loops over 1 s with "left"
        // at 0 and "right" at 0.5.
        animator->SetRuntimeAnimatorController(stepper);
    }
    void TearDown() override {
        // The registration is static and would otherwise reach into later tests.
        AnimationEvents::Unregister("Step");
        AnimatorTest::TearDown();
    }
};

TEST_F(AnimatorEventsTest, EventsReachTheObjectsComponentsOncePerPass) {
    boy->AddComponent<Listener>();
    Frame(0.25f);  // the start: the event at 0
    EXPECT_EQ(g_heard.calls, (std::vector<std::string>{"Boy:left"}));
    Frame(0.25f);
    Frame(0.25f);  // 0.5
    Frame(0.25f);
    Frame(0.25f);  // 1: the next pass's 0
    EXPECT_EQ(g_heard.calls, (std::vector<std::string>{"Boy:left", "Boy:right", "Boy:left"}));
    // Goes from 1 to 1.3 and meets no event; the step after it ends at 2.3.
    Frame(0.3f);
    animator->Evaluate(1.0f);  // one long step crosses 1.5 and 2
    // The events passed within one long step all arrive, in time order.
    EXPECT_EQ(g_heard.calls,
              (std::vector<std::string>{"Boy:left", "Boy:right", "Boy:left", "Boy:right", "Boy:left"}));
}

TEST_F(AnimatorEventsTest, AnEventWithoutReceiverIsLoggedOnce) {
    LogCapture log;
    // The frames run from 0 to 1.75 and pass four events. "Step" has a handler, but the object has
    // no Listener for it, so nothing receives them.
    for (int i = 0; i < 8; ++i) Frame(0.25f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("'Step'"));
}

// A second receiver type for the same event, whose handler turns its own object off while events
// are being sent.
class SwitchOff : public ComponentT<SwitchOff> {
public:
    static constexpr std::string_view kTypeName = "SwitchOff";
};

TEST_F(AnimatorEventsTest, AHandlerThatSwitchesTheObjectOffStopsTheRestOfTheFrame) {
    // This adds to the Listener's handler and does not replace it: "left" is still recorded below.
    AnimationEvents::Register<SwitchOff>("Step", [](SwitchOff& s, const AnimationEvent&) {
        s.gameObject()->SetActive(false);
        Destroy(s.gameObject());
    });
    boy->AddComponent<Listener>();
    boy->AddComponent<SwitchOff>();
    // The start at 0.9 lies after this pass's "right" and before the next pass's "left".
    animator->Play("Walk", 0, 0.9f);
    // Draws the starting time, so that the next step really moves on, from 0.9 to 1.6.
    animator->Evaluate(0.0f);
    animator->Evaluate(0.7f);  // crosses "left" at 1 and "right" at 1.5
    // "right" lies within the same step, but the object is off by then, so it is not sent.
    EXPECT_EQ(g_heard.calls, (std::vector<std::string>{"Boy:left"}));
    // Taken while the object still exists. The handle turns false once the object is gone, whereas
    // the plain pointer must not be used after the next frame.
    Handle<GameObject> alive(boy);
    Frame(0.25f);
    EXPECT_FALSE(alive);
    Frame(0.25f);
}

}  // namespace
