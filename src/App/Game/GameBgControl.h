#pragma once
// The table background of the game scene: on its first frame it puts the template "BG" + the
// selected background key (GamePrefs::CurGameBgKey) from "Prefab/GameBg" under its child
// "UICanvas", behind the table. A missing canvas or template leaves the scene without one (logged).

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Game {

class GameBgControl final : public engine::ComponentT<GameBgControl> {
public:
    static constexpr std::string_view kTypeName = "GameBgControl";
    static constexpr std::string_view kBgPath = "/GameBg";

    void Start() override;

    /// The child "UICanvas" the background hangs under.
    engine::Handle<engine::Transform> parent;
    /// The background made.
    engine::Handle<engine::GameObject> bg;
};

}  // namespace Game
