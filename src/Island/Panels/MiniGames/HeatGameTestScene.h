#pragma once
// A scene for scripted runs and screenshots of the cooking heat game.

namespace Island {

/// Registers "IslandTest_Heat": the heat-game panel over the island's sea, a new game started
/// whenever one ends.
void RegisterHeatGameTestScene();

}  // namespace Island
