#include "src/Island/Panels/Windows/ItemWindowsTestScene.h"

#include <functional>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "src/Island/Panels/Windows/ItemGoods.h"
#include "src/Island/Panels/Windows/UIBackpack.h"
#include "src/Island/Panels/Windows/UIHintDetails.h"
#include "src/Island/Panels/Windows/UIReward_Island.h"
#include "src/Island/World/Scene/IslandTestShell.h"
#include "src/Island/World/Scene/ResIslandMgr.h"
#include "src/VelkResFrame/ResMgr.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {
namespace {

// Opens the scene's window once every object of the scene is awake (the window manager included).
class ItemWindowsTestStarter final : public engine::ComponentT<ItemWindowsTestStarter> {
public:
    static constexpr std::string_view kTypeName = "ItemWindowsTestStarter";
    std::function<void()> open;
    void Start() override {
        if (open) open();
    }
};

// The window manager, the event system and a camera over the island's sea.
void BuildScene() {
    EnsureTestShell();
    AddSeaCamera();
}

}  // namespace

void RegisterItemWindowsTestScene() {
    engine::SceneManager::RegisterScene("IslandTest_Items", [](engine::Scene&) {
        BuildScene();
        engine::GameObject::Create("ItemWindowsTest")->AddComponent<ItemWindowsTestStarter>()->open = [] {
            auto coin = ResIslandMgr::LoadSpriteWithAtlas(ResIslandMgr::kAtlasFolder,
                                                          ResIslandMgr::kIconAtlas, "Coin");
            std::vector<UIRewardData> rows{{OtherItemType::Coin, coin, 500}};
            // Wood, water, a tool, then a crop, an animal product, meat, fish, a dish and a recipe.
            const std::pair<int, int> items[] = {{1, 3},    {1001, 2}, {1104, 1}, {2001, 5}, {3001, 4},
                                                 {3101, 2}, {4001, 3}, {5001, 1}, {6001, 1}};
            for (const auto& [bpType, count] : items)
                rows.emplace_back(bpType, ItemGoods::Icon(bpType), count);
            VelkResFrame::UIMgr::GetUI<UIReward_Island>().Open(
                rows, [] { VelkResFrame::UIMgr::GetUI<UIBackpack>().Open(); });
        };
    });
    engine::SceneManager::RegisterScene("IslandTest_HintDetails", [](engine::Scene&) {
        BuildScene();
        engine::GameObject::Create("ItemWindowsTest")->AddComponent<ItemWindowsTestStarter>()->open = [] {
            VelkResFrame::UIMgr::GetUI<UIHintDetails>().Open(
                "伐木机器人", "自动砍伐附近成熟的树木，把木材送进最近的仓库。需要一座机器工坊才能制造。");
        };
    });
}

}  // namespace Island
