// The outgoing half of the platform bridge against the desktop stand-in of the platform side:
// every message by name with its argument, the answers used, and what is sent when nothing is.

#include "src/App/GameToPlatform.h"

#include <functional>

#include "ShellFixture.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"

namespace {

using App::GameToPlatform;

class GameToPlatformTest : public shell_test::ShellTest {};

// One row of the table: send makes the call on the bridge, method and arg are what the platform
// side must have recorded. A message without an argument is recorded with an empty arg.
struct Outgoing {
    const char* name;
    std::function<void(GameToPlatform&)> send;
    const char* method;
    const char* arg;
};

TEST_F(GameToPlatformTest, EveryMessageReachesThePlatformMethodOfItsName) {
    // Method names mostly match the bridge's own, but ToStoreComment arrives as OpenReview.
    // Arguments arrive as text, so true becomes "true" and 100 becomes "100". Call and CallBool
    // pass on the method name they are given.
    const std::vector<Outgoing> cases = {
        {"EnterEngine", [](GameToPlatform& p) { p.EnterEngine(); }, "EnterEngine", ""},
        {"EnterGame", [](GameToPlatform& p) { p.EnterGame(); }, "EnterGame", ""},
        {"GameInitEnd", [](GameToPlatform& p) { p.GameInitEnd(); }, "GameInitEnd", ""},
        {"PlayOpenAd", [](GameToPlatform& p) { (void)p.PlayOpenAd(); }, "PlayOpenAd", ""},
        {"PlayInterstitialAd", [](GameToPlatform& p) { (void)p.PlayInterstitialAd("Win"); },
         "PlayInterstitialAd", "Win"},
        {"IsReadyRewardedAd", [](GameToPlatform& p) { (void)p.IsReadyRewardedAd(); }, "IsReadyRewardedAd",
         ""},
        {"PlayRewardedAd", [](GameToPlatform& p) { (void)p.PlayRewardedAd("MoreCard"); }, "PlayRewardedAd",
         "MoreCard"},
        {"PlayBannerAd", [](GameToPlatform& p) { (void)p.PlayBannerAd(true); }, "PlayBannerAd", "true"},
        {"Vibrate", [](GameToPlatform& p) { p.Vibrate(100); }, "Vibrate", "100"},
        {"Log_Upload", [](GameToPlatform& p) { p.Log_Upload("Level_3"); }, "Log_Upload", "Level_3"},
        {"LogOnly_Upload", [](GameToPlatform& p) { p.LogOnly_Upload("UserTypeMgr_1"); }, "LogOnly_Upload",
         "UserTypeMgr_1"},
        {"ToStoreComment", [](GameToPlatform& p) { p.ToStoreComment(); }, "OpenReview", ""},
        {"GetCountryCode", [](GameToPlatform& p) { (void)p.GetCountryCode(); }, "GetCountryCode", ""},
        {"ShowMediationDebugger", [](GameToPlatform& p) { p.ShowMediationDebugger(); },
         "ShowMediationDebugger", ""},
        {"LoginAndAuthentication", [](GameToPlatform& p) { p.LoginAndAuthentication(); },
         "LoginAndAuthentication", ""},
        {"InitPlatformSDK", [](GameToPlatform& p) { p.InitPlatformSDK(); }, "InitPlatformSDK", ""},
        {"Call", [](GameToPlatform& p) { p.Call("EnterGame"); }, "EnterGame", ""},
        {"Call with an argument", [](GameToPlatform& p) { p.Call("Log_Upload", engine::JavaArg("a_b")); },
         "Log_Upload", "a_b"},
        {"CallBool", [](GameToPlatform& p) { EXPECT_TRUE(p.CallBool("IsReadyRewardedAd")); },
         "IsReadyRewardedAd", ""},
    };
    // Taken before the loop's first ClearCalls, so that fetching the platform object isn't counted
    // against the first row.
    GameToPlatform& platform = GameToPlatform::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::DesktopPlatform::ClearCalls();
        c.send(platform);
        // This has to be an ASSERT: with no recorded call, the index 0 below would read past the
        // end of an empty list. A failure here also ends the test, so later rows don't run.
        ASSERT_EQ(engine::DesktopPlatform::Calls().size(), 1u);
        EXPECT_EQ(engine::DesktopPlatform::Calls()[0].method, c.method);
        EXPECT_EQ(engine::DesktopPlatform::Calls()[0].arg, c.arg);
    }
}

TEST_F(GameToPlatformTest, TheClassIsLookedUpAndItsObjectTakenOnce) {
    GameToPlatform::Instance().EnterEngine();
    GameToPlatform::Instance().EnterGame();
    // Two separate Instance() calls and two messages still give one getInstance, so the platform
    // object is kept between messages.
    EXPECT_EQ(engine::DesktopPlatform::CallCount("getInstance"), 1u);
}

