/*
 * Moves a transform along a path built from its start position and a list of waypoints. DoPath and
 * DoLocalPath differ only in the space they use; MakePath refuses a null transform, registers the
 * tween with the manager and returns its handle. The path is built in Startup, not at creation, so
 * it begins wherever the transform stands by then. Apply then turns loop index and time into a
 * point and writes it.
 */
#include "engine/tween/PathTween.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

class PathTweener final : public detail::TweenCore {
public:
    PathTweener(Transform* t, bool local, std::vector<Vector3> waypoints, float duration, PathType type,
                int resolution)
        : transform_(t),
          local_(local),
          waypoints_(std::move(waypoints)),
          type_(type),
          resolution_(resolution) {
        settings.duration = duration;
        settings.target = t;
        settings.hasTarget = true;
    }

protected:
    bool Startup() override {
        const Vector3 start = local_ ? transform_->localPosition() : transform_->position();
        std::vector<Vector3> points;
        points.reserve(waypoints_.size() + 1);
        points.push_back(start);
        // Relative waypoints are offsets from the start, not from each other: start 10 with
        // waypoints 1 and 3 gives 10, 11, 13.
        for (const Vector3& w : waypoints_) points.push_back(settings.relative ? start + w : w);
        path_ = TweenPath(std::move(points), type_, resolution_);
        if (settings.speedBased) {
            const float speed = settings.duration;
            // A speed-based tween holds its speed in duration until here: length 12 at speed 4
            // becomes 3 seconds. Clearing the flag marks duration as seconds from now on.
            settings.duration = speed > 0.0f ? path_.Length() / speed : 0.0f;
            settings.speedBased = false;
        }
        return true;
    }

    void Apply(int64_t loopIndex, float t, detail::MoveMode) override {
        if (settings.loopType == LoopType::Yoyo && loopIndex % 2 != 0) t = 1.0f - t;
        Vector3 p = path_.PointAtFraction(Eased(t));
        // Each finished loop shifts the path by its end minus its start, so loop 2 of a path from
        // 0 to 5 runs from 10 to 15.
        if (settings.loopType == LoopType::Incremental && loopIndex > 0)
            p += (path_.points().back() - path_.points().front()) * static_cast<float>(loopIndex);
        // The raw pointer may dangle once the target is gone, so this test must come before the
        // write.
        if (!TargetsAlive()) {
            Die();
            return;
        }
        if (local_)
            transform_->SetLocalPosition(p);
        else
            transform_->SetPosition(p);
    }

private:
    Transform* transform_;  // only used while the target handle says it lives
    bool local_;
    std::vector<Vector3> waypoints_;
    PathType type_;
    int resolution_;
    TweenPath path_;
};

Tween MakePath(Transform* t, bool local, std::vector<Vector3> waypoints, float duration, PathType type,
               int resolution) {
    if (!t) {
        Log::Warning(local ? "DoLocalPath" : "DoPath", ": no transform given");
        return {};
    }
    auto core = std::make_shared<PathTweener>(t, local, std::move(waypoints), duration, type, resolution);
    detail::TweenManager::Instance().Add(core);
    return detail::HandleAccess::Make(core);
}

}  // namespace

Tween DoPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type, int resolution) {
    return MakePath(t, false, std::move(waypoints), duration, type, resolution);
}

Tween DoLocalPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type,
                  int resolution) {
    return MakePath(t, true, std::move(waypoints), duration, type, resolution);
}

}  // namespace engine
