/*
 * Builds an animator controller from JSON and answers lookups by name. FromText parses and hands
 * over to FromJson, which reads parameters, then states, then transitions; the order matters
 * because transitions turn state and parameter names into indexes in the lists filled before. The
 * readers share small typed accessors that throw a ControllerError naming the place in the
 * document. FromJson catches it, logs it and returns null, so a caller gets a fully read
 * controller or none.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/util/Json.h"

namespace engine {

float AnimatorState::length() const {
    // A state without a clip lasts one second, so exit times still work in it: 0.5 comes after
    // half a second at speed 1.
    if (!clip) return 1.0f;
    // A clip of one pose still lasts a frame, so its state can finish.
    return clip->length > 0.0f ? clip->length : 1.0f / clip->frameRate;
}

int AnimatorController::FindState(std::string_view stateName) const {
    constexpr std::string_view kLayer = "Base Layer.";
    // Accepts the full path form as well: "Base Layer.Run" finds "Run". A name shorter than the
    // prefix is fine, since substr cuts at the end.
    if (stateName.substr(0, kLayer.size()) == kLayer) stateName.remove_prefix(kLayer.size());
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

// Clips come in state order, each once. Sameness is by pointer, so two inline clips with equal
// content are both listed.
std::vector<std::shared_ptr<AnimationClip>> AnimatorController::animationClips() const {
    std::vector<std::shared_ptr<AnimationClip>> out;
    for (const auto& s : states)
        if (s.clip && std::find(out.begin(), out.end(), s.clip) == out.end()) out.push_back(s.clip);
    return out;
}

namespace {

constexpr std::string_view kAnyState = "AnyState";

// Thrown by Fail and caught in FromJson, so it doesn't leave this file.
struct ControllerError {
    std::string text;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw ControllerError{where + ": " + what};
}

// An explicit null counts as a missing key, so every accessor below falls back to its default for
// it. The result points into `obj` and lives no longer than that.
const Json* Member(const Json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() || it->is_null() ? nullptr : &*it;
}

// The default stands in only for a missing value; one of the wrong type is an error, not a
// fallback. An empty text is returned as it is, and callers that need a name check for that
// themselves.
std::string Text(const Json& obj, const char* key, const std::string& where, std::string def = {}) {
    const Json* j = Member(obj, key);
    if (!j) return def;
    if (!j->is_string()) Fail(where + "." + key, "should be a text");
    return j->get<std::string>();
}

float Number(const Json& obj, const char* key, const std::string& where, float def) {
    const Json* j = Member(obj, key);
    if (!j) return def;
    // The check is made on the float, so a number beyond its range, such as 1e39, is refused
    // instead of being stored as infinity.
    if (!j->is_number() || !std::isfinite(j->get<float>())) Fail(where + "." + key, "should be a number");
    return j->get<float>();
}

bool Flag(const Json& obj, const char* key, const std::string& where, bool def) {
    const Json* j = Member(obj, key);
    if (!j) return def;
    if (!j->is_boolean()) Fail(where + "." + key, "should be true or false");
    return j->get<bool>();
}

const Json& List(const Json& obj, const char* key, const std::string& where) {
    // Static, because a reference to it is returned when the list is missing.
    static const Json empty = Json::array();
    const Json* j = Member(obj, key);
    if (!j) return empty;
    // Top-level lists are named by their key alone, as in "states: should be a list"; nested ones
    // carry their place, as in "transitions[2].conditions".
    if (!j->is_array())
        Fail(where == "controller" ? std::string(key) : where + "." + key, "should be a list");
    return *j;
}

void ReadParameters(const Json& json, AnimatorController& c) {
    const Json& list = List(json, "parameters", "controller");
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string w = "parameters[" + std::to_string(i) + "]";
        const Json& p = list[i];
        if (!p.is_object()) Fail(w, "should be an object");
        AnimatorParameter param;
        param.name = Text(p, "name", w);
        if (param.name.empty()) Fail(w + ".name", "is missing");
        // The new parameter isn't in the list yet, so a hit means an earlier one has the name.
        if (c.FindParameter(param.name) >= 0) Fail(w + ".name", "'" + param.name + "' is there twice");
        const std::string type = Text(p, "type", w, "Bool");
        const Json* def = Member(p, "default");
        if (type == "Float") {
            param.type = AnimatorParameterType::Float;
            param.defaultFloat = Number(p, "default", w, 0.0f);
        } else if (type == "Int") {
            param.type = AnimatorParameterType::Int;
            if (def) {
                // The value must be written as an integer, so 2.0 fails. The range is checked in
                // 64 bits before narrowing: 3000000000 is reported instead of wrapping to a
                // negative number.
                if (!def->is_number_integer() || def->get<int64_t>() < INT32_MIN ||
                    def->get<int64_t>() > INT32_MAX)
                    Fail(w + ".default", "should be a 32-bit integer");
                param.defaultInt = static_cast<int>(def->get<int64_t>());
            }
        } else if (type == "Bool" || type == "Trigger") {
            param.type = type == "Bool" ? AnimatorParameterType::Bool : AnimatorParameterType::Trigger;
            param.defaultBool = Flag(p, "default", w, false);
        } else {
            Fail(w + ".type", "'" + type + "' is not Float, Int, Bool or Trigger");
        }
        c.parameters.push_back(std::move(param));
    }
}

// Wraps the path in a one-field object, so that the clip is loaded by the same FieldReader call
// that serves asset fields of components.
std::shared_ptr<AnimationClip> DefaultClipLoader(const std::string& path) {
    Json fields = Json::object();
    fields["clip"] = path;
    FieldReader reader(fields, "", nullptr);
    std::shared_ptr<AnimationClip> clip;
    reader.ReadAsset<AnimationClip>("clip", clip);
    return clip;
}

void ReadStates(const Json& json, AnimatorController& c, const AnimatorController::ClipLoader& loadClip) {
    const Json& list = List(json, "states", "controller");
    // A machine needs a state to stand in, so an empty or missing list is an error, unlike with
    // parameters and transitions.
    if (list.empty()) Fail("states", "there are none");
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string w = "states[" + std::to_string(i) + "]";
        const Json& s = list[i];
        if (!s.is_object()) Fail(w, "should be an object");
        AnimatorState state;
        state.name = Text(s, "name", w);
        if (state.name.empty()) Fail(w + ".name", "is missing");
        // Reserved: a transition's "from" with this text could not tell the state from the
        // any-state source.
        if (state.name == kAnyState) Fail(w + ".name", "'AnyState' names the any-state source");
        if (c.FindState(state.name) >= 0) Fail(w + ".name", "'" + state.name + "' is there twice");
        state.tag = Text(s, "tag", w);
        state.speed = Number(s, "speed", w, 1.0f);
        if (const Json* clip = Member(s, "clip")) {
            if (clip->is_object()) {
                // An inline clip is named after its owner, for example "Hero.Run". An invalid one
                // rejects the whole controller, while a path that finds nothing is only logged.
                state.clip = AnimationClip::FromJson(*clip, c.name + "." + state.name);
                if (!state.clip) Fail(w + ".clip", "is not a valid clip");
            } else if (clip->is_string()) {
                const std::string path = clip->get<std::string>();
                state.clip = path.empty() ? nullptr : (loadClip ? loadClip(path) : DefaultClipLoader(path));
                // A missing clip leaves an empty state, so the machine and its parameters still work.
                if (!state.clip && !path.empty())
                    Log::Error("AnimatorController '", c.name, "': ", w, ".clip: clip '", path,
                               "' not found");
            } else {
                Fail(w + ".clip", "should be an asset path or a clip");
            }
        }
        // The clip decides whether the state loops unless the state says so itself; without a clip
        // the default is false.
        state.loop = Flag(s, "loop", w, state.clip && state.clip->isLooping());
        c.states.push_back(std::move(state));
    }
    const std::string def = Text(json, "defaultState", "controller");
    // Without a "defaultState" the first state is the default. A name that matches no state is an
    // error, so the index stored here is valid.
    c.defaultState = 0;
    if (!def.empty()) {
        c.defaultState = c.FindState(def);
        if (c.defaultState < 0) Fail("defaultState", "no state '" + def + "'");
    }
}

AnimatorConditionMode ReadMode(const std::string& mode, const std::string& where) {
    static const std::pair<const char*, AnimatorConditionMode> kModes[] = {
        {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
        {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
        {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual}};
    for (const auto& [name, value] : kModes)
        if (mode == name) return value;
    Fail(where, "'" + mode + "' is not If, IfNot, Greater, Less, Equals or NotEqual");
}

// Needs the parameters and states in place already. Names are resolved to indexes once here, so
// the animator compares no names while it picks transitions.
void ReadTransitions(const Json& json, AnimatorController& c) {
    const Json& list = List(json, "transitions", "controller");
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string w = "transitions[" + std::to_string(i) + "]";
        const Json& t = list[i];
        if (!t.is_object()) Fail(w, "should be an object");
        AnimatorTransition tr;
        const std::string from = Text(t, "from", w);
        if (from.empty()) Fail(w + ".from", "is missing (a state or \"AnyState\")");
        // For "AnyState" tr.from keeps its initial value; the animator reads -1 there as the
        // any-state source.
        if (from != kAnyState) {
            tr.from = c.FindState(from);
            if (tr.from < 0) Fail(w + ".from", "no state '" + from + "'");
        }
        const std::string to = Text(t, "to", w);
        tr.to = c.FindState(to);
        // This also refuses an empty target and "AnyState", since no state can have either name.
        if (tr.to < 0) Fail(w + ".to", "no state '" + to + "'");
        // Giving an exit time switches it on: "exitTime": 0.9 is enough. "hasExitTime": true alone
        // waits for 1.0, the end of the first pass, and false beside a number turns it off.
        tr.hasExitTime = Flag(t, "hasExitTime", w, Member(t, "exitTime") != nullptr);
        tr.exitTime = Number(t, "exitTime", w, 1.0f);
        tr.duration = std::max(0.0f, Number(t, "duration", w, 0.0f));
        tr.offset = Number(t, "offset", w, 0.0f);
        tr.canTransitionToSelf = Flag(t, "canTransitionToSelf", w, true);
        const Json& conds = List(t, "conditions", w);
        for (size_t k = 0; k < conds.size(); ++k) {
            const std::string cw = w + ".conditions[" + std::to_string(k) + "]";
            const Json& cj = conds[k];
            if (!cj.is_object()) Fail(cw, "should be an object");
            AnimatorCondition cond;
            const std::string param = Text(cj, "parameter", cw);
            cond.parameter = c.FindParameter(param);
            if (cond.parameter < 0) Fail(cw + ".parameter", "no parameter '" + param + "'");
            // The mode defaults to If, so a condition on a number has to name its mode or it fails
            // the check below.
            cond.mode = ReadMode(Text(cj, "mode", cw, "If"), cw + ".mode");
            cond.threshold = Number(cj, "threshold", cw, 0.0f);
            const auto type = c.parameters[cond.parameter].type;
            const bool boolish =
                type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
            const bool test =
                cond.mode == AnimatorConditionMode::If || cond.mode == AnimatorConditionMode::IfNot;
            // The mode decides which field of the parameter's value the animator reads: the bool
            // for If and IfNot, the number for the others. A mismatch would test a field that the
            // parameter's setter never writes.
            if (boolish != test)
                Fail(cw + ".mode", boolish ? "bools and triggers take If or IfNot"
                                           : "numbers take Greater, Less, Equals or NotEqual");
            tr.conditions.push_back(cond);
        }
        // With neither, the transition would be taken the first time it is tried, and one from any
        // state would come up again every frame.
        if (tr.conditions.empty() && !tr.hasExitTime) Fail(w, "needs conditions or an exit time");
        c.transitions.push_back(std::move(tr));
    }
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& json, std::string name,
                                                                 const ClipLoader& loadClip) {
    auto c = std::make_shared<AnimatorController>();
    // Set before reading, because inline clips take their names from it. A "name" in the document
    // wins over the argument, but the errors caught below are logged under the argument.
    c->name = name;
    try {
        if (!json.is_object()) Fail("controller", "should be an object");
        const std::string own = Text(json, "name", "controller");
        if (!own.empty()) c->name = own;
        ReadParameters(json, *c);
        ReadStates(json, *c, loadClip);
        ReadTransitions(json, *c);
    } catch (const ControllerError& e) {
        Log::Error("AnimatorController '", name, "': ", e.text);
        return nullptr;
    } catch (const Json::exception& e) {
        Log::Error("AnimatorController '", name, "': ", e.what());
        return nullptr;
    }
    return c;
}

std::shared_ptr<AnimatorController> AnimatorController::FromText(std::string_view text, std::string name,
                                                                 const ClipLoader& loadClip) {
    std::optional<Json> json = ParseJson(text);
    if (!json) {
        Log::Error("AnimatorController '", name, "': not valid JSON");
        return nullptr;
    }
    return FromJson(*json, std::move(name), loadClip);
}

}  // namespace engine
