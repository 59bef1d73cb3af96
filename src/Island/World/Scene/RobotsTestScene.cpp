#include "src/Island/World/Scene/RobotsTestScene.h"

#include "engine/assets/Template.h"
#include "engine/core/Core.h"
#include "engine/ui/EventSystem.h"
#include "engine/util/Random.h"
#include "src/Island/Panels/Windows/UIIslandTest.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Scene/IslandScene.h"
#include "src/Island/World/Scene/IslandTestShell.h"
#include "src/VelkResFrame/ResMgr.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {

namespace {

constexpr int kSeed = 20270105;
constexpr int kWheat = 2001;
constexpr int kRainCollector = 1005;
constexpr int kRainWater = 3;
constexpr int kCoins = 5000;
constexpr int kWood = 200;
constexpr int kStone = 200;
constexpr int kLevel = 3;
const Point kWheatCell{-3, 2};
const Point kRainCell{2, 2};

class RobotsTestStarter final : public engine::ComponentT<RobotsTestStarter> {
public:
    static constexpr std::string_view kTypeName = "RobotsTestStarter";
    void Start() override { VelkResFrame::UIMgr::OpenUI<UIIslandTest>(); }
};

void Prepare() {
    engine::Random::InitState(kSeed);
    auto& prefs = IslandPrefs::Instance();
    prefs.SetIsGuide(false);
    // Only on the first run: a later one continues from what the player built.
    if (prefs.MapConstructData()) return;
    prefs.SetPlayerLevel(kLevel);
    prefs.SetCoin(kCoins);
    prefs.SetWood(kWood);
    prefs.SetStone(kStone);
    MapConstructData layout;
    const MapObjData wheat = StoredObj(kWheat, kWheatCell);
    const MapObjData rain = StoredObj(kRainCollector, kRainCell);
    layout.mapObjDatas = {wheat, rain};
    prefs.SetMapConstructData(layout);
    prefs.RainCollectorCount(rain.number, true, kRainWater);
}

}  // namespace

void RegisterRobotsTestScene() {
    engine::SceneManager::RegisterScene("IslandTest_Robots", [](engine::Scene&) {
        EnsureTestShell();
        Prepare();
        BuildIslandScene();
        engine::GameObject::Create("RobotsTest")->AddComponent<RobotsTestStarter>();
    });
}

}  // namespace Island
