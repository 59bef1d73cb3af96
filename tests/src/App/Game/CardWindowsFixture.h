#pragma once
// Card-window tests: the shipped templates and tables under the shipped window manager, the
// desktop phone stand-in, an empty preference store, the app face installed, the card windows
// registered, interstitial requests recorded instead of paced, and empty "Main" and "Game"
// scenes to change between.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/RegisterAnimation.h"
#include "engine/core/Core.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/storage/PrefStore.h"
#include "src/App/AdMgr.h"
#include "src/App/AppFaceMgr.h"
#include "src/App/Game/UIPaused.h"
#include "src/App/GameModel.h"
#include "src/App/GamePrefs.h"
#include "src/App/ShellFixture.h"
#include "src/App/ShellRoutes.h"
#include "src/App/WindowFixture.h"
#include "src/Common/UIButton.h"
#include "src/Common/UIText.h"
#include "src/VelkResFrame/UIMgr.h"

namespace card_windows_test {

class CardWindowTest : public app_test::WindowTest {
protected:
    void SetUp() override {
        app_test::WindowTest::SetUp();
        if (IsSkipped()) return;
        // An empty store of its own for each test; the star clips need the animation types.
        engine::PlayerPrefs::Close();
        engine::RegisterAnimationComponents();
        engine::DesktopPlatformSettings s;
        s.autoLogin = false;
        s.reportUserType = false;
        engine::DesktopPlatform::Install(s);
        App::AppFaceMgr::Instance().Init();
        App::ShellRoutes::Get().playInterstitialAd = [this](int type, int) {
            interstitials.push_back(type);
            return true;
        };
        for (const char* name : {"Main", "Game"})
            engine::SceneManager::RegisterScene(name, [](engine::Scene&) {});
        Game::RegisterCardWindows();
        App::InstallCardTableHooks();
        App::GameModel::Instance().RegisterDataUpdate(&events);
    }
    void TearDown() override {
        App::GameModel::Instance().UnRegisterDataUpdate(&events);
        engine::DesktopPlatform::Uninstall();
        engine::PlayerPrefs::Close();
        app_test::WindowTest::TearDown();
    }

    static App::GamePrefs& Prefs() { return App::GamePrefs::Instance(); }
    static App::GameModel& Model() { return App::GameModel::Instance(); }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene()->name(); }

    [[nodiscard]] int Interstitials(App::AdInterstitialType type) const {
        int n = 0;
        for (int t : interstitials) n += t == static_cast<int>(type) ? 1 : 0;
        return n;
    }

    std::vector<int> interstitials;
    shell_test::EventLog events;
};

}  // namespace card_windows_test
