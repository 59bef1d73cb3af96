// Adverts: interstitial pacing (level gate, the two gaps, the strict test, the remote pacing text
// from a local server, fetched at start-up and followed by interstitial requests), rewarded ads
// paid once, the placement texts of numbered requests (the island's "0"), and the waiting
// window's refusal that toasts "Notice_1" without moving the pending placement.

#include "src/App/AdMgr.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "ShellFixture.h"
#include "WindowFixture.h"
#include "engine/web/Web.h"
#include "src/App/AppFaceMgr.h"
#include "src/App/GamePrefs.h"
#include "src/App/GameToPlatform.h"
#include "src/App/StartUp.h"
#include "src/App/TBL_Server.h"
#include "src/VelkResFrame/UINotice.h"
#include "support/LocalHttpServer.h"

namespace {

using App::AB_Interstitial;
using App::AdInterstitialType;
using App::AdMgr;
using App::AdRewardedType;
using App::GamePrefs;

class AdMgrTest : public shell_test::ShellTest {
protected:
    void SetUp() override {
        shell_test::ShellTest::SetUp();
        // No pacing row: the pacer keeps its built-in gaps.
        App::TBL_Server::Instance().RestartLoadData(R"([{"Key": 1, "Url": ""}])");
        now_ = std::make_shared<Common::DateTime>(Common::TimeUtil::Make(2024, 5, 1, 12));
        // The clock gets its own share of the time value, so it stays valid even if it is read
        // after the fixture is gone; capturing this would leave it dangling. Advance changes the
        // same value and is seen at once.
        auto now = now_;
        Common::TimeUtil::SetDeviceClock([now] { return *now; });
    }
    /// Starts the stand-in's SDK and waits until its ads have loaded.
    static void GameToPlatformReady() {
        App::GameToPlatform::Instance().InitPlatformSDK();
        engine::Engine::Instance().RunSeconds(1.5);
    }
    void Advance(long seconds) { *now_ += std::chrono::seconds(seconds); }
    static size_t Interstitials() { return engine::DesktopPlatform::CallCount("PlayInterstitialAd"); }

