/*
 * Flies copies of a template icon across the canvas with chained tweens. The Open overloads find
 * the icon by path and pass it to one of two FlyAnim versions, burst or single. Both place copies
 * through CopyAt and destroy them from tween callbacks. The caller's action runs on a separate
 * timer, independent of the tweens.
 */
#include "src/App/UIFly.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Image.h"
#include "engine/util/Random.h"
#include "src/App/CanvasPoint.h"

namespace App {

engine::GameObject* UIFly::Icon(std::string_view flyObjPath) {
    Open();
    return Find("Root/" + std::string(flyObjPath));
}

engine::GameObject* UIFly::CopyAt(engine::GameObject* icon, engine::Vector3 pos) {
    engine::GameObject* copy = engine::Instantiate(*icon, icon->transform()->parent());
    if (!copy) return nullptr;
    // A copy takes over the active state of its source, so one made from a hidden icon has to be
    // switched on.
    copy->SetActive(true);
    copy->transform()->SetPosition(CanvasPoint(pos));
    return copy;
}

void UIFly::Open(std::string_view flyObjPath, engine::Vector3 startPos, engine::Vector3 endPos, int count,
                 std::function<void()> action) {
    FlyAnim(Icon(flyObjPath), startPos, endPos, count, std::move(action), kFlyTime);
}

void UIFly::Open(std::string_view flyObjPath, engine::Vector3 startPos, engine::Vector3 endPos,
                 std::function<void()> action) {
    FlyAnim(Icon(flyObjPath), startPos, endPos, std::move(action), kFlyTime);
}

void UIFly::Open(std::string_view flyObjPath, std::string_view iconPath,
                 std::shared_ptr<engine::Sprite> sprite, engine::Vector3 startPos, engine::Vector3 endPos,
                 std::function<void()> action, float duration) {
    Open();
    // The sprite goes onto the template before it is copied, so a copy containing that image shows
    // it. The template keeps the sprite for later flights.
    if (auto* image = Find<engine::Image>(iconPath)) image->SetSprite(std::move(sprite));
    FlyAnim(Icon(flyObjPath), startPos, endPos, std::move(action), duration);
}

void UIFly::FlyAnim(engine::GameObject* icon, engine::Vector3 startPos, engine::Vector3 endPos, int count,
                    std::function<void()> action, float duration) {
    Open();
    // A null icon or a count of 0 makes no copies, yet the action below is still scheduled.
    for (int i = 0; icon && i < count; ++i) {
        engine::GameObject* copy = CopyAt(icon, startPos);
        if (!copy) break;
        const float r = engine::Random::Range(0.1f, 1.0f);
        const float angle = static_cast<float>(i) * 30.0f;
        // For i = 1 and r = 0.5 the angle is 30 radians, with cosine about 0.154 and sine about
        // -0.988, so the copy heads for an offset of about (0.07, -0.44).
        const engine::Vector3 spread =
            startPos + engine::Vector3{std::cos(angle) * 0.9f * r, std::sin(angle) * 0.9f * r, 0.0f};
        // A delay in [0, 0.01): the float range includes its upper end.
        float delay = engine::Random::Range(0.0f, 0.01f);
        if (delay >= 0.01f) delay = 0.0f;
        engine::DoMove(copy->transform(), CanvasPoint(spread), duration)
            .SetEase(engine::Ease::OutSine)
            .SetDelay(delay);
        // Captured as a handle, not a raw pointer, so a copy destroyed before the tween ends reads
        // as null.
        engine::Handle<engine::GameObject> flying = copy;
        engine::DoMove(copy->transform(), CanvasPoint(endPos), duration)
            .SetEase(engine::Ease::InQuad)
            .SetDelay(duration + static_cast<float>(i) * 0.01f)
            .OnComplete([flying] {
                if (flying) engine::Destroy(flying.Get());
            });
    }
    // The delay is fixed whatever the duration. At the default 0.5 s flight time, the action runs
    // while a burst is still gathering.
    if (action) Wait(kActionDelay, std::move(action));
}

void UIFly::FlyAnim(engine::GameObject* icon, engine::Vector3 startPos, engine::Vector3 endPos,
                    std::function<void()> action, float duration) {
    Open();
    if (engine::GameObject* copy = icon ? CopyAt(icon, startPos) : nullptr) {
        engine::Handle<engine::GameObject> flying = copy;
        engine::DoMove(copy->transform(), CanvasPoint(endPos), duration)
            .SetEase(engine::Ease::InQuad)
            .OnComplete([flying] {
                // The copy may be gone on arrival, so the handle is tested before its transform is
                // used, and again after the shrink.
                if (!flying) return;
                engine::DoScale(flying->transform(), 0.0f, kShrinkTime)
                    .SetEase(engine::Ease::InQuad)
                    .OnComplete([flying] {
                        if (flying) engine::Destroy(flying.Get());
                    });
            });
    }
    // With the default times the copy lands at 0.5 s and vanishes at 0.9 s, so the action falls
    // within the shrink.
    if (action) Wait(kActionDelay, std::move(action));
}

}  // namespace App
