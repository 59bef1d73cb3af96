#pragma once
// The foundation's minimal promise: a list of callbacks with a memory of its last resolution.
//
//   auto promise = std::make_shared<Common::Promise<bool, std::string>>();
//   promise->Then([](bool ok, const std::string& body) { ... });
//   promise->Resolve(true, "body");
//
// - Resolve records the values, then calls every callback registered before it began, in
//   order. Resolving again calls them all again with the new values.
// - Then appends a callback; when the promise has been resolved it is also called at once with
//   the recorded values. A callback added while a resolution runs is therefore called once, by
//   Then, and not again by that resolution.
// - Empty callbacks are skipped. A callback's exception is not caught: it ends that resolution
//   and reaches the caller of Resolve (or of Then).
// - Main thread only. Promises are shared (std::shared_ptr) between the one who resolves and
//   those who wait.

#include <cstddef>
#include <functional>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace Common {

template <class... Ts>
class Promise {
    static_assert(sizeof...(Ts) <= 3, "a Promise carries at most three values");

public:
    using Callback = std::function<void(const Ts&...)>;

    Promise& Then(Callback callback) {
        resolveCallbacks.push_back(callback);
        if (last_ && callback) std::apply(callback, *last_);
        return *this;
    }

    void Resolve(Ts... values) {
        last_.emplace(std::move(values)...);
        // Copies of the values and of each callback: a callback may resolve again or add
        // callbacks, which replaces the record and can move the list.
        const std::tuple<Ts...> args = *last_;
        const size_t count = resolveCallbacks.size();
        for (size_t i = 0; i < count && i < resolveCallbacks.size(); ++i) {
            Callback callback = resolveCallbacks[i];
            if (callback) std::apply(callback, args);
        }
    }

    [[nodiscard]] bool IsResolved() const { return last_.has_value(); }
    /// The values of the last resolution, if any.
    [[nodiscard]] const std::optional<std::tuple<Ts...>>& LastResolution() const { return last_; }
    [[nodiscard]] size_t CallbackCount() const { return resolveCallbacks.size(); }

private:
    std::vector<Callback> resolveCallbacks;
    std::optional<std::tuple<Ts...>> last_;
};

}  // namespace Common