    std::shared_ptr<Common::DateTime> now_;
};

TEST_F(AdMgrTest, PacingTextReadsTwoGapsWithFloorsAndDefaults) {
    struct Case {
        const char* text;
        long gap;
        long health;
    };
    const Case cases[] = {
        {"30", 30, 300},       {"5,600", 100, 600}, {"abc,7", 100, 500}, {"120,,900", 120, 900},
        {" 45 , 60 ", 45, 60}, {"10,x", 10, 500},   {"9,10", 100, 10},   {",", 200, 300},
    };
    for (const auto& c : cases) {
        auto& pacer = AB_Interstitial::Instance();
        pacer.gapTime = 200;
        pacer.gapHealthTime = 300;
        pacer.ApplyPacingText(c.text);
        EXPECT_EQ(pacer.gapTime, c.gap) << c.text;
        EXPECT_EQ(pacer.gapHealthTime, c.health) << c.text;
    }
}

TEST_F(AdMgrTest, EarlyLevelsShowNothingAndLaterOnesArePaced) {
    // A rated player has the short gap of 100 s, whatever the level passed.
    GamePrefs::Instance().SetUIRateIsOk(true);
    GameToPlatformReady();
    (void)AB_Interstitial::Instance();
    // Level 3 is below the gate: the call reports true although no ad is requested, so the return
    // value alone does not mean that one was shown.
    EXPECT_TRUE(AdMgr::Instance().PlayInterstitialAd(AdInterstitialType::Win, 3));
    EXPECT_EQ(Interstitials(), 0u);
    // 50 s head start: a rated player waits gapTime - 50 more, and exactly gapTime is refused.
    Advance(49);
    EXPECT_FALSE(AdMgr::Instance().PlayInterstitialAd(AdInterstitialType::Win, 4));
    Advance(1);
    EXPECT_FALSE(AdMgr::Instance().PlayInterstitialAd(AdInterstitialType::Win, 4));
    EXPECT_EQ(Interstitials(), 0u);
    // The steps of 49, 1 and 1 s on top of the 50 s head start give 99, 100 and 101 s; only the
    // last exceeds the gap of 100.
    Advance(1);
    AdMgr::Instance().PlayInterstitialAd(AdInterstitialType::Lose, 4);
    ASSERT_EQ(CallArgs("PlayInterstitialAd").size(), 1u);
    EXPECT_EQ(CallArgs("PlayInterstitialAd")[0], "Lose");
}

TEST_F(AdMgrTest, UnratedBeginnersWaitTheLongerGap) {
    struct Case {
        bool rated;
        int passLevel;
        long gap;
    };
    // The long gap needs both conditions, unrated and fewer than 20 levels passed: 19 waits 500 s,
    // 20 only 100 s, and a rating gives the short gap even at level 0.
    const Case cases[] = {{false, 19, 500}, {false, 20, 100}, {true, 0, 100}};
    for (const auto& c : cases) {
        GamePrefs::Instance().SetUIRateIsOk(c.rated);
        GamePrefs::Instance().SetPassLevel(c.passLevel);
        auto& pacer = AB_Interstitial::Instance();
        // Restarts the count in each round, so a case does not inherit the time that passed in the
        // one before.
        pacer.lastPlayTime = AB_Interstitial::NowSeconds();
        Advance(c.gap);
        EXPECT_FALSE(pacer.PD_IsInterstitialAd()) << c.passLevel << " rated " << c.rated;
        Advance(1);
        EXPECT_TRUE(pacer.PD_IsInterstitialAd()) << c.passLevel << " rated " << c.rated;
    }
}

TEST_F(AdMgrTest, ReadyRewardedAdIsSentAndPaidOnce) {
    GameToPlatformReady();
    int paid = 0;
    bool clicked = false;
    AdMgr::Instance().PlayRewardedAd(AdRewardedType::Win, [&](Common::AdCallBackData d) {
        ++paid;
        clicked = d.isClick;
        EXPECT_TRUE(d.ok);
    });
    ASSERT_EQ(CallArgs("PlayRewardedAd").size(), 1u);
    EXPECT_EQ(CallArgs("PlayRewardedAd")[0], "Win");
    AdMgr::Instance().RewardAdSuccess(true);
    // A repeated success report for the same ad must not pay again.
    AdMgr::Instance().RewardAdSuccess(true);
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(clicked);
}

TEST_F(AdMgrTest, NumberedRequestsOfTheAppFaceSendTheirPlacementText) {
    AdMgr::InstallRoutes();
    GameToPlatformReady();
    struct Case {
        int type;
        const char* text;
    };
    // The island asks with 0, the card windows with their members.
    const Case cases[] = {{0, "0"}, {1, "MoreCard"}, {5, "Goods_Coin"}};
    for (const auto& c : cases) {
        engine::DesktopPlatform::ClearCalls();
        int paid = 0;
        EXPECT_TRUE(
            App::AppFaceMgr::Instance().PlayRewardedAd(c.type, [&](Common::AdCallBackData) { ++paid; }));
        ASSERT_EQ(CallArgs("PlayRewardedAd").size(), 1u) << c.type;
        EXPECT_EQ(CallArgs("PlayRewardedAd")[0], c.text);
        EXPECT_EQ(AdMgr::Instance().m_adT, std::optional<std::string>(c.text));
        AdMgr::Instance().RewardAdSuccess(false);
        EXPECT_EQ(paid, 1) << c.type;
        engine::Engine::Instance().RunSeconds(1.5);
    }
}

TEST_F(AdMgrTest, SuccessBeforeAnyRequestPaysNothing) {
    // Registering an action is not a request: with no placement pending, a success has nothing to
    // pay, even though an action for "Shop" exists.
    AdMgr::Instance().AddRewardedAction("Shop", [](Common::AdCallBackData) { FAIL() << "paid unasked"; });
    AdMgr::Instance().RewardAdSuccess(false);
    EXPECT_FALSE(AdMgr::Instance().m_adT.has_value());
}

// The remote pacing text, served locally.
class PacingServerTest : public AdMgrTest {
protected:
    static void SetUpTestSuite() {
        server_ = std::make_unique<test::LocalHttpServer>();
        server_->routes().Get("/pacing", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("30,60", "text/plain");
        });
        server_->routes().Get("/broken",
                              [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        server_->Start();
    }
    static void TearDownTestSuite() {
        engine::Web::CancelAll();
        server_.reset();
    }
    void TearDown() override {
        engine::Web::CancelAll();
        AdMgrTest::TearDown();
    }
    static void PacingRow(const std::string& url) {
        App::TBL_Server::Instance().RestartLoadData(R"([{"Key": 9, "Url": ")" + url + R"("}])");
    }
    static void PumpUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < end) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    static std::unique_ptr<test::LocalHttpServer> server_;
};
std::unique_ptr<test::LocalHttpServer> PacingServerTest::server_;

TEST_F(PacingServerTest, FetchedTextSetsTheGapsUsedByLaterRequests) {
    ASSERT_TRUE(server_->ok());
    PacingRow(server_->Url("/pacing"));
    GamePrefs::Instance().SetUIRateIsOk(true);
    auto& pacer = AB_Interstitial::Instance();
    // Making the pacer above started the fetch; its reply is applied only while frames run.
    PumpUntil([&] { return pacer.gapTime == 30; });
    ASSERT_EQ(pacer.gapTime, 30);
    EXPECT_EQ(pacer.gapHealthTime, 60);
    // The head start of 50 s already exceeds the fetched 30 s gap.
    EXPECT_TRUE(pacer.PD_IsInterstitialAd());
    // Restarts the count from now, which removes the head start: 30 s equals the fetched gap and
    // is refused, 31 s passes.
    pacer.PlayAdSuccess();
    Advance(30);
    EXPECT_FALSE(pacer.PD_IsInterstitialAd());
    Advance(1);
    EXPECT_TRUE(pacer.PD_IsInterstitialAd());
}

TEST_F(PacingServerTest, StartUpFetchesTheTextThatInterstitialRequestsFollow) {
    ASSERT_TRUE(server_->ok());
    // The time request fails (the server has no such page); its completion still makes the pacer.
    App::TBL_Server::Instance().RestartLoadData(R"([{"Key": 2, "Url": ")" + server_->Url("/no-time") +
                                                R"("}, {"Key": 9, "Url": ")" + server_->Url("/pacing") +
                                                R"("}])");
    GameToPlatformReady();
    GamePrefs::Instance().SetIsNewUser(false);
    App::GameMgr::ResetForTests();
    App::GameMgr::Init(false);
    using Slot = Common::detail::SingletonSlot<AB_Interstitial>;
    PumpUntil([] { return Slot::Peek() != nullptr && Slot::Peek()->gapHealthTime == 60; });
    App::GameMgr::ResetForTests();
    ASSERT_NE(Slot::Peek(), nullptr) << "the time completion makes the pacer";
    ASSERT_EQ(Slot::Peek()->gapHealthTime, 60);
    // An unrated beginner: the fetched 60 s gap, not the built-in 500 s, after the 50 s head start.
    auto& ads = AdMgr::Instance();
    Advance(10);
    EXPECT_FALSE(ads.PlayInterstitialAd(AdInterstitialType::Restart, 4));
    EXPECT_EQ(Interstitials(), 0u);
    Advance(1);
    EXPECT_TRUE(ads.PlayInterstitialAd(AdInterstitialType::Restart, 4));
    ASSERT_EQ(CallArgs("PlayInterstitialAd").size(), 1u);
    EXPECT_EQ(CallArgs("PlayInterstitialAd")[0], "Restart");
    // Rated now: the fetched 30 s gap, counted from the ad just shown.
    GamePrefs::Instance().SetUIRateIsOk(true);
    engine::Engine::Instance().RunSeconds(1.5);  // the stand-in loads its next ad
    Advance(30);
    EXPECT_FALSE(ads.PlayInterstitialAd(AdInterstitialType::Win, 5));
    Advance(1);
    EXPECT_TRUE(ads.PlayInterstitialAd(AdInterstitialType::Win, 5));
    EXPECT_EQ(Interstitials(), 2u);
}

