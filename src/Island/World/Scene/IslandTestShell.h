#pragma once
// What every island test scene (--scene IslandTest_...) needs before its own objects: the window
// manager and the event system, as the app's own scenes get them, and for the window-only
// scenes a camera over the island's sea. A fresh store gets the tutorial stored as played, so
// the scenes meet the whole main bar.

#include <optional>

#include "src/Island/World/Data/IslandRecords.h"

namespace Island {

/// The window manager (from "Prefab/UIMgr") and the event system, each made once; the tutorial
/// stored as played on a fresh store.
void EnsureTestShell();
/// A main camera that clears to the island's sea blue.
void AddSeaCamera();
/// A layout record of construction row `constructKey` at `cell`, with the next serial number.
[[nodiscard]] MapObjData StoredObj(int constructKey, Point cell);
/// Whether `layout` holds a record of row `constructKey` at `cell`: a scene's mark that this data
/// folder has seen its set-up, so a later run continues from what the player did.
[[nodiscard]] bool HasStoredObj(const MapConstructData& layout, int constructKey, Point cell);
/// Adds a record of row `constructKey` at `cell` to `layout` unless its footprint would share a
/// cell with a stored object's (another scene's run in the same data folder); returns the record
/// added.
std::optional<MapObjData> AddStoredObj(MapConstructData& layout, int constructKey, Point cell);
/// Opens the test window with the live counts ("UIIslandTest") once the scene has started.
void OpenTestWindowOnStart();

}  // namespace Island
