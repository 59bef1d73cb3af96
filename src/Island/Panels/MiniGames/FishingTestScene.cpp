/*
 * Registers a test scene whose fishing runs repeat and are reported in the log. The scene builder
 * creates the shell, seeds the random stream and supplies the rod before it builds the island,
 * then adds the watch component. The watch gets no callback from the fishing window: it polls the
 * static UIFishing::openCount each frame and reads the game's state when the number has moved.
 */
#include "src/Island/Panels/MiniGames/FishingTestScene.h"

#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/util/Random.h"
#include "src/Island/Panels/Bars/UIMain_Island.h"
#include "src/Island/Panels/MiniGames/UIFishing.h"
#include "src/Island/Panels/Windows/UIIslandTest.h"
#include "src/Island/World/Data/BackpackMgr.h"
#include "src/Island/World/Data/IslandModel.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Data/TBL_Tool.h"
#include "src/Island/World/Data/ToolType.h"
#include "src/Island/World/Scene/IslandScene.h"
#include "src/Island/World/Scene/IslandTestShell.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {
namespace {

constexpr int kSeed = 28;

// Opens the test window, seeds the game's random stream again the moment the fishing button
// first comes up (so what the fish does repeats however the walk to the shore went), and tells
// the log about every cast, so a script author knows when the fish bites.
class FishingTestWatch final : public engine::ComponentT<FishingTestWatch> {
public:
    static constexpr std::string_view kTypeName = "FishingTestWatch";
    void Start() override {
        VelkResFrame::UIMgr::OpenUI<UIIslandTest>();
        // The count is static and outlives a scene, so the watch starts from its present value.
        // Starting from 0 would report a cast made earlier in the same process.
        casts = UIFishing::openCount;
    }
    void Update() override {
        // This happens once per watch: hiding and showing the button later does not seed again, so
        // later casts draw on along the same stream.
        if (!seeded) {
            const UIMain_Island& bar = VelkResFrame::UIMgr::GetUI<UIMain_Island>();
            const engine::GameObject* bt =
                bar.game() ? bar.Find(bar.game(), "Root/Right/FishingBt", true) : nullptr;
            if (bt && bt->activeInHierarchy()) {
                seeded = true;
                engine::Random::InitState(kSeed);
                engine::Log::Info("IslandTest_Fishing: the fishing button is up; random stream seeded");
            }
        }
        // Two casts between two frames give one log line, for the later one.
        if (UIFishing::openCount == casts) return;
        casts = UIFishing::openCount;
        const UIFishing& window = VelkResFrame::UIMgr::GetUI<UIFishing>();
        const FishingGame& game = window.Game();
        engine::Log::Info("IslandTest_Fishing: fish ", window.FishBpKey(), ", bite ",
                          game.ReadyBiteTime() - game.CurBiteTime(), " s after the cast has settled");
    }
    int casts = 0;
    bool seeded = false;
};

void Prepare() {
    engine::Random::InitState(kSeed);
    const int rod = kToolItemOffset + static_cast<int>(ToolType::FishingRod);
    // A rod is added only when there is none, so entering the scene again does not pile them up.
    // The tool table is refreshed in either case.
    if (BackpackMgr::Instance().GetCount(rod) == 0) IslandModel::Instance().AddBp(rod, 1);
    TBL_Tool::Instance().RefreshIsHaveTool(rod);
}

}  // namespace

void RegisterFishingTestScene() {
    engine::SceneManager::RegisterScene("IslandTest_Fishing", [](engine::Scene&) {
        EnsureTestShell();
        Prepare();
        BuildIslandScene();
        engine::GameObject::Create("FishingTest")->AddComponent<FishingTestWatch>();
    });
}

}  // namespace Island
