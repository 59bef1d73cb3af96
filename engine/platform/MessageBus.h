#pragma once
// One-string messages from the platform side to a receiver object addressed by name, the way a
// phone's platform layer calls a scene object: Send(objectName, methodName, text).
//
// Sending only queues. The queue is delivered by the frame loop between frames (the Messages
// phase) or by Pump() in tests, never inside the call that sent it, so a platform answer always
// arrives after the call that caused it. Messages sent while a pass delivers wait for the next
// pass. A message whose object has no receiver, or with an empty object or method name, is
// logged and dropped. A receiver that throws is logged; the pass goes on.
//
// A receiver lives as long as its MessageSubscription: destroying or moving from it (also from
// inside a delivery) unregisters at once, so a destroyed receiver is never called again. When
// several receivers share one object name, only the earliest registered live one gets messages.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class MessageSubscription {
public:
    MessageSubscription() = default;
    ~MessageSubscription();
    MessageSubscription(MessageSubscription&& other) noexcept;
    MessageSubscription& operator=(MessageSubscription&& other) noexcept;
    MessageSubscription(const MessageSubscription&) = delete;
    MessageSubscription& operator=(const MessageSubscription&) = delete;

    /// Unregisters now; harmless when already empty.
    void Reset();
    [[nodiscard]] bool IsActive() const { return id_ != 0; }

private:
    friend class MessageBus;
    explicit MessageSubscription(uint64_t id) : id_(id) {}
    uint64_t id_ = 0;
};

class MessageBus {
public:
    using Receiver = std::function<void(std::string_view method, std::string_view text)>;
    /// Handlers by method name; a method missing from the table is logged and dropped.
    using MethodTable = std::map<std::string, std::function<void(std::string_view text)>, std::less<>>;

    /// Queues a message for delivery between frames.
    static void Send(std::string_view objectName, std::string_view methodName, std::string_view text);

    [[nodiscard]] static MessageSubscription Register(std::string_view objectName, Receiver receiver);
    [[nodiscard]] static MessageSubscription Register(std::string_view objectName, MethodTable methods);

    /// True when some live receiver answers to the object name.
    [[nodiscard]] static bool HasReceiver(std::string_view objectName);

    /// Delivers what was queued before the call; returns how many messages reached a receiver.
    /// Does nothing when called from inside a delivery.
    static size_t Pump();

    [[nodiscard]] static size_t PendingCount();
    /// Drops every queued message (receivers stay).
    static void ClearQueue();
};

}  // namespace engine
