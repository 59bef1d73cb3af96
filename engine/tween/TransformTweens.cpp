/*
 * Builds the ready-made tweens for position, scale, rotation and rect transform properties. The
 * public functions pick a getter, a setter and an end value; the helpers check for null, wrap
 * these in a ValueTweener, bind it to the target and register it with the manager. Whole drives a
 * full vector, Axis a single component, and Rotate chooses how angles are interpolated. Getters
 * and setters hold raw pointers, so binding the target is what guards them.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTweener.h"
#include "engine/util/Mathf.h"

namespace engine {
namespace {

using detail::HandleAccess;
using detail::TweenManager;
using detail::ValueTweener;

// Takes a void pointer so that it serves both transforms and rect transforms. On false the callers
// return an empty handle and create no tween.
bool Check(const void* target, const char* what) {
    if (target) return true;
    Log::Warning(what, ": no transform given");
    return false;
}

// The setters capture a raw pointer: the tween checks its target before every call.
template <class T>
Tween Make(Object* target, std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    auto core = std::make_shared<ValueTweener<T>>(std::move(get), std::move(set), end, duration);
    // Set before Add, so the manager never holds this tween without its target.
    core->settings.target = target;
    core->settings.hasTarget = true;
    TweenManager::Instance().Add(core);
    return HandleAccess::Make(core);
}

using Vec3Get = Vector3 (Transform::*)() const;
using Vec3Set = void (Transform::*)(Vector3);

// Getter and setter are member function pointers, so one helper serves world position, local
// position and scale alike.
Tween Whole(Transform* t, Vec3Get get, Vec3Set set, Vector3 end, float duration, const char* name) {
    if (!Check(t, name)) return {};
    return Make<Vector3>(
        t, [t, get] { return (t->*get)(); }, [t, set](Vector3 v) { (t->*set)(v); }, end, duration);
}

// One axis of a vector property; the other two keep whatever they are at each step.
Tween Axis(Transform* t, Vec3Get get, Vec3Set set, float Vector3::*axis, float end, float duration,
           const char* name) {
    if (!Check(t, name)) return {};
    // The tween's value is a float, not a vector, so a From value given to it must be a float too.
    return Make<float>(
        t, [t, get, axis] { return (t->*get)().*axis; },
        [t, get, set, axis](float v) {
            // Reading the vector afresh at each step lets tweens of different axes run together:
            // an x tween writes back the y that a y tween has just set.
            Vector3 value = (t->*get)();
            value.*axis = v;
            (t->*set)(value);
        },
        end, duration);
}

/// Euler angles taking the short way round on every axis.
class ShortEulerTweener final : public ValueTweener<Vector3> {
public:
    using ValueTweener<Vector3>::ValueTweener;

protected:
    // From 350 to 10 degrees the change is 20, not -340. Each axis is handled on its own, so this
    // is the short way per angle, not the shortest rotation in space.
    Vector3 Change(const Vector3& start, const Vector3& end) const override {
        return {Mathf::DeltaAngle(start.x, end.x), Mathf::DeltaAngle(start.y, end.y),
                Mathf::DeltaAngle(start.z, end.z)};
    }
};

// Only the getter and setter depend on the space; the mode decides the interpolation in the same
// way for both.
Tween Rotate(Transform* t, Vector3 euler, float duration, RotateMode mode, bool local) {
    if (!Check(t, local ? "DoLocalRotate" : "DoRotate")) return {};
    std::function<Vector3()> get;
    std::function<void(Vector3)> set;
    if (local) {
        get = [t] { return t->localEulerAngles(); };
        set = [t](Vector3 v) { t->SetLocalEulerAngles(v); };
    } else {
        get = [t] { return t->eulerAngles(); };
        set = [t](Vector3 v) { t->SetEulerAngles(v); };
    }
    // Held as the base type so that the settings below are shared; ShortEulerTweener differs only
    // in its virtual Change.
    std::shared_ptr<ValueTweener<Vector3>> core;
    if (mode == RotateMode::Fast)
        core = std::make_shared<ShortEulerTweener>(std::move(get), std::move(set), euler, duration);
    else
        core = std::make_shared<ValueTweener<Vector3>>(std::move(get), std::move(set), euler, duration);
    // For the two add modes the values are offsets: an angle of 30 with a value of 90 ends at 120.
    // They use the plain tweener, so an offset of 720 keeps its two full turns. FastBeyond360 uses
    // it as well, with the values as end angles.
    core->settings.relative = mode == RotateMode::LocalAxisAdd || mode == RotateMode::WorldAxisAdd;
    core->settings.target = t;
    core->settings.hasTarget = true;
    TweenManager::Instance().Add(core);
    return HandleAccess::Make(core);
}

}  // namespace

Tween DoMove(Transform* t, Vector3 end, float duration) {
    // World position; the tween reads and writes through the same pair of accessors, so start and
    // end are in one space.
    return Whole(t, &Transform::position, &Transform::SetPosition, end, duration, "DoMove");
}
Tween DoMoveX(Transform* t, float end, float duration) {
    return Axis(t, &Transform::position, &Transform::SetPosition, &Vector3::x, end, duration, "DoMoveX");
}
Tween DoMoveY(Transform* t, float end, float duration) {
    return Axis(t, &Transform::position, &Transform::SetPosition, &Vector3::y, end, duration, "DoMoveY");
}
Tween DoMoveZ(Transform* t, float end, float duration) {
    return Axis(t, &Transform::position, &Transform::SetPosition, &Vector3::z, end, duration, "DoMoveZ");
}

Tween DoLocalMove(Transform* t, Vector3 end, float duration) {
    // Same as DoMove but in the parent's space, so the end value stays valid while the parent
    // moves.
    return Whole(t, &Transform::localPosition, &Transform::SetLocalPosition, end, duration, "DoLocalMove");
}
Tween DoLocalMoveX(Transform* t, float end, float duration) {
    return Axis(t, &Transform::localPosition, &Transform::SetLocalPosition, &Vector3::x, end, duration,
                "DoLocalMoveX");
}
Tween DoLocalMoveY(Transform* t, float end, float duration) {
    return Axis(t, &Transform::localPosition, &Transform::SetLocalPosition, &Vector3::y, end, duration,
                "DoLocalMoveY");
}
Tween DoLocalMoveZ(Transform* t, float end, float duration) {
    return Axis(t, &Transform::localPosition, &Transform::SetLocalPosition, &Vector3::z, end, duration,
                "DoLocalMoveZ");
}

Tween DoScale(Transform* t, float end, float duration) {
    // Goes through the vector overload, so all three axes are written at each step. A DoScaleX on
    // the same transform would compete with it for x.
    return DoScale(t, Vector3{end, end, end}, duration);
}
Tween DoScale(Transform* t, Vector3 end, float duration) {
    return Whole(t, &Transform::localScale, &Transform::SetLocalScale, end, duration, "DoScale");
}
Tween DoScaleX(Transform* t, float end, float duration) {
    // Leaves y and z to other tweens, unlike the uniform DoScale.
    return Axis(t, &Transform::localScale, &Transform::SetLocalScale, &Vector3::x, end, duration, "DoScaleX");
}
Tween DoScaleY(Transform* t, float end, float duration) {
    return Axis(t, &Transform::localScale, &Transform::SetLocalScale, &Vector3::y, end, duration, "DoScaleY");
}
Tween DoScaleZ(Transform* t, float end, float duration) {
    return Axis(t, &Transform::localScale, &Transform::SetLocalScale, &Vector3::z, end, duration, "DoScaleZ");
}

Tween DoRotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
    // World angles; the add modes also add to these, not to the local ones.
    return Rotate(t, euler, duration, mode, false);
}

Tween DoLocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
    // Local angles, with the same modes as DoRotate.
    return Rotate(t, euler, duration, mode, true);
}

Tween DoAnchorPos(RectTransform* r, Vector2 end, float duration) {
    if (!Check(r, "DoAnchorPos")) return {};
    // The type is spelled out because it can't be deduced from lambdas passed as std::function
    // parameters.
    return Make<Vector2>(
        r, [r] { return r->anchoredPosition(); }, [r](Vector2 v) { r->SetAnchoredPosition(v); }, end,
        duration);
}

Tween DoAnchorPosX(RectTransform* r, float end, float duration) {
    if (!Check(r, "DoAnchorPosX")) return {};
    return Make<float>(
        r, [r] { return r->anchoredPosition().x; },
        [r](float v) {
            // y is read at the moment of writing, so DoAnchorPosY can run on the same rect at the
            // same time.
            r->SetAnchoredPosition({v, r->anchoredPosition().y});
        },
        end, duration);
}

Tween DoAnchorPosY(RectTransform* r, float end, float duration) {
    if (!Check(r, "DoAnchorPosY")) return {};
    return Make<float>(
        r, [r] { return r->anchoredPosition().y; },
        [r](float v) {
            // The mirror case of DoAnchorPosX: x is kept as it is at this step.
            r->SetAnchoredPosition({r->anchoredPosition().x, v});
        },
        end, duration);
}

Tween DoSizeDelta(RectTransform* r, Vector2 end, float duration) {
    if (!Check(r, "DoSizeDelta")) return {};
    // Both components are driven, so two size tweens on one rect would overwrite each other.
    return Make<Vector2>(
        r, [r] { return r->sizeDelta(); }, [r](Vector2 v) { r->SetSizeDelta(v); }, end, duration);
}

}  // namespace engine
