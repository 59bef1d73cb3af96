/*
 * Runs a controller's state machine for one object: it keeps parameter values, advances the
 * current state, samples its clip and takes transitions. The frame pass reaches Evaluate through
 * TickAnimator, and Evaluate works through SampleCurrent, PickTransition and EnterState in that
 * order. Clip events can call back into the same animator, so EnterState raises a generation
 * counter and code that resumes after a sample compares it before going on. Parameter and state
 * calls from outside look names up in the controller and report a bad name instead of failing.
 */
#include "engine/animation/Animator.h"

#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// The prefix is cut before comparing, so "Base Layer.Idle" and "Idle" both match a state named
// Idle. A snapshot taken with no current state has an empty name and matches nothing, not even an
// empty argument.
bool AnimatorStateInfo::IsName(std::string_view stateName) const {
    constexpr std::string_view kLayer = "Base Layer.";
    if (stateName.substr(0, kLayer.size()) == kLayer) stateName.remove_prefix(kLayer.size());
    return !name.empty() && name == stateName;
}

namespace {
void TickAnimator(Component& c) {
    // The cast is unchecked: this function must only be registered with an Animator, as OnEnable
    // does.
    auto& a = static_cast<Animator&>(c);
    a.Evaluate(a.updateMode() == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime
                                                                  : Time::deltaTime);
}

// The state's loop flag decides whether it repeats. The clip's own mode only chooses between
// ping-pong and plain looping, so a ping-pong clip in a non-looping state plays once.
WrapMode StateWrapMode(const AnimatorState& s) {
    if (!s.loop) return WrapMode::Once;
    return s.clip && s.clip->wrapMode == WrapMode::PingPong ? WrapMode::PingPong : WrapMode::Loop;
}
}  // namespace

void Animator::Report(const std::string& what) const {
    if (reported_.size() > 64) return;  // a broken caller every frame: the first lines say enough
    // The set keeps each message once, so a repeated mistake logs a single line until a new
    // controller clears the set.
    if (!reported_.insert(what).second) return;
    Log::Warning("Animator on '", gameObject() ? gameObject()->name() : std::string("?"), "': ", what);
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    bindings_.Clear();
    reported_.clear();
    // With a null controller ResetMachine is not called, so the state and values must be emptied
    // here.
    state_ = -1;
    values_.clear();
    if (controller_) ResetMachine();
}

void Animator::SetSpeed(float speed) {
    // A NaN or infinite speed would spoil the running time for good, so it becomes 0, which holds
    // the state still.
    speed_ = std::isfinite(speed) ? speed : 0.0f;
}

void Animator::ResetMachine() {
    values_.assign(controller_ ? controller_->parameters.size() : 0, Value{});
    if (!controller_) return;
    for (size_t i = 0; i < values_.size(); ++i) {
        const auto& p = controller_->parameters[i];
        values_[i] = {p.defaultFloat, p.defaultInt, p.defaultBool};
    }
    if (controller_->states.empty()) {
        state_ = -1;
        return;
    }
    const int def = controller_->defaultState;
    // A default index outside the state list falls back to state 0; the empty list was handled
    // above.
    EnterState(def >= 0 && def < static_cast<int>(controller_->states.size()) ? def : 0, 0.0f);
}

void Animator::EnterState(int state, float normalizedTime) {
    state_ = state;
    const AnimatorState* s = Current();
    // Time is stored in seconds at speed 1: entering a 2 s state at 0.5 stores 1.0.
    time_ = s ? normalizedTime * s->length() : 0.0f;
    entered_ = true;
    ++generation_;
}

const AnimatorState* Animator::Current() const {
    if (!controller_ || state_ < 0 || state_ >= static_cast<int>(controller_->states.size())) return nullptr;
    return &controller_->states[state_];
}

// ---- parameters ----

