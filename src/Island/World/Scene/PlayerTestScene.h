#pragma once
// A scene for scripted runs of the island as a player plays it.

namespace Island {

/// Registers "IslandTest_Player": the island scene with a fixed seed, the tutorial done, every
/// tool in the backpack, a ripe wheat plot and a hen with an egg waiting near the character, and
/// the test window UIIslandTest showing the backpack counts, coins, level and experience.
void RegisterPlayerTestScene();

}  // namespace Island
