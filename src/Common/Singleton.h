#pragma once
// The one object of a lazy singleton, made in two phases: construct, then run its Init, so the
// Init of the most derived class runs (a constructor can't dispatch to it). The object is set
// before Init runs, so Init may reach Instance() again. Every object registers its reset with
// engine::SingletonRegistry, so a test can start from scratch.

#include <memory>
#include <utility>

#include "engine/core/Singletons.h"

namespace Common::detail {

template <class T>
class SingletonSlot {
public:
    /// The object, made with `make()` (a std::unique_ptr<T>) the first time and then `init(T&)`.
    template <class Make, class Init>
    static T& Get(Make&& make, Init&& init) {
        if (!object_) {
            object_ = std::forward<Make>(make)();
            engine::SingletonRegistry::Add([] { object_.reset(); });
            std::forward<Init>(init)(*object_);
        }
        return *object_;
    }
    /// The object if it exists; never makes one.
    [[nodiscard]] static T* Peek() { return object_.get(); }

private:
    static inline std::unique_ptr<T> object_;
};

}  // namespace Common::detail
