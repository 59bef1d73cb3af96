#pragma once
// The game's four scenes. A member's name is the engine scene's name.

#include <string_view>

namespace App {

enum class SceneType : int {
    Load = 0,        // start-up and the loading window
    Main = 1,        // the level map and the main menu
    Game = 2,        // a card level
    IslandMain = 3,  // the island
};

/// The scene name of a member ("Main"); "Load" for a value without a member.
[[nodiscard]] constexpr std::string_view ToString(SceneType type) {
    switch (type) {
        case SceneType::Load:
            return "Load";
        case SceneType::Main:
            return "Main";
        case SceneType::Game:
            return "Game";
        case SceneType::IslandMain:
            return "IslandMain";
    }
    return "Load";
}

}  // namespace App
