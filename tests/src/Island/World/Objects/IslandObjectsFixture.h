#pragma once
// Tests of the island's own objects and the player on the shipped content: the island scene as
// the game builds it (with its character), a clock set to a fixed day, toasts recorded, and
// helpers to place crops and animals, grant tools, fill the backpack and come back after a
// time away.

#include <string>
#include <vector>

#include "engine/animation/RegisterAnimation.h"
#include "engine/assets/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "src/Common/TimeMgr.h"
#include "src/Common/TimeUtil.h"
#include "src/Island/World/Actors/Player.h"
#include "src/Island/World/Actors/PlayerTrigger.h"
#include "src/Island/World/Data/BackpackMgr.h"
#include "src/Island/World/Data/IslandModel.h"
#include "src/Island/World/Data/TBL_Tool.h"
#include "src/Island/World/Grid/UtilsIsland.h"
#include "src/Island/World/IAppFace.h"
#include "src/Island/World/Scene/IslandWorldFixture.h"

namespace island_objects_test {

/// Records the toasts; everything else as the default face.
class ToastFace final : public Island::IAppFace {
public:
    void PlayClickAuio(int) override {}
    void Vibrate(int) override {}
    std::shared_ptr<void> LoadAbByKind(std::type_index kind, std::string_view resPath,
                                       std::string_view abName) override {
        return Island::AppFace::Self().LoadAbByKind(kind, resPath, abName);
    }
    bool PlayInterstitialAd(int) override { return true; }
    bool PlayRewardedAd(int, AdCallback) override { return false; }
    void Notice(const std::string& str) override { notices.push_back(str); }
    void NoticeMsg(const std::string& str) override { notices.push_back(str); }
    void Exit() override {}
    void IslandRateUs() override {}
    [[nodiscard]] int Count(const std::string& text) const {
        int n = 0;
        for (const auto& s : notices) n += s == text ? 1 : 0;
        return n;
    }
    std::vector<std::string> notices;
};

class IslandObjectsTest : public island_world_test::IslandWorldTest {
protected:
    void SetUp() override {
        IslandWorldTest::SetUp();
        engine::RegisterAnimationComponents();
        Common::TimeMgr::Instance().SyncTime(Common::TimeUtil::Make(2027, 1, 5, 12), false);
        engine::SceneManager::RegisterScene("IslandMain", [](engine::Scene&) { Island::BuildIslandScene(); });
        engine::SceneManager::RegisterScene("Main", [](engine::Scene&) {});
        Island::AppFace::Self().AssembleAppFace(&face);
    }
    void TearDown() override {
        Island::AppFace::Self().AssembleAppFace(nullptr);
        IslandWorldTest::TearDown();
    }
    static void Load(const char* scene) {
        ASSERT_TRUE(engine::SceneManager::LoadScene(scene));
        Frames(2);
    }
    /// Leaves the island, stays away `seconds` and comes back.
    static void AwayFor(int64_t seconds) {
        Load("Main");
        const int64_t now = Common::TimeUtil::ToTimeSecond(Common::TimeMgr::Instance().NowTime());
        Prefs().SetOfflineTime(now - seconds);
        Prefs().SetIsOffline(true);
        Load("IslandMain");
    }
    static void Seconds(double s) { engine::Engine::Instance().RunSeconds(s); }

    /// The object made from construction row `key` on axis cell (x, y).
    template <class T>
    static T* Place(int key, int x, int y) {
        Island::BaseMapObj* obj = Construct().CreateNewObj({x, y, 0}, Row(key));
        return obj ? obj->gameObject()->GetComponent<T>() : nullptr;
    }
    /// Every object of type T in the scene.
    template <class T>
    static std::vector<T*> All() {
        return engine::FindObjectsOfType<T>();
    }
    static void Grant(Island::ToolType tool) {
        const int item = Island::kToolItemOffset + static_cast<int>(tool);
        Island::IslandModel::Instance().AddBp(item, 1);
        Island::TBL_Tool::Instance().RefreshIsHaveTool(item);
    }
    static void GrantAllTools() {
        for (int t = 1; t <= 6; ++t) Grant(static_cast<Island::ToolType>(t));
    }
    /// Fills every free stack with one dish each.
    static void FillBackpack() {
        auto& bp = Island::BackpackMgr::Instance();
        for (int dish = 5001; dish <= 5051 && bp.HasFreeStack(); ++dish)
            Island::IslandModel::Instance().AddBp(dish, 1);
        for (int fish = 4001; fish <= 4055 && bp.HasFreeStack(); ++fish)
            Island::IslandModel::Instance().AddBp(fish, 1);
    }
    static Island::Player& Player() { return Island::Player::Instance(); }
    static Island::PlayerTrigger& Trigger() { return *Island::Player::Instance().Trigger(); }
    /// Puts the character on a world point (its body and transform).
    static void PutPlayer(engine::Vector3 p) {
        Island::Player& player = Player();
        player.transform()->SetPosition({p.x, p.y, 0.0f});
        if (auto* rb = player.GetComponent<engine::Rigidbody2D>()) rb->SetPosition({p.x, p.y});
    }
    /// A cell of the start block away from every tree and stone.
    static engine::Vector3 FarFromNodes() { return {40.0f, 40.0f, 0.0f}; }

    ToastFace face;
};

}  // namespace island_objects_test
