#include "src/Island/Panels/Windows/MarketWindowsTestScene.h"

#include <functional>
#include <string_view>

#include "engine/assets/Template.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "src/Island/Panels/Bars/UITop.h"
#include "src/Island/Panels/Windows/UIMarketplace.h"
#include "src/Island/Panels/Windows/UITechTree.h"
#include "src/Island/World/Data/BackpackMgr.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Scene/IslandTestShell.h"
#include "src/VelkResFrame/ResMgr.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {
namespace {

// Opens the scene's window once every object of the scene is awake (the window manager included).
class MarketWindowsTestStarter final : public engine::ComponentT<MarketWindowsTestStarter> {
public:
    static constexpr std::string_view kTypeName = "MarketWindowsTestStarter";
    std::function<void()> open;
    void Start() override {
        if (open) open();
    }
};

// The window manager, the event system and a camera over the island's sea.
void BuildScene(std::function<void()> open) {
    EnsureTestShell();
    AddSeaCamera();
    engine::GameObject::Create("MarketWindowsTest")->AddComponent<MarketWindowsTestStarter>()->open =
        std::move(open);
}

// Tops a stack up to `count`: the scene looks the same however often it is opened.
void Hold(int bpType, int64_t count) {
    BackpackMgr& bp = BackpackMgr::Instance();
    if (bp.GetCount(bpType) < count) bp.Add(bpType, count - bp.GetCount(bpType));
}

}  // namespace

void RegisterMarketWindowsTestScenes() {
    engine::SceneManager::RegisterScene("IslandTest_Marketplace", [](engine::Scene&) {
        BuildScene([] {
            // Wood, stone, a crop, eggs, a fish, a dish and a tool.
            const std::pair<int, int64_t> goods[] = {{1, 120},  {2, 45},   {2001, 12}, {3001, 6},
                                                     {4001, 3}, {5001, 2}, {1101, 1}};
            for (const auto& [bpType, count] : goods) Hold(bpType, count);
            if (IslandPrefs::Instance().Coin() < 1000) IslandPrefs::Instance().SetCoin(1000);
            VelkResFrame::UIMgr::OpenUI<UITop>();
            auto& market = VelkResFrame::UIMgr::GetUI<UIMarketplace>();
            market.Open();
            market.ItemClick(1, BackpackMgr::Instance().GetCount(1), BackpackMgr::GetIcon(1));
        });
    });
    engine::SceneManager::RegisterScene("IslandTest_TechTree", [](engine::Scene&) {
        BuildScene([] {
            IslandPrefs& prefs = IslandPrefs::Instance();
            if (prefs.PlayerLevel() < 3) prefs.SetPlayerLevel(3);
            if (prefs.Coin() < 5000) prefs.SetCoin(5000);
            // One line fresh, one raised, one at the player's level (locked).
            if (prefs.UITechTreeItemLevel(2) < 1) prefs.UITechTreeItemLevel(2, true, 1);
            if (prefs.UITechTreeItemLevel(3) < 3) prefs.UITechTreeItemLevel(3, true, 3);
            VelkResFrame::UIMgr::OpenUI<UITop>();
            VelkResFrame::UIMgr::GetUI<UITechTree>().Open();
        });
    });
}

}  // namespace Island
