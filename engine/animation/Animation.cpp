/*
 * Plays clips on a game object, with one state per clip looked up by name. OnEnable registers
 * TickAnimation with the animation pass, which hands the frame's delta to Evaluate; that advances
 * the playing states and lets SampleState pose the objects and then fire events. Curves and event
 * handlers may call back into the player or destroy it. Starting, stopping, adding or removing a
 * clip therefore raises generation_, and a running pass gives up when the number differs from the
 * one it noted.
 */
#include "engine/animation/Animation.h"

#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// A NaN or infinity becomes 0, since adding deltas would never bring the time back to a finite
// value. The fresh_ flag makes the next Evaluate skip one advance, so exactly this time is shown.
void AnimationState::SetTime(float t) {
    time_ = std::isfinite(t) ? t : 0.0f;
    fresh_ = true;
}

void AnimationState::SetSpeed(float s) {
    // A non-finite speed becomes 0, which holds the clip still; negative speeds are kept and play
    // backwards.
    speed_ = std::isfinite(s) ? s : 0.0f;
}

namespace {
void TickAnimation(Component& c) {
    static_cast<Animation&>(c).Evaluate(Time::deltaTime);
}

}  // namespace

// ---- clips ----

int Animation::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name_ == name) return static_cast<int>(i);
    return -1;
}

// The default name may be empty or belong to a clip since removed; the first state then stands in.
std::shared_ptr<AnimationClip> Animation::clip() const {
    const int i = IndexOf(defaultClip_);
    if (i >= 0) return states_[i].clip_;
    return states_.empty() ? nullptr : states_.front().clip_;
}

void Animation::SetClip(std::shared_ptr<AnimationClip> clip) {
    if (!clip) {
        defaultClip_.clear();
        return;
    }
    // Compares pointers, not names, so a clip already added under another name becomes the default
    // under that name.
    for (const auto& s : states_)
        if (s.clip_ == clip) {
            defaultClip_ = s.name_;
            return;
        }
    // Passes a copy of the pointer, as the name is read from the clip afterwards.
    AddClip(clip);
    defaultClip_ = clip->name;
}

void Animation::SetWrapMode(WrapMode m) {
    wrapMode_ = m;
    for (auto& s : states_) s.wrapMode_ = m;
}

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, std::string name) {
    if (!clip) return;
    if (name.empty()) name = clip->name;
    AnimationState state(name, std::move(clip));
    state.wrapMode_ = wrapMode_;
    ++generation_;
    if (int i = IndexOf(name); i >= 0) {
        // The new state isn't playing and starts at time 0 and speed 1, so replacing a playing
        // clip stops it.
        states_[i] = std::move(state);
        return;
    }
    states_.push_back(std::move(state));
}

void Animation::RemoveClip(std::string_view name) {
    const int i = IndexOf(name);
    if (i < 0) return;
    // Later states move down one place, so their indices and pointers to them no longer hold.
    states_.erase(states_.begin() + i);
    ++generation_;
}

std::shared_ptr<AnimationClip> Animation::GetClip(std::string_view name) const {
    const int i = IndexOf(name);
    return i >= 0 ? states_[i].clip_ : nullptr;
}

AnimationState* Animation::GetState(int index) {
    if (index < 0 || index >= static_cast<int>(states_.size())) return nullptr;
    return &states_[index];
}

AnimationState* Animation::GetState(std::string_view name) {
    const int i = IndexOf(name);
    return i >= 0 ? &states_[i] : nullptr;
}

// ---- playing ----

bool Animation::Play() {
    auto c = clip();
    if (!c) {
        Log::Warning("Animation on '", gameObject() ? gameObject()->name() : std::string("?"),
                     "': no clip to play");
        return false;
    }
    const int i = IndexOf(defaultClip_);
    // front() is valid here: clip() returned a clip, so there is at least one state.
    return Play(i >= 0 ? std::string_view(states_[i].name_) : std::string_view(states_.front().name_));
}

bool Animation::Play(std::string_view name) {
    const int index = IndexOf(name);
    if (index < 0) {
        Log::Warning("Animation on '", gameObject() ? gameObject()->name() : std::string("?"), "': no clip '",
                     name, "' to play");
        return false;
    }
    for (size_t i = 0; i < states_.size(); ++i) {
        AnimationState& s = states_[i];
        // States that aren't playing are skipped, which keeps a time set on them in advance.
        if (static_cast<int>(i) == index || !s.playing_) continue;
        s.Halt();
        ++generation_;
    }
    AnimationState& s = states_[index];
    // The time is not reset, so a clip starts where SetTime left it. Playing the clip that already
    // plays leaves generation_ alone and doesn't interrupt a running pass.
    if (!s.playing_) {
        s.playing_ = true;
        s.fresh_ = true;
        ++generation_;
    }
    return true;
}

void Animation::Stop() {
    for (auto& s : states_) s.Halt();
    ++generation_;
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = GetState(name)) {
        s->Halt();
        ++generation_;
    }
}

