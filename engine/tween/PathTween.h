#pragma once
// Path tweens: a transform moves along a path that starts where the transform is when the tween
// starts and runs through the waypoints. It moves at constant speed along the path's sampled
// length; the easing bends that (eased fraction of the length, not of the curve parameter).
// SetRelative makes the waypoints offsets from the start; speed-based paths take the length.

#include <vector>

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"

namespace engine {

/// World position along the path.
Tween DoPath(Transform* transform, std::vector<Vector3> waypoints, float duration,
             PathType type = PathType::CatmullRom, int resolution = 10);
/// Local position along the path.
Tween DoLocalPath(Transform* transform, std::vector<Vector3> waypoints, float duration,
                  PathType type = PathType::CatmullRom, int resolution = 10);

}  // namespace engine
