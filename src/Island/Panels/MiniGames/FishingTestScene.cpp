#include "src/Island/Panels/MiniGames/FishingTestScene.h"

#include <functional>

#include "engine/assets/Template.h"
#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/util/Random.h"
#include "src/Island/Panels/MiniGames/UIFishing.h"
#include "src/Island/World/Actors/Player.h"
#include "src/Island/World/Scene/IslandScene.h"
#include "src/Island/World/Scene/IslandTestShell.h"
#include "src/VelkResFrame/ResMgr.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {
namespace {

constexpr int kSeed = 28;

// Casts once every object of the scene has started (the character included).
class FishingTestStarter final : public engine::ComponentT<FishingTestStarter> {
public:
    static constexpr std::string_view kTypeName = "FishingTestStarter";
    void Update() override {
        if (done) return;
        done = true;
        Player* player = Player::Current();
        if (!player) {
            engine::Log::Error("IslandTest_Fishing: no character on the island");
            return;
        }
        engine::Random::InitState(kSeed);
        player->Fishing();
        const FishingGame& game = VelkResFrame::UIMgr::GetUI<UIFishing>().Game();
        engine::Log::Info("IslandTest_Fishing: fish ", VelkResFrame::UIMgr::GetUI<UIFishing>().FishBpKey(),
                          ", bite after ", game.ReadyBiteTime() - game.CurBiteTime(), " s");
    }
    bool done = false;
};

}  // namespace

void RegisterFishingTestScene() {
    engine::SceneManager::RegisterScene("IslandTest_Fishing", [](engine::Scene&) {
        EnsureTestShell();
        BuildIslandScene();
        engine::GameObject::Create("FishingTest")->AddComponent<FishingTestStarter>();
    });
}

}  // namespace Island
