/*
 * Delivers clip events to the components of an object through handlers registered by function
 * name. Register adds a handler with a test for the components it serves, and Send calls it on
 * those that pass and returns the number of calls. A second table limits the warning about a
 * missing receiver to one per object and name until it is cleared.
 */
#include "engine/animation/AnimationEvents.h"

#include <map>
#include <set>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct Entry {
    std::function<bool(Component&)> accepts;
    AnimationEvents::Handler handler;
};

std::map<std::string, std::vector<Entry>, std::less<>>& Handlers() {
    static std::map<std::string, std::vector<Entry>, std::less<>> handlers;
    return handlers;
}

/// (object id, function name) pairs already reported as having no receiver.
std::set<std::pair<uint64_t, std::string>>& Reported() {
    static std::set<std::pair<uint64_t, std::string>> reported;
    return reported;
}

}  // namespace

void AnimationEvents::Register(std::string functionName, std::function<bool(Component&)> accepts,
                               Handler handler) {
    if (!accepts || !handler) return;
    // Appends, so one name can have several handlers; they run in registration order on each
    // component.
    Handlers()[std::move(functionName)].push_back({std::move(accepts), std::move(handler)});
}

void AnimationEvents::Unregister(std::string_view functionName) {
    auto it = Handlers().find(functionName);
    if (it != Handlers().end()) Handlers().erase(it);
}

int AnimationEvents::Send(GameObject& receiver, const AnimationEvent& event) {
    auto it = Handlers().find(event.functionName);
    int calls = 0;
    if (it != Handlers().end()) {
        // Copies: a handler may register handlers, add components or destroy the object.
        const std::vector<Entry> entries = it->second;
        // Handles rather than pointers, so a component destroyed by an earlier handler is noticed
        // below. Components added meanwhile miss this event.
        std::vector<Handle<Component>> components;
        for (const auto& c : receiver.components())
            if (!c->IsDestroying()) components.emplace_back(c.get());
        for (const auto& handle : components)
            for (const auto& entry : entries) {
                Component* c = handle.Get();
                if (!c || c->IsDestroying() || !entry.accepts(*c)) continue;
                entry.handler(*c, event);
                ++calls;
            }
    }
    if (Reported().size() > 1024) Reported().clear();  // ids of long-gone objects
    // `calls` is tested first, so the receiver, which a handler may have destroyed, is not touched
    // once one has run.
    if (calls == 0 && Reported().emplace(receiver.GetInstanceID(), event.functionName).second)
        Log::Warning("AnimationEvent '", event.functionName, "' on '", receiver.name(), "' has no receiver");
    return calls;
}

}  // namespace engine
