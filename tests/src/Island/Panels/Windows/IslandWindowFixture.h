#pragma once
// Window tests of the island panels: the shipped data folder (window manager, templates,
// atlases) with the shipped window manager in a scene of its own, and an app face whose
// rewarded ads wait until the test pays or refuses them. Skipped when the asset build hasn't run.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Core.h"
#include "engine/render/RenderComponents.h"
#include "engine/storage/PrefStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "src/Common/RegisterCommon.h"
#include "src/Common/UIButton.h"
#include "src/Island/RegisterIsland.h"
#include "src/Island/World/IAppFace.h"
#include "src/VelkResFrame/RegisterResFrame.h"
#include "src/VelkResFrame/UIMgr.h"
#include "support/EngineFixture.h"
#include "support/ShippedData.h"
#include "support/ShippedWindows.h"
#include "support/WindowProbes.h"

namespace island_test {

/// The island's app face with rewarded ads held back and toasts recorded.
class HeldAdFace final : public Island::IAppFace {
public:
    void PlayClickAuio(int) override {}
    void Vibrate(int) override {}
    std::shared_ptr<void> LoadAbByKind(std::type_index kind, std::string_view resPath,
                                       std::string_view abName) override {
        return Island::AppFace::Self().LoadAbByKind(kind, resPath, abName);
    }
    bool PlayInterstitialAd(int) override { return true; }
    bool PlayRewardedAd(int adType, AdCallback callback) override {
        adTypes.push_back(adType);
        pending.push_back(std::move(callback));
        return true;
    }
    void Notice(const std::string& str) override { notices.push_back(str); }
    void NoticeMsg(const std::string& str) override { notices.push_back(str); }
    void Exit() override {}
    void IslandRateUs() override {}

    /// Answers the oldest waiting ad.
    void Answer(bool ok) {
        ASSERT_FALSE(pending.empty());
        auto callback = std::move(pending.front());
        pending.erase(pending.begin());
        if (callback) callback(Common::AdCallBackData(ok, false));
    }

    std::vector<int> adTypes;
    std::vector<AdCallback> pending;
    std::vector<std::string> notices;
};

class IslandWindowTest : public test::EngineTest, protected test::WindowProbes {
protected:
    void SetUp() override {
        engine::PlayerPrefs::Close();  // a fresh in-memory store: no island progress
        test::EngineTest::SetUp();
        const char* data = test::ShippedWindowData("Resources/UIIsland");
        if (!data) COVE_NEEDS_SHIPPED_DATA("no shipped data folder (build the asset build first)");
        Island::RegisterIslandComponents();
        test::StartShippedWindows(data);
        Frames(1);
        ASSERT_NE(VelkResFrame::UIMgr::Instance(), nullptr);
        Island::AppFace::Self().AssembleAppFace(&face);
    }
    void TearDown() override {
        Island::AppFace::Self().AssembleAppFace(nullptr);
        test::EngineTest::TearDown();
        test::StopShippedWindows();
        engine::PlayerPrefs::Close();
    }

    static void Seconds(double s) { engine::Engine::Instance().RunSeconds(s); }

    using WindowProbes::Child;
    using WindowProbes::Tap;
    static std::string Text(engine::GameObject* go, const std::string& path = {}) {
        engine::Transform* t = go ? (path.empty() ? go->transform() : go->transform()->Find(path)) : nullptr;
        auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<no text " + path + ">";
    }
    static std::string Text(const VelkResFrame::IUI& window, const std::string& path) {
        return Text(window.game(), path);
    }
    static bool Shown(const VelkResFrame::IUI& window, const std::string& path) {
        auto* go = Child(window, path);
        return go && go->activeInHierarchy();
    }
    /// The active children of `parent` whose name starts with `prefix`.
    static std::vector<engine::GameObject*> Active(engine::Transform* parent, const std::string& prefix) {
        std::vector<engine::GameObject*> out;
        if (!parent) return out;
        for (int i = 0; i < parent->childCount(); ++i) {
            engine::GameObject* go = parent->GetChild(i)->gameObject();
            if (go->name().rfind(prefix, 0) == 0 && go->activeSelf() && !go->IsDestroying())
                out.push_back(go);
        }
        return out;
    }

    HeldAdFace face;
};

}  // namespace island_test
