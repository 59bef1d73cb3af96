// The developer panel and the picture viewer with the shipped templates: each button's action,
// the Win button outside a level, the developer gate and its key.

#include "src/App/UITest.h"

#include <cstdlib>
#include <functional>
#include <limits>
#include <string>

#include "ShellFixture.h"
#include "WindowFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Texture.h"
#include "src/App/AdMgr.h"
#include "src/App/AppFaceMgr.h"
#include "src/App/GameModel.h"
#include "src/App/GamePrefs.h"
#include "src/App/ShellRoutes.h"
#include "src/App/UIPhotosSize.h"
#include "src/Common/UIButton.h"

namespace {

using App::GamePrefs;
using App::UITest;
using VelkResFrame::UIMgr;

// Replaces the three ad routes with recorders, so a button press can be checked without an ad:
// openAds counts, interstitials lists the types asked for, and rewarded keeps the callback for the
// test to call.
class UITestTest : public app_test::WindowTest {
protected:
    void SetUp() override {
        app_test::WindowTest::SetUp();
        if (IsSkipped()) return;
        App::AppFaceMgr::Instance().Init();
        App::RegisterDevToolsWindows();
        App::GameModel::Instance().RegisterDataUpdate(&events);
        auto& routes = App::ShellRoutes::Get();
        // A copy taken before the routes are changed. The lambdas capture this, so they must not
        // stay in the shared routes after the fixture is gone.
        savedRoutes = routes;
        routes.playOpenAd = [this] {
            ++openAds;
            return true;
        };
        routes.playInterstitialAd = [this](int type, int) {
            interstitials.push_back(type);
            return true;
        };
        routes.playRewardedAd = [this](int type, Common::IAppFace::AdCallback cb) {
            rewardedType = type;
            rewarded = std::move(cb);
            return true;
        };
    }
    void TearDown() override {
        App::GameModel::Instance().UnRegisterDataUpdate(&events);
        // After a skipped SetUp savedRoutes was never filled, and copying it back would wipe the
        // real routes.
        if (!IsSkipped()) App::ShellRoutes::Get() = savedRoutes;
        app_test::WindowTest::TearDown();
    }

    // The panel has to be open by now. A failed ASSERT here only returns to the test, which then
    // carries on with its next line.
    static void Tap(const std::string& path) {
        auto& panel = UIMgr::GetUI<UITest>();
        ASSERT_NE(panel.game(), nullptr);
        auto* t = panel.game()->transform()->Find(path);
        ASSERT_NE(t, nullptr) << path;
        auto* bt = t->gameObject()->GetComponent<Common::UIButton>();
        ASSERT_NE(bt, nullptr) << path;
        bt->onClick.Invoke();
    }

