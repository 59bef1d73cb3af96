#pragma once
// The app library's one registration point (the shell, the card game and the map of levels):
// its component types by name, so templates and scene files can carry them; its windows, with
// the hooks through which the card table opens them; and its scenes. Call once at start-up;
// calling again re-registers the same entries.

namespace App {

/// Component types by type name, for templates and the asset build's content check.
void RegisterAppComponents();
/// The hooks through which the card table (GameControl) opens the in-game bar, the hint, win,
/// fail and shop windows.
void InstallCardTableHooks();
/// Every window of the library with the window manager, the card table's hooks, and the four
/// scenes with the development and test scenes.
void RegisterAppWindowsAndScenes();

}  // namespace App
