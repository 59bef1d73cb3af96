#include "src/Island/Panels/Windows/CraftingTestScene.h"

#include "engine/core/Core.h"
#include "engine/storage/PrefStore.h"
#include "engine/util/Random.h"
#include "src/Island/World/Data/BackpackMgr.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Scene/IslandScene.h"
#include "src/Island/World/Scene/IslandTestShell.h"

namespace Island {
namespace {

constexpr int kSeed = 20270105;
constexpr int kCooking = 1001;
constexpr int kWorkbench = 1003;
constexpr int kTechTree = 1008;
constexpr int kCake = 5005;
constexpr int kCoins = 5000;
constexpr int kLevel = 4;
const Point kCookingCell{2, 2};
const Point kWorkbenchCell{2, -2};
const Point kTechTreeCell{-3, -3};

void Prepare() {
    engine::Random::InitState(kSeed);
    auto& prefs = IslandPrefs::Instance();
    // A later run continues from what the player made; another scene's layout in the same data
    // folder is kept and the three buildings join it.
    MapConstructData layout = prefs.MapConstructData().value_or(MapConstructData{});
    // Any of the three marks a set-up done: another scene's piece may have kept one out.
    if (HasStoredObj(layout, kCooking, kCookingCell) || HasStoredObj(layout, kWorkbench, kWorkbenchCell) ||
        HasStoredObj(layout, kTechTree, kTechTreeCell))
        return;
    // All at once: the layout marks the set-up done, so a run stopped halfway never adds the
    // goods twice.
    engine::PrefBatch batch;
    prefs.SetPlayerLevel(kLevel);
    prefs.SetCoin(kCoins);
    // Wood and stone for the axe and a few cakes; flour, eggs and milk for the cakes.
    BackpackMgr& bp = BackpackMgr::Instance();
    const std::pair<int, int64_t> goods[] = {{1, 40}, {2, 20}, {2001, 6}, {3001, 6}, {3002, 6}};
    for (const auto& [bpType, count] : goods) bp.Add(bpType, count);
    prefs.DishProficiency(kCake, true, 5);
    AddStoredObj(layout, kCooking, kCookingCell);
    AddStoredObj(layout, kWorkbench, kWorkbenchCell);
    AddStoredObj(layout, kTechTree, kTechTreeCell);
    prefs.SetMapConstructData(layout);
    (void)batch.Commit();
}

}  // namespace

void RegisterCraftingTestScene() {
    engine::SceneManager::RegisterScene("IslandTest_Crafting", [](engine::Scene&) {
        EnsureTestShell();
        Prepare();
        BuildIslandScene();
        OpenTestWindowOnStart();
    });
}

}  // namespace Island
