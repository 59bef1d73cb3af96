/*
 * Keeps one process-wide list of players, each stored as a handle plus the plain function that
 * ticks it, and walks it once per engine frame. Add hooks Run into the engine on first use and
 * then appends the player. Run ticks the usable players and drops the dead ones only after the
 * walk, so indexes stay put while ticks run.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Engine.h"

namespace engine::detail {

namespace {

struct Entry {
    Handle<Component> player;
    uint64_t id;
    AnimationSystem::Tick tick;
};

struct State {
    std::vector<Entry> entries;
    std::unordered_set<uint64_t> ids;
    bool running = false;
    bool systemAdded = false;
};

State& S() {
    static State s;
    return s;
}

// The id leaves the set together with its entry; an id left behind would make Add refuse a player
// that has no entry.
void Compact() {
    State& s = S();
    auto dead = [&](const Entry& e) {
        if (e.player) return false;
        s.ids.erase(e.id);
        return true;
    };
    s.entries.erase(std::remove_if(s.entries.begin(), s.entries.end(), dead), s.entries.end());
}

}  // namespace

void AnimationSystem::EnsureSystem() {
    State& s = S();
    if (s.systemAdded) return;
    s.systemAdded = true;
    // Engine::Reset keeps systems, so this is added once per process.
    Engine& engine = Engine::Instance();
    engine.AddSystem(Phase::Tweens, "animation", [] { Run(); });
    engine.AddResetHook([] {
        S().entries.clear();
        S().ids.clear();
    });
}

void AnimationSystem::Add(Component& player, Tick tick) {
    EnsureSystem();
    State& s = S();
    if (!s.ids.insert(player.GetInstanceID()).second) return;
    s.entries.push_back({Handle<Component>(&player), player.GetInstanceID(), tick});
}

void AnimationSystem::Run() {
    State& s = S();
    // A tick that calls Run again returns here, so the list is never compacted under the outer
    // loop.
    if (s.running) return;
    s.running = true;
    // By index up to the size at the start: players may be added (or the list cleared by a
    // reset) from inside a tick.
    const size_t n = s.entries.size();
    for (size_t i = 0; i < n && i < s.entries.size(); ++i) {
        // A copy, since a tick that adds a player may reallocate the vector.
        const Entry e = s.entries[i];
        Component* c = e.player.Get();
        if (!c || c->IsDestroying() || !c->isActiveAndEnabled()) continue;
        e.tick(*c);
    }
    s.running = false;
    Compact();
}

size_t AnimationSystem::Count() {
    const auto& entries = S().entries;
    return static_cast<size_t>(
        std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return bool(e.player); }));
}

}  // namespace engine::detail
