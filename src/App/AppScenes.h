#pragma once
// The game's four scenes ("Load", "Main", "Game", "IslandMain"), registered with the engine's
// scene manager. Each scene makes sure the objects that outlive scenes exist — the window
// manager (template "Prefab/UIMgr"), the platform receiver and one UI event system, all kept
// across loads — so a run started in any scene (the program's --scene) has them, and adds a
// camera of its own. What else each scene holds is added by the parts that fill it.
//
// Registered with the library's windows by RegisterAppWindowsAndScenes (RegisterApp.h), after
// the components. Calling it again re-registers the same builders.

namespace App {

void RegisterAppScenes();

/// Creates the kept objects that are missing (see above); used by every scene builder.
void EnsureShellObjects();

}  // namespace App
