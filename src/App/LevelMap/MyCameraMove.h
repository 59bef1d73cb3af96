#pragma once
// Drags the map camera with one or two fingers, lets it glide on after release and keeps the
// view inside `Bounds`. A touch that begins over a screen window is ignored until it ends.
// Disabling an axis pins the camera to 0 on it. Runs without allocation every frame.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/util/MathTypes.h"

namespace engine {
class Camera;
}

namespace LevelMap {

class MyCameraMove final : public engine::ComponentT<MyCameraMove> {
public:
    static constexpr std::string_view kTypeName = "MyCameraMove";
    static MyCameraMove* Instance();

    /// The camera for conversions; the scene's main camera when empty.
    engine::Handle<engine::Camera> cam;
    engine::Bounds Bounds;
    bool xMove = true;
    bool yMove = true;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    void SetBounds(engine::Vector2 center, engine::Vector2 size);
    /// Moves the camera by the world distance between two screen points.
    void MoveCamera(engine::Vector2 prevPosition, engine::Vector2 curPosition);
    void SetPosition(float x, float y);
    [[nodiscard]] engine::Vector2 ApplyBounds(float x, float y) const;
    [[nodiscard]] bool PD_CamMoveX() const;
    /// The mouse form of the drag.
    void PC();

    [[nodiscard]] engine::Vector2 DeltaV() const { return deltaV; }
    [[nodiscard]] engine::Vector2 DeltaDis() const { return deltaDis; }
    [[nodiscard]] bool IsClickUI() const { return isClickUI; }

private:
    [[nodiscard]] engine::Camera* Cam() const;
    void Glide();
    void DragTo(engine::Vector2 pointer);

    engine::Vector2 _prevPosition;
    engine::Vector2 deltaV;
    engine::Vector2 deltaDis;
    int inputState = 0;
    bool o = false;
    bool isClickUI = false;
};

}  // namespace LevelMap
