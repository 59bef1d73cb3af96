#pragma once
// Controller of the main scene: wires the level map's notifications, opens the main menu, starts
// levels, and drives the player's vehicle from the passed level's button to the next one after a
// win (then asks for a rating after some wins).
//
// `isWin` outlives scenes: the win window sets it when a new level was passed, and the first
// vehicle refresh that finds both buttons loaded consumes it.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/util/MathTypes.h"
#include "src/Common/BaseModel.h"

namespace engine {
class GameObject;
class Transform;
class Animator;
}  // namespace engine

namespace LevelMap {

class MainControl : public engine::ComponentT<MainControl>, public Common::BaseModelEvent {
public:
    static constexpr std::string_view kTypeName = "MainControl";

    /// The live controller of the main scene, or null.
    static MainControl* Instance();
    /// A new level was passed: the vehicle drives on the next visit of the map.
    inline static bool isWin = false;

    void Awake() override;
    void OnDestroy() override;

    void Init();
    /// Opens the level-start window for the level (clamped to the map's levels).
    void Play(int level);
    void RefreshMap(int mapNum);
    void RefreshVehicle();
    void SetScale(float x);
    void UpdateData(int code) override;
    using Common::BaseModelEvent::UpdateData;

    [[nodiscard]] int CarMapNum() const { return carMapNum; }
    [[nodiscard]] bool IsDriving() const { return driving; }

    /// Pause before the vehicle sets off, and seconds of driving per unit of road.
    static constexpr float kDriveDelay = 0.5f;
    static constexpr float kSecondsPerUnit = 0.6f;
    /// The vehicle stands this far in front of the buttons.
    static constexpr float kCarDepth = -0.3f;
    /// Levels after whose first win the rate-us window opens.
    [[nodiscard]] static bool IsRateLevel(int passLevel);

private:
    engine::GameObject* carObj = nullptr;
    engine::Transform* carPoint = nullptr;
    engine::Animator* car_Anim = nullptr;
    int carMapNum = 1;
    bool driving = false;
    bool listening = false;
    engine::Vector3 lastCarPos;
    engine::Tween drive;
};

}  // namespace LevelMap
