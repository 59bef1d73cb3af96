#pragma once
// A list of listeners that a widget invokes (a button's onClick, a toggle's onValueChanged...).
//
// Invoke is safe against what listeners do: a listener may add or remove listeners (removed ones
// not yet called are skipped; added ones wait for the next Invoke), and may destroy the widget
// that owns the event, even at once: the event's storage is never touched after a call, and the
// listeners still due are skipped when the event itself is gone. A listener that throws is logged
// and the rest still run.
//
// Copying a widget (Instantiate) does not copy the listeners code attached at run time; moving
// an event moves its listeners.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

using ListenerId = uint64_t;

template <class... Args>
class UiEvent {
public:
    using Fn = std::function<void(Args...)>;

    UiEvent() = default;
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) { return *this; }
    UiEvent(UiEvent&& other) noexcept : entries_(std::move(other.entries_)), nextId_(other.nextId_) {}
    UiEvent& operator=(UiEvent&& other) noexcept {
        if (this != &other) {
            RemoveAllListeners();
            entries_ = std::move(other.entries_);
            nextId_ = other.nextId_;
        }
        return *this;
    }
    ~UiEvent() { RemoveAllListeners(); }

    /// Returns an id for RemoveListener; an empty function is ignored (id 0).
    ListenerId AddListener(Fn fn) {
        if (!fn) return 0;
        auto entry = std::make_shared<Entry>();
        entry->fn = std::move(fn);
        entry->id = ++nextId_;
        entries_.push_back(entry);
        return entry->id;
    }
    void RemoveListener(ListenerId id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if ((*it)->id == id) {
                (*it)->removed = true;
                entries_.erase(it);
                return;
            }
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) e->removed = true;
        entries_.clear();
    }
    [[nodiscard]] int listenerCount() const { return static_cast<int>(entries_.size()); }

    void Invoke(Args... args) {
        // Snapshot: the entries stay alive through shared ownership even if `this` goes away.
        std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        for (auto& entry : snapshot) {
            if (entry->removed) continue;
            try {
                entry->fn(args...);  // kept alive by the snapshot even if removed meanwhile
            } catch (const std::exception& e) {
                Log::Error("UI listener threw: ", e.what());
            } catch (...) {
                Log::Error("UI listener threw");
            }
        }
    }

private:
    struct Entry {
        Fn fn;
        ListenerId id = 0;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    ListenerId nextId_ = 0;
};

}  // namespace engine
