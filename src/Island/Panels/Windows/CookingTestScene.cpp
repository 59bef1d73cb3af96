#include "src/Island/Panels/Windows/CookingTestScene.h"

#include <functional>
#include <string_view>

#include "engine/assets/Template.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "src/Island/Panels/Windows/UICooking.h"
#include "src/Island/World/Data/BackpackMgr.h"
#include "src/Island/World/Objects/CookingObj.h"
#include "src/Island/World/Scene/IslandTestShell.h"
#include "src/VelkResFrame/ResMgr.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {
namespace {

// Opens the window once every object of the scene is awake (the window manager included).
class CookingTestStarter final : public engine::ComponentT<CookingTestStarter> {
public:
    static constexpr std::string_view kTypeName = "CookingTestStarter";
    engine::Handle<CookingObj> station;
    void Start() override {
        BackpackMgr& bp = BackpackMgr::Instance();
        // Tops stacks up, so the scene looks the same however often it is opened.
        const std::pair<int, int64_t> goods[] = {{1, 40}, {2001, 12}, {3001, 6}, {3002, 4}, {2013, 3}};
        for (const auto& [bpType, count] : goods)
            if (bp.GetCount(bpType) < count) bp.Add(bpType, count - bp.GetCount(bpType));
        auto& cooking = VelkResFrame::UIMgr::GetUI<UICooking>();
        cooking.Open(station.Get());
        for (int bpType : {2001, 3001, 3002})
            if (cooking.IsShow())
                cooking.ItemClick(bpType, bp.GetCount(bpType), BackpackMgr::GetIcon(bpType));
    }
};

}  // namespace

void RegisterCookingTestScene() {
    engine::SceneManager::RegisterScene("IslandTest_Cooking", [](engine::Scene&) {
        EnsureTestShell();
        AddSeaCamera();
        // A station of its own, off the map: the scene's job never reaches a placed building.
        auto* station = engine::GameObject::Create("Cooking")->AddComponent<CookingObj>();
        engine::GameObject::Create("CookingTest")->AddComponent<CookingTestStarter>()->station = station;
    });
}

}  // namespace Island
