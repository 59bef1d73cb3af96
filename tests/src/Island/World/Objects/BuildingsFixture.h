#pragma once
// Tests of the island's buildings on the shipped content: the island scene entered, toasts
// recorded, and buildings placed through construction as the construction menu places them.

#include <string>
#include <vector>

#include "engine/animation/RegisterAnimation.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "src/Common/RegisterCommon.h"
#include "src/Island/World/Data/BackpackMgr.h"
#include "src/Island/World/IAppFace.h"
#include "src/Island/World/Scene/IslandWorldFixture.h"
#include "src/VelkResFrame/RegisterResFrame.h"
#include "src/VelkResFrame/UIMgr.h"

namespace island_buildings_test {

/// The island's app face recording its toasts.
class NoticeFace final : public Island::IAppFace {
public:
    void PlayClickAuio(int) override {}
    void Vibrate(int) override {}
    std::shared_ptr<void> LoadAbByKind(std::type_index kind, std::string_view resPath,
                                       std::string_view abName) override {
        return Island::AppFace::Self().LoadAbByKind(kind, resPath, abName);
    }
    bool PlayInterstitialAd(int) override { return true; }
    bool PlayRewardedAd(int, AdCallback callback) override {
        if (callback) callback(Common::AdCallBackData(true, false));
        return true;
    }
    void Notice(const std::string& str) override { notices.push_back(str); }
    void NoticeMsg(const std::string& str) override { notices.push_back(str); }
    void Exit() override {}
    void IslandRateUs() override {}

    std::vector<std::string> notices;
};

class BuildingsTest : public island_world_test::IslandWorldTest {
protected:
    void SetUp() override {
        IslandWorldTest::SetUp();
        engine::RegisterAnimationComponents();
        Island::AppFace::Self().AssembleAppFace(&face);
        Enter();
    }
    void TearDown() override {
        Island::AppFace::Self().AssembleAppFace(nullptr);
        IslandWorldTest::TearDown();
    }

    /// Builds construction row `key` with its footprint corner at axis cell (ax, ay).
    template <class T>
    static T* Place(int key, int ax, int ay) {
        auto* obj = Construct().CreateNewObj({ax, ay, 0}, Row(key));
        return dynamic_cast<T*>(obj);
    }
    /// The island scene alone has no window manager: tests of a building's window add one.
    static void AddWindowManager() {
        engine::RegisterRenderComponents();
        engine::RegisterUiComponents();
        Common::RegisterCommonComponents();
        VelkResFrame::RegisterResFrameComponents();
        if (!VelkResFrame::UIMgr::Instance())
            if (auto tpl = engine::Resources::Load<engine::Template>("Prefab/UIMgr")) tpl->Instantiate();
    }
    /// Leaves the backpack no free stack.
    static void FillBackpackStacks() {
        Prefs().SetBackpackCapacity(Island::BackpackMgr::Instance().StackCount());
    }

    NoticeFace face;
};

}  // namespace island_buildings_test
