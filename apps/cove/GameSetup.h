#pragma once
// What the program knows of the game: which component types exist, which scenes, and where
// play starts.

#include <string>

namespace cove {

/// Registers every engine and game component type by name (for templates and scene files).
void RegisterComponents();
/// Registers the game's scenes.
void RegisterScenes();
/// The scene a normal start opens.
std::string FirstScene();
/// Starting in another scene skips start-up: what start-up would have installed (the app face,
/// which the game's texts and sounds go through) is installed here instead.
void PrepareDirectStart();

}  // namespace cove
