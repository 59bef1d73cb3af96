#pragma once
// The level's name as every window shows it (in-game bar, map's play button, start, win and fail
// windows): one text key, so the player never reads one level named three ways.

#include <string>

namespace Game {

/// Text key of the level label; its text holds the number as {0} ("Level {0}", "第{0}关").
inline constexpr const char* kLevelLabelKey = "Level_x";

/// The localised label of `level`.
[[nodiscard]] std::string LevelLabel(int level);

}  // namespace Game
