#pragma once
// Every lazy singleton registers how to drop itself, so a test can start from a clean slate.

#include <functional>
#include <vector>

namespace engine {

class SingletonRegistry {
public:
    /// `reset` destroys the instance; the next Instance() makes a fresh one.
    static void Add(std::function<void()> reset) { Resets().push_back(std::move(reset)); }
    /// Runs every reset, newest first, and forgets them (instances register again when remade).
    static void ResetAll() {
        auto resets = std::move(Resets());
        Resets().clear();
        for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
    }

private:
    static std::vector<std::function<void()>>& Resets() {
        static std::vector<std::function<void()>> resets;
        return resets;
    }
};

}  // namespace engine
