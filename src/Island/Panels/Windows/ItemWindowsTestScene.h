#pragma once
// Scenes for scripted runs and screenshots of the item windows.

namespace Island {

/// Registers "IslandTest_Items" (coins and one item of every family paid through the reward
/// popup, whose close opens the backpack) and "IslandTest_HintDetails" (a hint window).
void RegisterItemWindowsTestScene();

}  // namespace Island
