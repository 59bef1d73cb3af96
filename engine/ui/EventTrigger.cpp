#include "engine/ui/EventTrigger.h"

namespace engine {

void EventTrigger::AddListener(EventTriggerType type, TriggerEvent::Fn fn) {
    Entry e;
    e.eventID = type;
    e.callback.AddListener(std::move(fn));
    triggers.push_back(std::move(e));
}

void EventTrigger::Run(EventTriggerType type, BaseEventData& e) {
    Handle<EventTrigger> self(this);
    // Listeners may add entries (growing the vector): walk by index. An invoke in progress
    // survives its event being moved, as it only touches its own snapshot.
    for (size_t i = 0; self && i < triggers.size(); ++i) {
        if (triggers[i].eventID != type) continue;
        triggers[i].callback.Invoke(e);
    }
}

}  // namespace engine
