#pragma once
// A scene for scripted runs of the island's robots as a player sets them up.

namespace Island {

/// Registers "IslandTest_Robots": the island scene with a fixed seed, the tutorial done, coins,
/// wood and stone for a warehouse and the machine workshop, an empty wheat plot for a farm robot
/// and a rain collector holding three units of water, with the test window UIIslandTest. A data
/// folder another island scene used keeps its layout; the plot and the collector join it.
void RegisterRobotsTestScene();

}  // namespace Island
