/*
 * Connects a clip's curves to the objects of one tree, then plays the clip by writing values and
 * sending events. The constructor passes each non-empty curve through a Binder and keeps those
 * that resolve as a target handle, a binding and a pointer to the curve. Sample walks these lists
 * without searching the tree again. The pointers lead into the clip, which the binding's shared
 * pointer keeps alive. FireEvents is static and needs no binding: it works from the clip and a
 * span of running time. ClipBindingCache holds the bindings a player has made so far.
 */
#include "engine/animation/ClipBinding.h"

#include <cmath>
#include <set>

#include "engine/animation/AnimationEvents.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

/// Finds what one curve drives; logs (once per reason within this binding) when it can't.
class Binder {
public:
    Binder(const AnimationClip& clip, GameObject& root) : clip_(clip), root_(root) {}

    // Resolves in order: child, component, property, kind of value. The first failure is reported
    // and gives null; target is set only on success. `object` says whether the curve carries
    // assets or numbers.
    const AnimationBindings::Binding* Bind(const CurveBindingPath& p, Handle<Object>& target, bool object) {
        Transform* t = FieldReader::FindPath(&root_, p.path);
        if (!t) {
            Report("child:" + p.path, "no child '" + p.path + "'");
            return nullptr;
        }
        GameObject& go = *t->gameObject();
        const AnimationBindings::Binding* binding = AnimationBindings::Find(p.type, p.property);
        Object* found = binding ? binding->find(go, p.type) : nullptr;
        if (!binding) {
            // A base type's binding may take the component the curve's type names.
            Component* c = go.GetComponentByTypeName(p.type);
            binding = c ? AnimationBindings::Find(p.type, p.property, c) : nullptr;
            found = c;
        }
        // Checked before the binding, so a missing component is named as the cause even when the
        // property is unknown too.
        if (!found) {
            Report("comp:" + p.path + ":" + p.type, "'" + DescribePath(p.path) + "' has no " + p.type);
            return nullptr;
        }
        if (!binding) {
            Report("prop:" + p.type + "." + p.property, "no animated property " + p.type + "." + p.property);
            return nullptr;
        }
        if (object ? !binding->setObject : !binding->setFloat) {
            Report("kind:" + p.type + "." + p.property,
                   p.type + "." + p.property +
                       (object ? " takes numbers, not assets" : " takes assets, not numbers"));
            return nullptr;
        }
        target = Handle<Object>(found);
        return binding;
    }

    // The key groups failures with one cause: three position curves on a missing child "Arm" share
    // "child:Arm" and log one warning.
    void Report(const std::string& key, const std::string& what) {
        if (!reported_.insert(key).second) return;
        Log::Warning("AnimationClip '", clip_.name, "' on '", root_.name(), "': ", what);
    }

private:
    static std::string DescribePath(const std::string& path) { return path.empty() ? "." : path; }

    const AnimationClip& clip_;
    GameObject& root_;
    std::set<std::string> reported_;
};

}  // namespace

ClipBinding::ClipBinding(std::shared_ptr<const AnimationClip> clip, GameObject& root)
    : clip_(std::move(clip)) {
    if (!clip_) return;
    Binder binder(*clip_, root);
    for (const auto& c : clip_->floatCurves) {
        if (c.curve.empty()) continue;  // nothing to say, so nothing is written
        Handle<Object> target;
        if (const auto* b = binder.Bind(c.target, target, false)) floats_.push_back({target, b, &c.curve});
    }
    for (const auto& c : clip_->objectCurves) {
        if (c.keys.empty()) continue;
        Handle<Object> target;
        const auto* b = binder.Bind(c.target, target, true);
        if (!b) continue;
        ObjectTarget bound{target, b, &c, {}};
        for (const auto& key : c.keys) {
            std::shared_ptr<void> asset;
            if (!key.value.empty()) {
                asset = b->resolve ? b->resolve(key.value) : nullptr;
                if (!asset) binder.Report("asset:" + key.value, "asset '" + key.value + "' not found");
            }
            // Pushed even when null, so that assets stays parallel to the curve's keys and Sample
            // can use one index for both.
            bound.assets.push_back(std::move(asset));
        }
        objects_.push_back(std::move(bound));
    }
}

