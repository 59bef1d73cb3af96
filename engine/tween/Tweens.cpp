/*
 * Bulk operations built on two ways of walking the manager's live tweens. Calls that change tweens
 * go through a snapshot, since callbacks may add or kill tweens meanwhile; the queries only read,
 * so they visit the manager's lists directly. Nothing is stored here.
 */
#include "engine/tween/Tweens.h"

#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

using detail::TweenCore;
using detail::TweenManager;

// Acts on a snapshot: what an action's callbacks make or kill doesn't disturb the walk.
template <class Fn>
int ForEachOf(const Object* object, Fn fn) {
    int n = 0;
    for (const auto& t : TweenManager::Instance().LiveTweens()) {
        // LiveTweens() left out killed tweens, but a callback from an earlier entry may have
        // killed this one since; it is then neither acted on nor counted. A null object matches
        // every tween.
        if (t->killed() || (object && !t->Matches(object))) continue;
        fn(*t);
        ++n;
    }
    return n;
}

void KillOne(TweenCore& t, bool complete) {
    // Completing has to come first, while the tween is still alive to jump to its end.
    if (complete) t.Complete();
    t.Kill(true);
}

}  // namespace

int Tweens::Kill(const Object* object, bool complete) {
    // Null means "all tweens" to ForEachOf, so without this check a null object would kill
    // everything.
    if (!object) return 0;
    return ForEachOf(object, [complete](TweenCore& t) { KillOne(t, complete); });
}

int Tweens::Complete(const Object* object) {
    if (!object) return 0;
    return ForEachOf(object, [](TweenCore& t) { t.Complete(); });
}

bool Tweens::IsTweening(const Object* object) {
    bool found = false;
    // A finished tween kept alive doesn't count here, though TotalActive() includes it.
    if (object)
        TweenManager::Instance().VisitLive(
            [&](const TweenCore& t) { found = found || (t.Matches(object) && !t.complete()); });
    return found;
}

int Tweens::Pause(const Object* object) {
    if (!object) return 0;
    return ForEachOf(object, [](TweenCore& t) { t.SetPlaying(false); });
}

int Tweens::Play(const Object* object) {
    if (!object) return 0;
    return ForEachOf(object, [](TweenCore& t) { t.SetPlaying(true); });
}

int Tweens::KillAll(bool complete) {
    return ForEachOf(nullptr, [complete](TweenCore& t) { KillOne(t, complete); });
}

int Tweens::TotalPlaying() {
    int n = 0;
    TweenManager::Instance().VisitLive([&](const TweenCore& t) { n += t.playing() ? 1 : 0; });
    return n;
}

int Tweens::TotalActive() {
    int n = 0;
    TweenManager::Instance().VisitLive([&](const TweenCore&) { ++n; });
    return n;
}

}  // namespace engine
