#include "src/Island/World/Scene/RobotsTestScene.h"

#include <algorithm>

#include "engine/assets/Template.h"
#include "engine/core/Core.h"
#include "engine/ui/EventSystem.h"
#include "engine/util/Random.h"
#include "src/Island/Panels/Windows/UIIslandTest.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Data/TBL_Construct.h"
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

bool Covers(const MapObjData& record, Point cell) {
    auto row = TBL_Construct::Instance().GetData(record.constructKey);
    const int w = row ? row->width : 1, h = row ? row->height : 1;
    const Point c = record.tileCellPoint;
    return cell.x >= c.x && cell.x < c.x + w && cell.y >= c.y && cell.y < c.y + h;
}

bool Taken(const MapConstructData& layout, Point cell) {
    return std::any_of(layout.mapObjDatas.begin(), layout.mapObjDatas.end(),
                       [cell](const MapObjData& r) { return Covers(r, cell); });
}

void Prepare() {
    engine::Random::InitState(kSeed);
    auto& prefs = IslandPrefs::Instance();
    prefs.SetIsGuide(false);
    MapConstructData layout = prefs.MapConstructData().value_or(MapConstructData{});
    // A later run of this scene continues from what the player built. A layout of another
    // scene's run in the same data folder is kept, and the scene's own pieces join it.
    const bool ours = std::any_of(
        layout.mapObjDatas.begin(), layout.mapObjDatas.end(),
        [](const MapObjData& r) { return r.constructKey == kWheat && r.tileCellPoint == kWheatCell; });
    if (ours) return;
    prefs.SetPlayerLevel(kLevel);
    prefs.SetCoin(kCoins);
    prefs.SetWood(kWood);
    prefs.SetStone(kStone);
    if (!Taken(layout, kWheatCell)) layout.mapObjDatas.push_back(StoredObj(kWheat, kWheatCell));
    if (!Taken(layout, kRainCell)) {
        const MapObjData rain = StoredObj(kRainCollector, kRainCell);
        layout.mapObjDatas.push_back(rain);
        prefs.RainCollectorCount(rain.number, true, kRainWater);
    }
    prefs.SetMapConstructData(layout);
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