int Animator::Param(std::string_view name, bool boolish, AnimatorParameterType numeric) const {
    if (!controller_) {
        Report("no controller (parameter '" + std::string(name) + "')");
        return -1;
    }
    const int i = controller_->FindParameter(name);
    if (i < 0 || i >= static_cast<int>(values_.size())) {
        Report("no parameter '" + std::string(name) + "'");
        return -1;
    }
    const auto type = controller_->parameters[i].type;
    // For bool-like lookups the numeric argument is ignored, which is why those callers pass an
    // empty one.
    const bool ok = boolish ? (type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger)
                            : type == numeric;
    if (!ok) {
        Report("parameter '" + std::string(name) + "' is of another type");
        return -1;
    }
    return i;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Param(name, true, {}); i >= 0) values_[i].b = value;
}
bool Animator::GetBool(std::string_view name) const {
    int i = Param(name, true, {});
    return i >= 0 && values_[i].b;
}
// The trigger stays set until a transition that tests it is taken, ResetTrigger clears it or the
// machine is reset.
void Animator::SetTrigger(std::string_view name) {
    SetBool(name, true);
}
void Animator::ResetTrigger(std::string_view name) {
    SetBool(name, false);
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Param(name, false, AnimatorParameterType::Float); i >= 0)
        values_[i].f = std::isfinite(value) ? value : 0.0f;
}
float Animator::GetFloat(std::string_view name) const {
    int i = Param(name, false, AnimatorParameterType::Float);
    return i >= 0 ? values_[i].f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Param(name, false, AnimatorParameterType::Int); i >= 0) values_[i].i = value;
}
int Animator::GetInteger(std::string_view name) const {
    int i = Param(name, false, AnimatorParameterType::Int);
    return i >= 0 ? values_[i].i : 0;
}
int Animator::parameterCount() const {
    return controller_ ? static_cast<int>(controller_->parameters.size()) : 0;
}

// ---- states ----

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (layer != -1 && layer != 0) {
        Report("no layer " + std::to_string(layer));
        return;
    }
    const int s = controller_ ? controller_->FindState(stateName) : -1;
    if (s < 0) {
        Report("no state '" + std::string(stateName) + "' to play");
        return;
    }
    EnterState(s, std::isfinite(normalizedTime) ? normalizedTime : 0.0f);
}

bool Animator::HasState(int layer, std::string_view stateName) const {
    return (layer == 0 || layer == -1) && controller_ && controller_->FindState(stateName) >= 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer != 0 && layer != -1) {
        Report("no layer " + std::to_string(layer));
        return info;
    }
    const AnimatorState* s = Current();
    if (!s) return info;
    const float len = s->length();
    info.name = s->name;
    info.tag = s->tag;
    info.normalizedTime = len > 0.0f ? time_ / len : 0.0f;
    info.speed = s->speed;
    // A 2 s state at speed 2 reports 1 s, and reverse speed gives a positive length too. Speed 0
    // would divide by zero, so the plain length is reported. The animator's own speed is not
    // counted.
    info.length = s->speed != 0.0f ? len / std::fabs(s->speed) : len;
    info.loop = s->loop;
    return info;
}

void Animator::Rebind() {
    bindings_.Clear();
    if (controller_) ResetMachine();
}

// ---- transitions ----

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    // All conditions must hold; an empty list holds at once, leaving exit time as the only gate.
    for (const auto& c : t.conditions) {
        if (c.parameter < 0 || c.parameter >= static_cast<int>(values_.size())) return false;
        const Value& v = values_[c.parameter];
        const bool isInt = controller_->parameters[c.parameter].type == AnimatorParameterType::Int;
        const float x = isInt ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v.b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !v.b;
                break;
            case AnimatorConditionMode::Greater:
                ok = x > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = x < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // Integers compare exactly with the rounded threshold: 2.6 matches 3. Greater and
                // Less use it unrounded.
                ok = isInt ? v.i == static_cast<int>(std::lround(c.threshold)) : x == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = isInt ? v.i != static_cast<int>(std::lround(c.threshold)) : x != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorTransition& t, float prev, float cur, bool entered) const {
    const float e = t.exitTime;
    const AnimatorState* s = Current();
    if (!s || !s->loop) return cur >= e;  // a state that holds its end stays past its exit time
    // Looping: the exit time comes round once a pass (an exit time of 1 or more only once).
    double k = entered ? std::ceil(double(prev) - e) : std::floor(double(prev) - e) + 1.0;
    // With e 1.5 and prev 0, k comes out as -1, which would put the exit at 0.5; the clamp keeps
    // it at 1.5.
    if (k < 0.0) k = 0.0;
    if (e >= 1.0f && k > 0.0) return false;
    return e + k <= cur;
}

