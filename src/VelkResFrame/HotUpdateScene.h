#pragma once
// The scene "HotUpdate": a camera and the loading screen of template "Prefab/HotUpdateLoad",
// whose BaseLoad brings the downloadable bundles up to date and, on a tap once done, loads the
// scene "Main". The resource server is PathHelper's setting (COVE_RES_SERVER).
//
// RegisterHotUpdateComponents makes BaseLoad and UIGameMgr known by type name, so templates and
// scene files can carry them; RegisterHotUpdateScene does that and registers the scene. Calling
// either again is harmless.

namespace VelkResFrame {

inline constexpr const char* kHotUpdateSceneName = "HotUpdate";

void RegisterHotUpdateComponents();
void RegisterHotUpdateScene();

}  // namespace VelkResFrame
