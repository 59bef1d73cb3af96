#pragma once
// A scene for scripted runs and screenshots of fishing at the shore.

namespace Island {

/// Registers "IslandTest_Fishing": the island with the tutorial done, a fishing rod as the only
/// thing in the backpack, the character at its start inland (so the bar's fishing button is
/// hidden until it walks to the shore), and the test window UIIslandTest showing the level and
/// the experience. The game's random stream is seeded at the start and again when the fishing
/// button first comes up, so a script's casts repeat run to run; every cast logs its fish and
/// when it bites.
void RegisterFishingTestScene();

}  // namespace Island