int Animator::PickTransition(float prevNormalized, float curNormalized, bool entered) const {
    const auto& all = controller_->transitions;
    // Pass 0 looks only at any-state transitions and pass 1 only at those leaving the current
    // state.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < all.size(); ++i) {
            const AnimatorTransition& t = all[i];
            if (pass == 0 ? t.from != -1 : t.from != state_) continue;
            if (t.from == -1 && t.to == state_ && !t.canTransitionToSelf) continue;
            // In a looping state this passes only in the frame that crosses the exit moment; if
            // the conditions fail then, the transition waits for the next pass.
            if (t.hasExitTime && !ExitTimeReached(t, prevNormalized, curNormalized, entered)) continue;
            if (ConditionsHold(t)) return static_cast<int>(i);
        }
    return -1;
}

// ---- the frame ----

void Animator::SampleCurrent(float prevTime, bool includeStart) {
    const AnimatorState* s = Current();
    if (!s || !s->clip || !gameObject()) return;
    std::shared_ptr<const AnimationClip> clip = s->clip;  // a handler may change the controller
    const WrapMode mode = StateWrapMode(*s);
    // Remembered before sampling, so that a state entered meanwhile, even the same state again, is
    // noticed.
    const uint64_t generation = generation_;
    Handle<Animator> self(this);
    bindings_.Get(clip, *gameObject()).Sample(clip->WrapTime(time_, mode));
    // The sample may have switched this object off (an "active" curve).
    if (!self || generation_ != generation || !isActiveAndEnabled()) return;
    // By reference: a small enough callable for std::function to hold without allocating.
    ClipBinding::FireEvents(*clip, mode, prevTime, time_, includeStart, *gameObject(), [&self, &generation] {
        return self && self->generation_ == generation && self->isActiveAndEnabled();
    });
}

void Animator::Evaluate(float deltaTime) {
    if (!controller_ || !gameObject()) return;
    if (!Current()) ResetMachine();
    const AnimatorState* s = Current();
    if (!s) return;
    std::shared_ptr<AnimatorController> keep = controller_;  // alive through the handlers
    Handle<Animator> self(this);
    const uint64_t generation = generation_;

    const float len = s->length();
    const float prevTime = time_;
    const bool entered = entered_;
    if (entered_)
        entered_ = false;
    else if (std::isfinite(deltaTime))
        time_ += deltaTime * speed_ * s->speed;

    SampleCurrent(prevTime, entered);
    // The handle is tested first because a handler may have destroyed this animator, and its
    // members could then not be read.
    if (!self || generation_ != generation || controller_ != keep) return;  // a handler took over

    // A zero length would divide by zero, so such a state counts as being at 0.
    const float prevN = len > 0.0f ? prevTime / len : 0.0f;
    const float curN = len > 0.0f ? time_ / len : 0.0f;
    const int t = PickTransition(prevN, curN, entered);
    if (t < 0) return;
    const AnimatorTransition& tr = controller_->transitions[t];
    // Only triggers named by the chosen transition are cleared; others stay set for a later frame.
    // ConditionsHold has already checked these indexes.
    for (const auto& c : tr.conditions)
        if (controller_->parameters[c.parameter].type == AnimatorParameterType::Trigger)
            values_[c.parameter].b = false;
    EnterState(tr.to, tr.offset);
    // The start is sampled right below, so the next frame must advance instead of showing it
    // again.
    entered_ = false;
    // Both ends of the event range are the start time, so only events exactly there fire. This
    // comes last because a handler may destroy the animator.
    SampleCurrent(time_, true);
}

// ---- lifecycle ----

void Animator::OnEnable() {
    detail::AnimationSystem::Add(*this, &TickAnimator);
    // Resets only when there is no current state, so values set while disabled survive.
    if (controller_ && !Current()) ResetMachine();
}

void Animator::OnDisable() {
    // The reset enters a state and so raises the generation, which also stops the remaining events
    // if a handler disabled the animator.
    if (!keepStateOnDisable_ && controller_) ResetMachine();
}

void Animator::ReadFields(FieldReader& reader) {
    std::shared_ptr<AnimatorController> controller;
    reader.ReadAsset("controller", controller);
    float speed = speed_;
    reader.Read("speed", speed);
    SetSpeed(speed);
    reader.ReadEnum("updateMode", updateMode_, {"Normal", "UnscaledTime"});
    reader.Read("keepAnimatorStateOnDisable", keepStateOnDisable_);
    // Without a loaded controller the present one stays, with its parameters and state untouched.
    if (controller) SetRuntimeAnimatorController(std::move(controller));
}

}  // namespace engine
