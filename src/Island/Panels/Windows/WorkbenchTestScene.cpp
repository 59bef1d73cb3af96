#include "src/Island/Panels/Windows/WorkbenchTestScene.h"

#include <string_view>

#include "engine/assets/Template.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "src/Island/Panels/Windows/UIWorkbench.h"
#include "src/Island/World/Data/BackpackMgr.h"
#include "src/Island/World/Objects/WorkbenchObj.h"
#include "src/Island/World/Scene/IslandTestShell.h"
#include "src/VelkResFrame/ResMgr.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {
namespace {

// Opens the panel once every object of the scene is awake (the window manager included).
class WorkbenchTestStarter final : public engine::ComponentT<WorkbenchTestStarter> {
public:
    static constexpr std::string_view kTypeName = "WorkbenchTestStarter";
    WorkbenchObj* bench = nullptr;
    void Start() override { VelkResFrame::UIMgr::GetUI<UIWorkbench>().Open(bench); }
};

// Tops a stack up to `count`: the scene looks the same however often it is opened.
void Hold(int bpType, int64_t count) {
    BackpackMgr& bp = BackpackMgr::Instance();
    if (bp.GetCount(bpType) < count) bp.Add(bpType, count - bp.GetCount(bpType));
}

}  // namespace

void RegisterWorkbenchTestScene() {
    engine::SceneManager::RegisterScene("IslandTest_Workbench", [](engine::Scene&) {
        EnsureTestShell();
        AddSeaCamera();
        // Wood and stone for the first tools; too few of the sickle's crop.
        const std::pair<int, int64_t> goods[] = {{1, 40}, {2, 3}, {2001, 2}};
        for (const auto& [bpType, count] : goods) Hold(bpType, count);
        // A bench of its own, off the map: the scene's job never reaches a placed building.
        auto* bench = engine::GameObject::Create("Workbench")->AddComponent<WorkbenchObj>();
        engine::GameObject::Create("WorkbenchTest")->AddComponent<WorkbenchTestStarter>()->bench = bench;
    });
}

}  // namespace Island