bool Animation::isPlaying() const {
    for (const auto& s : states_)
        if (s.playing_) return true;
    return false;
}

bool Animation::IsPlaying(std::string_view name) const {
    const int i = IndexOf(name);
    return i >= 0 && states_[i].playing_;
}

void Animation::Rewind() {
    for (auto& s : states_) s.SetTime(0.0f);
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* s = GetState(name)) s->SetTime(0.0f);
}

WrapMode Animation::ModeOf(const AnimationState& s) const {
    WrapMode m = s.wrapMode_ != WrapMode::Default ? s.wrapMode_ : wrapMode_;
    // A state without a clip counts as Once with length 0, so at time 0 it ends in its first pass.
    return s.clip_ ? s.clip_->EffectiveWrapMode(m) : WrapMode::Once;
}

bool Animation::SampleState(int index, float prevTime, bool includeStart, bool events) {
    const AnimationState& s = states_[index];
    if (!s.clip_ || !gameObject()) return true;
    // Owns the clip for the whole call. A curve or handler may change states_ and leave s
    // dangling, so mode and time are copied before sampling too.
    std::shared_ptr<const AnimationClip> clip = s.clip_;
    const WrapMode mode = ModeOf(s);
    const float time = s.time_;
    const uint64_t generation = generation_;
    Handle<Animation> self(this);
    bindings_.Get(clip, *gameObject()).Sample(clip->WrapTime(time, mode));
    // The handle is tested first, because generation_ can't be read once the player is destroyed.
    if (!self || generation_ != generation || !isActiveAndEnabled()) return false;
    if (!events) return true;
    ClipBinding::FireEvents(*clip, mode, prevTime, time, includeStart, *gameObject(), [self, generation] {
        return self && self->generation_ == generation && self->isActiveAndEnabled();
    });
    return self && generation_ == generation;
}

void Animation::Sample() {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].playing_ && !SampleState(static_cast<int>(i), states_[i].time_, false, false)) return;
}

void Animation::Evaluate(float deltaTime) {
    if (!std::isfinite(deltaTime)) deltaTime = 0.0f;
    Handle<Animation> self(this);
    for (size_t i = 0; i < states_.size(); ++i) {
        AnimationState& s = states_[i];
        if (!s.playing_) continue;
        const float prev = s.time_;
        const bool fresh = s.fresh_;
        if (fresh)
            s.fresh_ = false;
        else
            s.time_ += deltaTime * s.speed_;
        // Decided before sampling, while s is still valid. A 1 s Once clip at 0.95 with a delta of
        // 0.1 reaches 1.05 and ends. With a negative speed the end is 0, so such a clip has to be
        // started from a later time.
        const float len = s.length();
        const bool ends =
            ModeOf(s) == WrapMode::Once && (s.speed_ >= 0.0f ? s.time_ >= len : s.time_ <= 0.0f);
        const uint64_t generation = generation_;
        if (!SampleState(static_cast<int>(i), prev, fresh, true) || !self) return;
        if (generation_ != generation) return;  // a handler played, stopped or changed clips
        // The unchanged generation_ shows that index i still means the same state. Halting comes
        // after sampling, so the last frame stays on the objects.
        if (ends) states_[i].Halt();
    }
}

// ---- lifecycle ----

void Animation::OnEnable() {
    detail::AnimationSystem::Add(*this, &TickAnimation);
    // Testing clip() first avoids the warning Play logs when there is nothing to play.
    if (playAutomatically_ && !isPlaying() && clip()) Play();
}

void Animation::ReadFields(FieldReader& reader) {
    if (const Json* list = reader.Raw("clips")) {
        if (!list->is_array()) {
            reader.AddError("field 'clips' should be a list of clip paths");
        } else {
            for (size_t i = 0; i < list->size(); ++i) {
                // Wraps each path in an object of its own, because ReadAsset reads by field name.
                // Errors go back to the outer reader, and a clip that fails is left out while the
                // rest still load.
                Json one = Json::object();
                one["clip"] = (*list)[i];
                FieldReader item(one, "clips[" + std::to_string(i) + "]", gameObject());
                std::shared_ptr<AnimationClip> c;
                item.ReadAsset("clip", c);
                for (const auto& e : item.errors()) reader.AddError(e);
                if (c) AddClip(std::move(c));
            }
        }
    }
    std::string def;
    reader.Read("clip", def);
    if (!def.empty()) {
        // The text is tried as a state name first, so the clips list has to be read before this;
        // only then is it taken as an asset path.
        if (IndexOf(def) >= 0) {
            defaultClip_ = def;
        } else {
            std::shared_ptr<AnimationClip> c;
            reader.ReadAsset("clip", c);
            if (c) SetClip(std::move(c));
        }
    }
    reader.Read("playAutomatically", playAutomatically_);
    WrapMode mode = wrapMode_;
    reader.ReadEnum("wrapMode", mode, WrapModeNames());
    // Comes after the clips are added, so the mode reaches every state.
    if (mode != wrapMode_) SetWrapMode(mode);
}

}  // namespace engine