TEST_F(GameToPlatformTest, AdAnswersComeFromThePlatform) {
    GameToPlatform& platform = GameToPlatform::Instance();
    // No SDK started yet: nothing is ready.
    EXPECT_FALSE(platform.IsReadyRewardedAd());
    EXPECT_FALSE(platform.PlayRewardedAd("MoreCard"));
    platform.InitPlatformSDK();
    // Ads become ready adReadyDelay seconds after the SDK starts; the extra 0.1 carries the engine
    // clock past that moment.
    engine::Engine::Instance().RunSeconds(engine::DesktopPlatform::Settings().adReadyDelay + 0.1);
    EXPECT_TRUE(platform.IsReadyRewardedAd());
    EXPECT_TRUE(platform.PlayInterstitialAd("Win"));
}

TEST_F(GameToPlatformTest, TheCountryCodeIsAskedAgainOnlyAfterAnEmptyAnswer) {
    GameToPlatform& platform = GameToPlatform::Instance();
    EXPECT_EQ(platform.GetCountryCode(), "US");
    EXPECT_EQ(platform.GetCountryCode(), "US");
    // Two reads but one platform call: the first answer that isn't empty is kept in countryCode.
    EXPECT_EQ(engine::DesktopPlatform::CallCount("GetCountryCode"), 1u);

    auto settings = QuietPhone();
    settings.countryCode = "";
    engine::DesktopPlatform::Install(settings);
    // The bridge still holds "US" from the reads above. Without this the new settings would never
    // be asked.
    platform.countryCode.clear();
    EXPECT_EQ(platform.GetCountryCode(), "");
    EXPECT_EQ(platform.GetCountryCode(), "");
    // An empty answer isn't treated as a cached one, so both reads go to the platform. The 2
    // stands for these two alone, without the call counted before Install.
    EXPECT_EQ(engine::DesktopPlatform::CallCount("GetCountryCode"), 2u);
}

TEST_F(GameToPlatformTest, PurchasesAndPricesSendNothing) {
    engine::LogCapture log;
    GameToPlatform& platform = GameToPlatform::Instance();
    engine::DesktopPlatform::ClearCalls();
    platform.LaunchPurchaseFlow("com.brambleport.cove.coin1");
    EXPECT_EQ(platform.GetInAppPrices(), "");
    EXPECT_EQ(platform.GetInAppPrices(), "");
    EXPECT_TRUE(engine::DesktopPlatform::Calls().empty());
    // The only trace of a launch is this log line, with the product id as it was passed in.
    EXPECT_TRUE(log.Contains("Velk LaunchPurchaseFlow com.brambleport.cove.coin1"));
}

TEST_F(GameToPlatformTest, LoggingCallsSayWhatTheySend) {
    engine::LogCapture log;
    // ToStoreComment takes no argument and logs the application identifier, so a known one is set
    // for the check below.
    engine::Application::SetIdentifier("com.brambleport.cove");
    GameToPlatform& platform = GameToPlatform::Instance();
    platform.Vibrate(100);
    platform.ToStoreComment();
    (void)platform.PlayBannerAd(false);
    EXPECT_TRUE(log.Contains("Vibrate 100"));
    EXPECT_TRUE(log.Contains("Velk ToStoreComment com.brambleport.cove"));
    EXPECT_TRUE(log.Contains("PlayBannerAd Click"));
    // The identifier is static state that would otherwise carry over into later tests. The checks
    // above are EXPECTs, so this line is reached even when one fails.
    engine::Application::ResetForTests();
}

TEST_F(GameToPlatformTest, WithoutThePlatformSideEveryCallAnswersItsDefault) {
    // Removed before this test first asks for the bridge, so even the first message finds no
    // platform side.
    engine::DesktopPlatform::Uninstall();
    engine::LogCapture log;
    GameToPlatform& platform = GameToPlatform::Instance();
    platform.EnterEngine();
    EXPECT_FALSE(platform.PlayOpenAd());
    EXPECT_FALSE(platform.IsReadyRewardedAd());
    EXPECT_EQ(platform.GetCountryCode(), "");
    // CallBool and IsReadyRewardedAd differ here for the same method: the general call falls back
    // to true, the ad question to false. Code that must not assume an ad is ready needs the
    // latter.
    EXPECT_TRUE(platform.CallBool("IsReadyRewardedAd"));
    // Either severity will do; the check is only that the failed calls don't pass silently.
    EXPECT_GT(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
