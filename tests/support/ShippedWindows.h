#pragma once
// The start that window tests of every library share: the shipped data folder with the shipped
// window manager loaded in a scene of its own. The caller registers its own library's components
// first and skips when the folder is missing.
//
//   const char* data = test::ShippedWindowData("Resources/UIIsland");
//   if (!data) COVE_NEEDS_SHIPPED_DATA("no shipped data folder (build the asset build first)");
//   Island::RegisterIslandComponents();
//   test::StartShippedWindows(data);

#include <cstdlib>
#include <filesystem>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Core.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "src/Common/RegisterCommon.h"
#include "src/VelkResFrame/RegisterResFrame.h"

namespace test {

/// The shipped data folder (COVE_DATA) when it holds the window manager and `alsoNeeded` (a path
/// inside it, or none); nullptr otherwise.
[[nodiscard]] inline const char* ShippedWindowData(const char* alsoNeeded = nullptr) {
    const char* data = std::getenv("COVE_DATA");
    if (!data) return nullptr;
    const std::filesystem::path root(data);
    if (!std::filesystem::exists(root / "Resources/Prefab/UIMgr.prefab.json")) return nullptr;
    if (alsoNeeded && !std::filesystem::exists(root / alsoNeeded)) return nullptr;
    return data;
}

/// Registers the engine's, the common and the framework's components, points the engine at
/// `data` and loads a scene that holds the shipped window manager (a frame runs it).
inline void StartShippedWindows(const char* data) {
    engine::RegisterRenderComponents();
    engine::RegisterUiComponents();
    Common::RegisterCommonComponents();
    VelkResFrame::RegisterResFrameComponents();
    engine::Application::SetDataPath(data);
    engine::Resources::SetRoot("");
    engine::Screen::Reset();
    engine::SceneManager::RegisterScene("Start", [](engine::Scene&) {
        if (auto tpl = engine::Resources::Load<engine::Template>("Prefab/UIMgr")) tpl->Instantiate();
    });
    engine::SceneManager::LoadScene("Start");
}

/// Undoes what StartShippedWindows pointed the engine at.
inline void StopShippedWindows() {
    engine::Application::ResetForTests();
    engine::Resources::SetRoot("");
    engine::Screen::Reset();
}

}  // namespace test
