/*
 * Shows the heat game by itself and keeps it going round after round. The scene builder sets up
 * the shell and camera and adds a starter, whose Start instantiates the panel on the window
 * manager's top layer and runs its SliderControl. Each result is logged and answered with a new
 * OnShow.
 */
#include "src/Island/Panels/MiniGames/HeatGameTestScene.h"

#include "engine/assets/Template.h"
#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "src/Island/Panels/MiniGames/SliderControl.h"
#include "src/Island/World/Scene/IslandTestShell.h"
#include "src/VelkResFrame/ResMgr.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {
namespace {

// Builds the panel once every object of the scene is awake (the window manager included).
class HeatGameTestStarter final : public engine::ComponentT<HeatGameTestStarter> {
public:
    static constexpr std::string_view kTypeName = "HeatGameTestStarter";
    void Start() override {
        auto* manager = VelkResFrame::UIMgr::Instance();
        auto piece = VelkResFrame::Mgr::ResMgr::LoadAb<engine::Template>("UIIsland/Cooking", "FireHourPanel");
        if (!manager || !piece) return;
        engine::GameObject* made = piece->Instantiate(manager->GetLayer(VelkResFrame::UILayer::Top));
        auto* slider = made ? made->GetComponent<SliderControl>() : nullptr;
        if (!slider) return;
        // The callback outlives this function, so it keeps a handle and tests it before use
        // instead of holding the raw pointer.
        engine::Handle<SliderControl> handle(slider);
        slider->Init([handle](bool isSuccess) {
            engine::Log::Info("heat game ", isSuccess ? "won" : "lost");
            // This runs inside SliderControl::Tick, which returns straight after the callback and
            // so leaves the new game untouched.
            if (handle) handle->OnShow();
        });
        // Init has to come first: it finds the views and measures the track that OnShow places
        // them on.
        slider->OnShow();
    }
};

}  // namespace

void RegisterHeatGameTestScene() {
    engine::SceneManager::RegisterScene("IslandTest_Heat", [](engine::Scene&) {
        EnsureTestShell();
        AddSeaCamera();
        engine::GameObject::Create("HeatGameTest")->AddComponent<HeatGameTestStarter>();
    });
}

}  // namespace Island
