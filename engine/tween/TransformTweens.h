#pragma once
// Ready-made tweens of transforms and rect transforms. Each takes the transform as its target
// (it dies with it) and reads its start value when it starts. A null transform gives an empty
// handle (and a log line).

#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

enum class RotateMode {
    Fast,           // each Euler angle turns the short way (at most 180 degrees)
    FastBeyond360,  // the Euler angles move straight to the values given (720 turns twice)
    LocalAxisAdd,   // the values are added to the angles (a relative FastBeyond360)
    WorldAxisAdd,   // the same: added to the angles the tween drives
};

Tween DoMove(Transform* transform, Vector3 endValue, float duration);
Tween DoMoveX(Transform* transform, float endValue, float duration);
Tween DoMoveY(Transform* transform, float endValue, float duration);
Tween DoMoveZ(Transform* transform, float endValue, float duration);
Tween DoLocalMove(Transform* transform, Vector3 endValue, float duration);
Tween DoLocalMoveX(Transform* transform, float endValue, float duration);
Tween DoLocalMoveY(Transform* transform, float endValue, float duration);
Tween DoLocalMoveZ(Transform* transform, float endValue, float duration);

/// Local scale: uniform (all three axes to `endValue`) or per axis.
Tween DoScale(Transform* transform, float endValue, float duration);
Tween DoScale(Transform* transform, Vector3 endValue, float duration);
Tween DoScaleX(Transform* transform, float endValue, float duration);
Tween DoScaleY(Transform* transform, float endValue, float duration);
Tween DoScaleZ(Transform* transform, float endValue, float duration);

/// World Euler angles (the sum of the chain's angles, see Transform::eulerAngles).
Tween DoRotate(Transform* transform, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
/// Local Euler angles.
Tween DoLocalRotate(Transform* transform, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);

Tween DoAnchorPos(RectTransform* rect, Vector2 endValue, float duration);
Tween DoAnchorPosX(RectTransform* rect, float endValue, float duration);
Tween DoAnchorPosY(RectTransform* rect, float endValue, float duration);
Tween DoSizeDelta(RectTransform* rect, Vector2 endValue, float duration);

}  // namespace engine