TEST_F(PacingServerTest, FailedFetchKeepsTheBuiltInGaps) {
    ASSERT_TRUE(server_->ok());
    PacingRow(server_->Url("/broken"));
    auto& pacer = AB_Interstitial::Instance();
    // Nothing signals a failed fetch, so the test runs frames for a fixed time, at least 0.4 s in
    // all, and then checks that the gaps have not moved.
    for (int i = 0; i < 200; ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(pacer.gapTime, 100);
    EXPECT_EQ(pacer.gapHealthTime, 500);
}

// The waiting window with the shipped template.
class AdLoadingTest : public app_test::WindowTest {
protected:
    void SetUp() override {
        app_test::WindowTest::SetUp();
        // A skip in the base SetUp leaves only that function, so it has to be asked for here
        // before going on.
        if (IsSkipped()) return;
        engine::DesktopPlatformSettings s;
        s.autoLogin = false;
        s.reportUserType = false;
        s.refuseAds = true;
        engine::DesktopPlatform::Install(s);
        App::AppFaceMgr::Instance().Init();
    }
    void TearDown() override {
        // Undone in reverse order: the platform goes before the windows of the base class.
        engine::DesktopPlatform::Uninstall();
        app_test::WindowTest::TearDown();
    }
};

TEST_F(AdLoadingTest, NoAdReadyToastsAndKeepsThePendingPlacement) {
    int paid = 0;
    EXPECT_TRUE(
        AdMgr::Instance().PlayRewardedAd(AdRewardedType::MoreCard, [&](Common::AdCallBackData) { ++paid; }));
    Frames(1);
    auto& notice = VelkResFrame::UIMgr::GetUI<VelkResFrame::UINotice>();
    EXPECT_TRUE(notice.IsShow());
    bool sentFailure = false;
    for (const auto& call : engine::DesktopPlatform::Calls())
        if (call.arg == "rewarded_show_failed_MoreCard") sentFailure = true;
    EXPECT_TRUE(sentFailure);
    EXPECT_EQ(engine::DesktopPlatform::CallCount("PlayRewardedAd"), 0u);
    EXPECT_FALSE(AdMgr::Instance().m_adT.has_value());
    AdMgr::Instance().RewardAdSuccess(false);
    EXPECT_EQ(paid, 0);
    Seconds(0.5);
    EXPECT_FALSE(VelkResFrame::UIMgr::GetUI<App::UIAdLoading>().IsShow());
}

TEST_F(AdLoadingTest, ARefusalRunsTheWayOutOnceAndASentAdDropsIt) {
    int refused = 0;
    AdMgr::Instance().WhenRefused(AdRewardedType::MoreCard, [&] { ++refused; });
    AdMgr::Instance().WhenRefused(AdRewardedType::Win, [&] { refused += 100; });
    AdMgr::Instance().PlayRewardedAd(AdRewardedType::MoreCard, [](Common::AdCallBackData) {});
    Frames(1);
    EXPECT_EQ(refused, 1);  // only the placement that was refused
    AdMgr::Instance().PlayRewardedAd(AdRewardedType::MoreCard, [](Common::AdCallBackData) {});
    Frames(1);
    EXPECT_EQ(refused, 1);  // once

    // An ad that is sent takes its placement's way out with it.
    engine::DesktopPlatformSettings s;
    s.autoLogin = false;
    s.reportUserType = false;
    engine::DesktopPlatform::Install(s);
    App::GameToPlatform::Instance().InitPlatformSDK();
    Seconds(1.5);
    AdMgr::Instance().PlayRewardedAd(AdRewardedType::Win, [](Common::AdCallBackData) {});
    AdMgr::Instance().OnAdLoadingResult("Win", false, nullptr);
    EXPECT_EQ(refused, 1);
}

TEST_F(AdLoadingTest, LateSuccessPaysTheAdThatWasShown) {
    engine::DesktopPlatformSettings s;
    s.autoLogin = false;
    s.reportUserType = false;
    // Replaces the refusing platform from SetUp with one that has ads; the SDK start and the wait
    // below load the first one.
    engine::DesktopPlatform::Install(s);
    App::GameToPlatform::Instance().InitPlatformSDK();
    Seconds(1.5);
    int shopPaid = 0;
    int winPaid = 0;
    AdMgr::Instance().PlayRewardedAd(AdRewardedType::Shop, [&](Common::AdCallBackData) { ++shopPaid; });
    // The shown ad took the slot: the next request finds none and is refused.
    AdMgr::Instance().PlayRewardedAd(AdRewardedType::Win, [&](Common::AdCallBackData) { ++winPaid; });
    Frames(1);
    // The success arrives after the second request was refused. That request must not have
    // replaced the pending placement, or the reward for the Shop ad would go to the Win callback.
    AdMgr::Instance().RewardAdSuccess(false);
    EXPECT_EQ(shopPaid, 1);
    EXPECT_EQ(winPaid, 0);
}

}  // namespace