    shell_test::EventLog events;
    App::ShellRoutes savedRoutes;
    int openAds = 0;
    std::vector<int> interstitials;
    int rewardedType = -1;
    Common::IAppFace::AdCallback rewarded;
};

// Each press adds kAddAmount and sends a single GoodsValue. The recorded codes are cleared for
// each button, so the count of one belongs to that press alone.
TEST_F(UITestTest, BalanceButtonsAdd200AndAnnounceIt) {
    struct Case {
        const char* button;
        std::function<int64_t()> balance;
    };
    const Case cases[] = {
        {"Root/Panel/AddCoin", [] { return GamePrefs::Instance().Coin(); }},
        {"Root/Panel/AddDiamond", [] { return GamePrefs::Instance().Diamond(); }},
    };
    UIMgr::OpenUI<UITest>();
    Frames(1);
    for (const auto& c : cases) {
        events.codes.clear();
        const int64_t before = c.balance();
        Tap(c.button);
        EXPECT_EQ(c.balance(), before + UITest::kAddAmount) << c.button;
        EXPECT_EQ(events.Count(App::GameModelEvent::GoodsValue), 1) << c.button;
    }
    // A balance at the top of the range stays there.
    GamePrefs::Instance().SetCoin(std::numeric_limits<int64_t>::max() - 10);
    // Only 10 is left below the largest int64_t value, so a plain addition of 200 would overflow;
    // the balance must stop at the maximum.
    Tap("Root/Panel/AddCoin");
    EXPECT_EQ(GamePrefs::Instance().Coin(), std::numeric_limits<int64_t>::max());
}

TEST_F(UITestTest, AdButtonsAskTheAppFaceForEachKind) {
    engine::LogCapture log;
    UIMgr::OpenUI<UITest>();
    Frames(1);
    Tap("Root/Panel/Open");
    EXPECT_EQ(openAds, 1);
    Tap("Root/Panel/Inter");
    EXPECT_EQ(interstitials, std::vector<int>{static_cast<int>(App::AdInterstitialType::Restart)});
    Tap("Root/Panel/Reward");
    EXPECT_EQ(rewardedType, static_cast<int>(App::AdRewardedType::MoreCard));
    ASSERT_TRUE(rewarded);
    // The button has only started the ad. Its result arrives when the test calls the kept
    // callback, and the panel then logs it.
    rewarded(Common::AdCallBackData(true, true));
    EXPECT_TRUE(log.Contains("play_AdCallBackData(ok: True, isClick: True)"));
}

// Outside a level the press must leave the panel open and usable, which the close button confirms
// at the end.
TEST_F(UITestTest, WinOutsideALevelOnlyLogs) {
    engine::LogCapture log;
    UIMgr::OpenUI<UITest>();
    Frames(1);
    Tap("Root/Panel/Win");
    Frames(2);
    EXPECT_TRUE(log.Contains("nothing to win"));
    EXPECT_TRUE(UIMgr::GetUI<UITest>().IsShow());
    Tap("Root/Panel/CloseBt");
    EXPECT_FALSE(UIMgr::GetUI<UITest>().IsShow());
}

TEST_F(UITestTest, PhotoViewerShowsItsPictureAndCloses) {
    auto sprite =
        engine::Sprite::FromTexture(engine::Texture2D::Create("photo", 8, 8, engine::Color::blue()));
    auto& viewer = UIMgr::GetUI<App::UIPhotosSize>();
    viewer.Open(sprite);
    Frames(1);
    ASSERT_TRUE(viewer.img);
    EXPECT_EQ(viewer.img->sprite(), sprite);
    auto* close = viewer.game()->transform()->Find("Root/CloseBt");
    ASSERT_NE(close, nullptr);
    close->gameObject()->GetComponent<Common::UIButton>()->onClick.Invoke();
    EXPECT_FALSE(viewer.IsShow());
}

#if !defined(COVE_DEV_AUTOMATION)
// Of the values tried, only 1 turns the tools on; unset, empty, 0 and yes leave them off. The test
// isn't built where COVE_DEV_AUTOMATION is defined as a macro.
TEST_F(UITestTest, PanelKeyExistsOnlyWithTheDeveloperOption) {
    struct Case {
        const char* value;
        bool enabled;
    };
    const Case cases[] = {{nullptr, false}, {"0", false}, {"", false}, {"yes", false}, {"1", true}};
    for (const auto& c : cases) {
        if (c.value)
            setenv("COVE_DEV_AUTOMATION", c.value, 1);
        else
            unsetenv("COVE_DEV_AUTOMATION");
        EXPECT_EQ(App::DevToolsEnabled(), c.enabled) << (c.value ? c.value : "unset");
    }
    unsetenv("COVE_DEV_AUTOMATION");
    // InstallDevToolsKey checks the option when it is called. The variable is removed again before
    // the key is pressed, so an installed key keeps working without it.
    EXPECT_FALSE(App::InstallDevToolsKey());
    setenv("COVE_DEV_AUTOMATION", "1", 1);
    EXPECT_TRUE(App::InstallDevToolsKey());
    unsetenv("COVE_DEV_AUTOMATION");

    auto press = [] {
        // Key down and key up each get a frame of their own, so the second press counts as a new
        // one and closes the panel that the first had opened.
        engine::InputSystem::InjectKeyDown(engine::KeyCode::F9);
        Frames(1);
        engine::InputSystem::InjectKeyUp(engine::KeyCode::F9);
        Frames(1);
    };
    press();
    EXPECT_TRUE(UIMgr::GetUI<UITest>().IsShow());
    press();
    EXPECT_FALSE(UIMgr::GetUI<UITest>().IsShow());
}
#endif

}  // namespace
