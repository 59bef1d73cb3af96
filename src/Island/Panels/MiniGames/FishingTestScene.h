#pragma once
// A scene for scripted runs and screenshots of the fishing game.

namespace Island {

/// Registers "IslandTest_Fishing": the island with its character, who casts at once with the
/// rod (the game's random stream seeded, so a script knows when the fish bites: 5 s after the
/// cast has settled).
void RegisterFishingTestScene();

}  // namespace Island
