#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine::detail {

TweenManager& TweenManager::Instance() {
    static TweenManager manager;
    return manager;
}

void TweenManager::EnsureRegistered() {
    if (registered_) return;
    registered_ = true;
    Engine& engine = Engine::Instance();
    engine.AddSystem(Phase::Tweens, "tweens", [] { TweenManager::Instance().Update(); });
    engine.AddResetHook([] { TweenManager::Instance().Clear(); });
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    EnsureRegistered();
    (updating_ ? added_ : active_).push_back(std::move(tween));
}

void TweenManager::Update() {
    if (updating_) return;
    updating_ = true;
    const float scaled = Time::deltaTime;
    const float unscaled = Time::unscaledDeltaTime;
    // By index: the list doesn't grow during the pass, and Clear (an Engine::Reset from a callback)
    // empties it, which ends the loop. The copy keeps the running tween alive through its callbacks.
    for (size_t i = 0; i < active_.size(); ++i) {
        std::shared_ptr<TweenCore> tween = active_[i];
        if (tween->killed() || tween->nested()) continue;
        tween->Tick(tween->settings.unscaledTime ? unscaled : scaled);
    }
    updating_ = false;
    Sweep();
}

void TweenManager::Sweep() {
    auto gone = [](const std::shared_ptr<TweenCore>& t) { return t->killed() || t->nested(); };
    std::erase_if(active_, gone);
    for (auto& t : added_)
        if (!gone(t)) active_.push_back(std::move(t));
    added_.clear();
}

void TweenManager::Clear() {
    // Take the lists out before killing and releasing: a released lambda may own an object whose
    // destructor makes or kills tweens, and that must find consistent (empty) lists.
    auto active = std::move(active_);
    auto added = std::move(added_);
    active_.clear();
    added_.clear();
    for (auto& t : active) t->Kill(false);
    for (auto& t : added) t->Kill(false);
}

std::vector<std::shared_ptr<TweenCore>> TweenManager::LiveTweens() const {
    std::vector<std::shared_ptr<TweenCore>> out;
    out.reserve(active_.size() + added_.size());
    for (const auto* list : {&active_, &added_})
        for (const auto& t : *list)
            if (!t->killed() && !t->nested()) out.push_back(t);
    return out;
}

}  // namespace engine::detail
