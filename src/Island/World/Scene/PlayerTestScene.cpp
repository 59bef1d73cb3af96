#include "src/Island/World/Scene/PlayerTestScene.h"

#include "engine/assets/Template.h"
#include "engine/core/Core.h"
#include "engine/storage/PrefStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/util/Random.h"
#include "src/Common/TimeMgr.h"
#include "src/Common/TimeUtil.h"
#include "src/Island/World/Data/IslandModel.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Data/TBL_Crop.h"
#include "src/Island/World/Data/TBL_Tool.h"
#include "src/Island/World/Data/ToolType.h"
#include "src/Island/World/Scene/IslandScene.h"
#include "src/Island/World/Scene/IslandTestShell.h"
#include "src/VelkResFrame/ResMgr.h"

namespace Island {

namespace {

constexpr int kSeed = 20270105;
constexpr int kWheat = 2001;
constexpr int kHen = 3001;
constexpr int kWheatTime = 60;
// Long enough away that the hen's egg waits on arrival (half of it counts).
constexpr int64_t kAwaySeconds = 240;
const Point kWheatCell{1, -3};
const Point kHenCell{2, -3};

void Prepare() {
    engine::Random::InitState(kSeed);
    auto& prefs = IslandPrefs::Instance();
    // Every tool, as the tutorial leaves them.
    for (int t = static_cast<int>(ToolType::WateringCan); t <= static_cast<int>(ToolType::FishingRod); ++t) {
        const int item = kToolItemOffset + t;
        if (BackpackMgr::Instance().GetCount(item) == 0) IslandModel::Instance().AddBp(item, 1);
        TBL_Tool::Instance().RefreshIsHaveTool(item);
    }
    // A stored wheat plot grown to the end and a hen, met again after a while away.
    // A later run continues from what the player did; another scene's layout in the same data
    // folder is kept and the plot and hen join it.
    MapConstructData layout = prefs.MapConstructData().value_or(MapConstructData{});
    if (!HasStoredObj(layout, kWheat, kWheatCell)) {
        // All at once: the layout marks the set-up done, so a run stopped halfway starts over clean.
        engine::PrefBatch batch;
        if (auto wheat = AddStoredObj(layout, kWheat, kWheatCell))
            TBL_Crop::Instance().SetCurTime(wheat->number, kWheatTime);
        AddStoredObj(layout, kHen, kHenCell);
        prefs.SetMapConstructData(layout);
        const int64_t now = Common::TimeUtil::ToTimeSecond(Common::TimeMgr::Instance().NowTime());
        prefs.SetOfflineTime(now - kAwaySeconds);
        prefs.SetIsOffline(true);
        (void)batch.Commit();
    }
}

}  // namespace

void RegisterPlayerTestScene() {
    engine::SceneManager::RegisterScene("IslandTest_Player", [](engine::Scene&) {
        EnsureTestShell();
        Prepare();
        BuildIslandScene();
        OpenTestWindowOnStart();
    });
}

}  // namespace Island
