#pragma once
// Something that finishes over several frames (a scene load, a web request). Timed sequences
// can wait for one; a completion callback runs once, from the frame loop.

#include <functional>
#include <vector>

namespace engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    [[nodiscard]] bool isDone() const { return done_; }
    [[nodiscard]] virtual float progress() const { return done_ ? 1.0f : progress_; }

    /// Called once when the operation finishes; at once if it already has.
    void OnCompleted(std::function<void(AsyncOperation&)> fn) {
        if (done_) {
            fn(*this);
            return;
        }
        completed_.push_back(std::move(fn));
    }

protected:
    void SetProgress(float p) { progress_ = p; }
    /// Marks the operation done and runs the completion callbacks.
    void Finish() {
        if (done_) return;
        done_ = true;
        progress_ = 1.0f;
        auto callbacks = std::move(completed_);
        completed_.clear();
        for (auto& fn : callbacks) fn(*this);
    }

private:
    bool done_ = false;
    float progress_ = 0.0f;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

}  // namespace engine
