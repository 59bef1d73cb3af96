/*
 * Keeps a first-in, first-out queue of text messages and a list of named receivers, and brings the
 * two together in Pump. Send only copies a message into the queue; Pump takes the whole queue,
 * finds the receiver for each message by name and calls it, holding back exceptions. Register adds
 * an entry and returns a subscription that owns it through a numeric id, and resetting or
 * destroying that subscription removes the entry. All of this shares one state object, made on
 * first use, which also hooks delivery and queue clearing into the engine. There is no locking, so
 * calls must not overlap across threads.
 */
#include "engine/platform/MessageBus.h"

#include <deque>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Held by shared_ptr so that Pump can keep an entry alive after it has left the list.
struct Entry {
    uint64_t id = 0;
    std::string objectName;
    MessageBus::Receiver receiver;
};

struct Message {
    std::string objectName;
    std::string methodName;
    std::string text;
};

struct BusState {
    // Registration order decides which of several same-named receivers is served.
    std::vector<std::shared_ptr<Entry>> entries;
    std::deque<Message> queue;
    // Ids start at 1 and are not reused, since 0 marks an empty subscription.
    uint64_t nextId = 1;
    bool delivering = false;

    // Runs at the first call of State(), so the frame loop's delivery and the reset hook are added
    // once, when the bus is first used.
    BusState() {
        Engine& engine = Engine::Instance();
        engine.AddSystem(Phase::Messages, "MessageBus", [] { MessageBus::Pump(); });
        engine.AddResetHook([] { MessageBus::ClearQueue(); });
    }

    std::shared_ptr<Entry> Find(std::string_view objectName) const {
        for (const auto& e : entries)
            if (e->objectName == objectName) return e;
        return nullptr;
    }

    // Removes by id and not by name, because several entries may share a name. Erasing keeps the
    // order of the rest, which Find depends on; an id that is not listed is ignored.
    void Remove(uint64_t id) {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if ((*it)->id == id) {
                entries.erase(it);
                return;
            }
        }
    }
};

// Never destroyed: subscriptions held by other statics may unregister during exit.
BusState& State() {
    static BusState* state = new BusState();
    return *state;
}

}  // namespace

MessageSubscription::~MessageSubscription() {
    Reset();
}

// The registration moves to the new handle. The source is left with 0, so its destructor removes
// nothing.
MessageSubscription::MessageSubscription(MessageSubscription&& other) noexcept
    : id_(std::exchange(other.id_, 0)) {}

MessageSubscription& MessageSubscription::operator=(MessageSubscription&& other) noexcept {
    // Without this test, a self-move would unregister the receiver the handle is meant to keep. In
    // any other move, the old registration is dropped before the new one is taken over.
    if (this != &other) {
        Reset();
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void MessageSubscription::Reset() {
    if (id_ == 0) return;
    State().Remove(std::exchange(id_, 0));
}

void MessageBus::Send(std::string_view objectName, std::string_view methodName, std::string_view text) {
    if (objectName.empty() || methodName.empty()) {
        Log::Warning("MessageBus: dropped a message without object or method name (object \"", objectName,
                     "\", method \"", methodName, "\")");
        return;
    }
    // The views may point at text that is gone by the time of delivery, so the queue owns copies.
    // An empty text is a valid message.
    State().queue.push_back({std::string(objectName), std::string(methodName), std::string(text)});
}

MessageSubscription MessageBus::Register(std::string_view objectName, Receiver receiver) {
    if (objectName.empty() || !receiver) {
        Log::Error("MessageBus: a receiver needs an object name and a callback");
        return {};
    }
    BusState& state = State();
    // A second receiver is still registered and waits its turn. With ids 1 and 2 under one name,
    // Find returns 1; once 1 is removed, 2 gets the messages.
    if (state.Find(objectName))
        Log::Warning("MessageBus: \"", objectName,
                     "\" already has a receiver; the first one keeps its messages");
    auto entry = std::make_shared<Entry>();
    entry->id = state.nextId++;
    entry->objectName = std::string(objectName);
    entry->receiver = std::move(receiver);
    state.entries.push_back(entry);
    // The subscription is the only handle to the entry, so a caller that lets it go out of scope
    // unregisters at once.
    return MessageSubscription(entry->id);
}

// Wraps the table in a plain receiver and goes through the other overload. The name is copied
// because the callback outlives the view passed in.
MessageSubscription MessageBus::Register(std::string_view objectName, MethodTable methods) {
    std::string name(objectName);
    return Register(
        objectName, [name, methods = std::move(methods)](std::string_view method, std::string_view text) {
            auto it = methods.find(method);
            if (it == methods.end() || !it->second) {
                Log::Warning("MessageBus: \"", name, "\" has no method \"", method, "\"; message dropped");
                return;
            }
            it->second(text);
        });
}

bool MessageBus::HasReceiver(std::string_view objectName) {
    return State().Find(objectName) != nullptr;
}

size_t MessageBus::Pump() {
    BusState& state = State();
    // A handler that calls Pump gets 0 back here, so deliveries never nest and messages keep their
    // order.
    if (state.delivering || state.queue.empty()) return 0;
    state.delivering = true;
    // Taking the queue first keeps messages sent during this pass for the next one.
    std::deque<Message> batch;
    batch.swap(state.queue);
    size_t delivered = 0;
    for (const Message& m : batch) {
        // Looked up per message: an earlier message of this pass may have removed the receiver.
        std::shared_ptr<Entry> entry = state.Find(m.objectName);
        if (!entry) {
            Log::Warning("MessageBus: no receiver \"", m.objectName, "\" for \"", m.methodName,
                         "\"; message dropped");
            continue;
        }
        // The local copy keeps the callback alive if the receiver unregisters inside it.
        try {
            entry->receiver(m.methodName, m.text);
        } catch (const std::exception& e) {
            Log::Error("MessageBus: ", m.objectName, ".", m.methodName, " failed: ", e.what());
        } catch (...) {
            Log::Error("MessageBus: ", m.objectName, ".", m.methodName, " failed");
        }
        // Counts each message whose receiver was called, including one that threw or whose method
        // table had no match.
        ++delivered;
    }
    state.delivering = false;
    return delivered;
}

size_t MessageBus::PendingCount() {
    return State().queue.size();
}

// Called from a handler, this drops only what waits for the next pass; the batch Pump has already
// taken is still delivered.
void MessageBus::ClearQueue() {
    State().queue.clear();
}

}  // namespace engine