void ClipBinding::Sample(float time) {
    for (const auto& f : floats_) {
        Object* o = f.target.Get();
        if (!o) continue;
        f.binding->setFloat(*o, f.binding->discrete ? f.curve->EvaluateStep(time) : f.curve->Evaluate(time));
    }
    for (const auto& c : objects_) {
        Object* o = c.target.Get();
        // A negative index means no key applies at this time, and the target is left as it is.
        const int index = c.curve->KeyIndexAt(time);
        if (!o || index < 0) continue;
        // A key whose asset is missing leaves what is shown (it was logged when bound).
        if (!c.assets[index] && !c.curve->keys[index].value.empty()) continue;
        // A null asset gets here only from a key with an empty value, and is passed on as such.
        c.binding->setObject(*o, c.assets[index]);
    }
}

void ClipBinding::FireEvents(const AnimationClip& clip, WrapMode mode, float from, float to,
                             bool includeStart, GameObject& receiver,
                             const std::function<bool()>& stillPlaying) {
    // Written as !(to >= from) so that NaN is rejected along with a backward span.
    if (clip.events.empty() || !(to >= from) || !std::isfinite(from) || !std::isfinite(to)) return;
    // A handler may destroy the receiver, so the handle is checked again before each send.
    Handle<GameObject> alive(&receiver);
    // The open start keeps neighbouring spans from sharing an event: at 0.5 it fires in (0, 0.5]
    // and not again in (0.5, 1].
    auto due = [&](float t) { return (t > from || (includeStart && t >= from)) && t <= to; };
    auto send = [&](const AnimationEvent& e) {
        if (!alive || (stillPlaying && !stillPlaying())) return false;
        AnimationEvents::Send(receiver, e);
        return true;
    };
    const float len = clip.length;
    mode = clip.EffectiveWrapMode(mode);
    if (!(len > 0.0f) || (mode != WrapMode::Loop && mode != WrapMode::PingPong)) {
        const float end = len > 0.0f ? len : 0.0f;
        // Both ends are clamped to the clip's end. With length 2, a step from 1.9 to 2.1 still
        // fires an event at 2, while 2.1 to 2.2 becomes 2 to 2 and fires nothing.
        from = std::min(from, end);
        to = std::min(to, end);
        if (to == from && !includeStart) return;
        for (const auto& e : clip.events)
            if (due(e.time) && !send(e)) return;
        return;
    }
    // Repeating: one pass per clip length (PingPong: forth then back), a bounded number of them
    // so a tiny clip under a long frame can't spin.
    const float period = mode == WrapMode::PingPong ? 2.0f * len : len;
    const double firstPass = std::floor(double(from) / period);
    // The loop below includes both ends, so at most 65 passes are visited in one call.
    const double lastPass = std::min(std::floor(double(to) / period), firstPass + 64.0);
    for (double k = firstPass; k <= lastPass; k += 1.0) {
        const float base = static_cast<float>(k * period);
        for (const auto& e : clip.events)
            if (due(base + e.time) && !send(e)) return;
        // The way back mirrors event times: with length 2 the period is 4, and an event at 0.5
        // fires again at 3.5. Events at 0 and at the length are left out, as the forward passes
        // already fire them at those turning points.
        if (mode == WrapMode::PingPong)
            for (auto it = clip.events.rbegin(); it != clip.events.rend(); ++it)
                if (it->time > 0.0f && it->time < len && due(base + period - it->time) && !send(*it)) return;
    }
}

// Matches by clip pointer alone; root matters only when the clip is first bound. A cache must
// therefore serve a single root, or be cleared before it is used with another.
ClipBinding& ClipBindingCache::Get(const std::shared_ptr<const AnimationClip>& clip, GameObject& root) {
    for (auto& b : bindings_)
        if (b.clip() == clip) return b;
    bindings_.emplace_back(clip, root);
    return bindings_.back();
}

}  // namespace engine
