#pragma once
// The map controller's handle on the map camera: sends the camera to a button (at once or with a
// 0.5 s tween) and reports the camera position to the map every frame, so the window of pieces
// follows the camera.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/util/MathTypes.h"

namespace LevelMap {

class MyCameraMove;

class LevelMapCamMove final : public engine::ComponentT<LevelMapCamMove> {
public:
    static constexpr std::string_view kTypeName = "LevelMapCamMove";
    static constexpr float kMoveDuration = 0.5f;
    static LevelMapCamMove* Instance();

    void Awake() override;
    void Update() override;

    void InitX(float x, bool anim);
    void InitY(float y, bool anim);
    void SetBounds(engine::Vector2 center, engine::Vector2 size);

    [[nodiscard]] MyCameraMove* CameraMove() const { return myCameraMove.Get(); }

private:
    engine::Handle<MyCameraMove> myCameraMove;
    engine::Tween move;
};

}  // namespace LevelMap
