#pragma once
// Makes the card game's effect objects from the templates of "Prefab/Fx":
//
//   Show_CardTornado, Show_CardClear_3   a root object at (0, 0, -5), destroyed after 3 s
//   Get_CardVine, Get_CardLock, Get_CardKey   the overlay of a vine, lock or key card (the card
//                                             places it)
//
// A missing template gives nullptr (logged by the loader); callers carry on without the look.
// The 3 s limit runs on the shared host and only destroys an object that still exists. Main
// thread only.

#include <string_view>

#include "engine/routine/Routine.h"
#include "src/VelkResFrame/BaseControl.h"

namespace engine {
class GameObject;
}

namespace Game {

class FxControl final : public VelkResFrame::GameCore::BaseControl<FxControl> {
public:
    static constexpr std::string_view kFxPath = "/Fx";
    static constexpr float kLife = 3.0f;

    engine::GameObject* Show_CardTornado();
    engine::GameObject* Show_CardClear_3();
    engine::GameObject* Get_CardVine();
    engine::GameObject* Get_CardLock();
    engine::GameObject* Get_CardKey();

    /// Destroys `game` after `time` seconds unless it is gone by then.
    void DieIe(engine::GameObject* game, float time);

private:
    friend class VelkResFrame::GameCore::BaseControl<FxControl>;
    FxControl() = default;
    engine::GameObject* ShowAtCentre(std::string_view name);
};

}  // namespace Game
