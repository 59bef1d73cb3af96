#pragma once
// What every island test scene (--scene IslandTest_...) needs before its own objects: the window
// manager and the event system, as the app's own scenes get them, and for the window-only
// scenes a camera over the island's sea.

namespace Island {

/// The window manager (from "Prefab/UIMgr") and the event system, each made once.
void EnsureTestShell();
/// A main camera that clears to the island's sea blue.
void AddSeaCamera();

}  // namespace Island
