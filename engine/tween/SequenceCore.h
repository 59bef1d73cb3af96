#pragma once
// Internal: a sequence is a tween whose Apply moves a timeline of child tweens and callbacks.
// The sequence's easing bends its own clock; each child then plays its part of the timeline
// with its own easing. Children start (read their start values) when the timeline reaches them.

#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

class SequenceCore final : public TweenCore {
public:
    SequenceCore();

    [[nodiscard]] bool IsSequence() const override { return true; }

    /// Building works only before the sequence starts and while it is not itself nested.
    [[nodiscard]] bool CanBuild(const char* operation) const;
    void Insert(double at, const std::shared_ptr<TweenCore>& child, const char* operation);
    void Append(const std::shared_ptr<TweenCore>& child) { Insert(length_, child, "Append"); }
    void Join(const std::shared_ptr<TweenCore>& child) { Insert(lastInsert_, child, "Join"); }
    void AppendInterval(double seconds);
    void PrependInterval(double seconds);
    void InsertCallback(double at, SharedCallback callback);
    void AppendCallback(SharedCallback callback) { InsertCallback(length_, std::move(callback)); }

protected:
    bool Startup() override;
    void Apply(int64_t loopIndex, float t, MoveMode mode) override;
    void OnRewound() override;
    void OnKilled(bool notify) override;

private:
    struct Item {
        double start = 0.0;
        std::shared_ptr<TweenCore> tween;  // or
        SharedCallback callback;
    };
    /// Where the timeline stands for loop `loopIndex` at linear time t (mirrored, eased).
    [[nodiscard]] double Playhead(int64_t loopIndex, float t) const;
    /// Moves every child from timeline time `from` to `to`; false when the sequence was killed or
    /// moved again by a callback.
    bool MoveChildren(double from, double to, MoveMode mode, uint32_t serial);
    void Grow(double end);

    std::vector<Item> items_;
    double length_ = 0.0;  // settings.duration in double, so children end exactly where it ends
    double lastInsert_ = 0.0;
    double playhead_ = kBeforeStart;
    int64_t loop_ = 0;
    static constexpr double kBeforeStart = -1.0;
};

}  // namespace engine::detail
