#include "src/Island/World/Scene/RobotsTestScene.h"

#include "engine/assets/Template.h"
#include "engine/core/Core.h"
#include "engine/storage/PrefStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/util/Random.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Scene/IslandScene.h"
#include "src/Island/World/Scene/IslandTestShell.h"
#include "src/VelkResFrame/ResMgr.h"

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

void Prepare() {
    engine::Random::InitState(kSeed);
    auto& prefs = IslandPrefs::Instance();
    MapConstructData layout = prefs.MapConstructData().value_or(MapConstructData{});
    // A later run of this scene continues from what the player built. A layout of another
    // scene's run in the same data folder is kept, and the scene's own pieces join it.
    if (HasStoredObj(layout, kWheat, kWheatCell)) return;
    // All at once: the layout marks the set-up done, so a run stopped halfway starts over clean.
    engine::PrefBatch batch;
    prefs.SetPlayerLevel(kLevel);
    prefs.SetCoin(kCoins);
    prefs.SetWood(kWood);
    prefs.SetStone(kStone);
    AddStoredObj(layout, kWheat, kWheatCell);
    if (auto rain = AddStoredObj(layout, kRainCollector, kRainCell))
        prefs.RainCollectorCount(rain->number, true, kRainWater);
    prefs.SetMapConstructData(layout);
    (void)batch.Commit();
}

}  // namespace

void RegisterRobotsTestScene() {
    engine::SceneManager::RegisterScene("IslandTest_Robots", [](engine::Scene&) {
        EnsureTestShell();
        Prepare();
        BuildIslandScene();
        OpenTestWindowOnStart();
    });
}

}  // namespace Island
