#pragma once
// A scene for scripted runs and screenshots of the tutorial's spotlight.

namespace Island {

/// Registers "IslandTest_Spotlight": the island with its main bar, and the spotlight (a mask as
/// the tutorial overlay carries it, on the Guide layer) shrinking onto the bar's backpack button;
/// a tap inside the circle opens the circle up and presses the button (the backpack opens).
void RegisterGuideTestScene();

}  // namespace Island
