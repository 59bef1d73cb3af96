#pragma once
// The island's one registration point: its component types by name (so templates and scene
// files can carry them), its windows and its scenes. Call once at start-up and in tests that
// load island templates; calling again is harmless.

namespace Island {

/// Component types by type name, for templates and the asset build's content check.
void RegisterIslandComponents();
/// Windows with the window manager, and the island's scenes (test scenes included).
void RegisterIslandWindowsAndScenes();

}  // namespace Island
