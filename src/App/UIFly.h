#pragma once
// Icon flights: one icon, or a burst of icons, flies from a start to an end position (from a
// reward to a counter, say), and a callback runs 0.8 s after the start. The icons are children of
// the template's "Root", copied for each flight and destroyed when they arrive. The window is
// never closed; its view is transparent but for the flying copies.
//
//   single: a copy moves to the end in `duration` (in-quad), then shrinks to nothing in 0.4 s
//           (in-quad) and is destroyed
//   burst:  copy i spreads to start + 0.9 r (cos 30i, sin 30i), the angle 30i taken in radians
//           and r random in [0.1, 1), in `duration` with out-sine after a random delay under
//           0.01 s; it then gathers at the end (in-quad), starting `duration` + 0.01 i s after it
//           was made, and is destroyed there
//
// Positions are in world units of the window manager's camera (CanvasPoint.h). Main thread only.

#include <functional>
#include <memory>
#include <string_view>

#include "engine/util/MathTypes.h"
#include "src/VelkResFrame/UIBase.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace App {

class UIFly final : public VelkResFrame::UIBase, public VelkResFrame::IUI_Overlay {
public:
    static constexpr float kFlyTime = 0.5f;
    static constexpr float kActionDelay = 0.8f;
    static constexpr float kShrinkTime = 0.4f;

    [[nodiscard]] Layer UILayer() const override { return Layer::Other; }

    using UIBase::Open;
    /// A burst of `count` copies of "Root/" + flyObjPath.
    void Open(std::string_view flyObjPath, engine::Vector3 startPos, engine::Vector3 endPos, int count,
              std::function<void()> action);
    /// One copy of "Root/" + flyObjPath.
    void Open(std::string_view flyObjPath, engine::Vector3 startPos, engine::Vector3 endPos,
              std::function<void()> action);
    /// Sets the image at `iconPath` (under the view) to `sprite`, then one copy of
    /// "Root/" + flyObjPath flying for `duration`.
    void Open(std::string_view flyObjPath, std::string_view iconPath, std::shared_ptr<engine::Sprite> sprite,
              engine::Vector3 startPos, engine::Vector3 endPos, std::function<void()> action, float duration);

    /// The burst flight of copies of `icon`.
    void FlyAnim(engine::GameObject* icon, engine::Vector3 startPos, engine::Vector3 endPos, int count,
                 std::function<void()> action, float duration);
    /// The single flight of a copy of `icon`.
    void FlyAnim(engine::GameObject* icon, engine::Vector3 startPos, engine::Vector3 endPos,
                 std::function<void()> action, float duration);

protected:
    void OnInit() override {}
    void OnShow() override {}

private:
    /// The icon "Root/" + path of the view, opening the window first; nullptr (logged) if missing.
    engine::GameObject* Icon(std::string_view flyObjPath);
    /// Copies `icon` beside itself, active, at `pos`.
    static engine::GameObject* CopyAt(engine::GameObject* icon, engine::Vector3 pos);
};

}  // namespace App
