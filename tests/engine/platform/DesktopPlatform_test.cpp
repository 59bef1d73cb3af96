#include "engine/platform/DesktopPlatform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AndroidJava.h"
#include "engine/platform/MessageBus.h"

namespace engine {
namespace {

// Equality lets whole message lists be compared at once, and the stream operator makes GoogleTest
// print a failed comparison as readable calls.
struct Msg {
    std::string method;
    std::string text;
    bool operator==(const Msg&) const = default;
    friend std::ostream& operator<<(std::ostream& os, const Msg& m) {
        return os << m.method << "(\"" << m.text << "\")";
    }
};

class DesktopPlatformTest : public ::testing::Test {
protected:
    // The engine and the message queue are process-wide, so messages left by an earlier test would
    // otherwise be counted or delivered in this one.
    void SetUp() override {
        Engine::Instance().Reset();
        MessageBus::ClearQueue();
    }
    // The subscription goes first because its callback holds `this`; after that nothing sent
    // during the rest of the teardown can reach the fixture.
    void TearDown() override {
        sub_.Reset();
        DesktopPlatform::Uninstall();
        AndroidBridge::Clear();
        Engine::Instance().Reset();
    }

    // The order matters: Receiver() depends on the installed settings, so Install comes before
    // Register, and the Java class can be looked up once the platform is installed. The
    // getInstance call is recorded like any other, so call counts start at one after Start.
    void Start(std::string_view settingsJson = "{}") {
        DesktopPlatform::Install(DesktopPlatform::ParseSettings(settingsJson));
        sub_ =
            MessageBus::Register(DesktopPlatform::Receiver(), [this](std::string_view m, std::string_view t) {
                EXPECT_FALSE(inCall_) << "message " << m << " arrived inside a platform call";
                got_.push_back({std::string(m), std::string(t)});
                // Stored in step with got_, so times_[i] is the engine time at which got_[i]
                // arrived.
                times_.push_back(Time::realtimeSinceStartup);
            });
        phone_ = AndroidJavaClass(DesktopPlatform::kClassName).CallStaticObject("getInstance");
        ASSERT_TRUE(phone_.IsValid());
    }

    // Calls go through the same bridge the game uses.
    void Call(std::string_view method, const JavaArg& arg = {}) {
        // Raised for the length of the call so that the subscriber can tell a message delivered
        // from inside it from one that comes on a later frame.
        inCall_ = true;
        phone_.Call(method, arg);
        inCall_ = false;
    }
    bool CallBool(std::string_view method, const JavaArg& arg = {}) {
        inCall_ = true;
        bool answer = phone_.CallBool(method, arg);
        inCall_ = false;
        return answer;
    }

    // Advances engine time by running frames, in which the platform's update and the message
    // delivery take place.
    static void Run(double seconds) { Engine::Instance().RunSeconds(seconds); }

    // Declared first, so it is destroyed last and still captures whatever the other members log on
    // their way out.
    LogCapture log_;
    MessageSubscription sub_;
    AndroidJavaObject phone_;
    std::vector<Msg> got_;
    std::vector<double> times_;
    bool inCall_ = false;
};

TEST_F(DesktopPlatformTest, AnswerArrivesOnALaterFrameAfterItsDelay) {
    Start(R"({"loginDelay": 0.5})");
    Call("LoginAndAuthentication");
    EXPECT_TRUE(got_.empty());
    EXPECT_EQ(MessageBus::PendingCount(), 0u);  // not even queued during the call

    // The two runs bracket the delay of 0.5: nothing at 0.45 s, the answer by 0.55 s.
    Run(0.45);
    EXPECT_TRUE(got_.empty());
    Run(0.1);
    ASSERT_EQ(got_, (std::vector<Msg>{{"AuthenticationSuccessful", ""}}));
    // The small margin absorbs rounding in the summed frame times; an answer a whole frame early
    // would still fail.
    EXPECT_GE(times_[0], 0.5 - 1e-9);
}

TEST_F(DesktopPlatformTest, UpdateAndPumpWorkWithoutTheFrameLoop) {
    Start(R"({"loginDelay": 0})");
    Call("LoginAndAuthentication");
    // The first Pump finds nothing, even with a delay of 0, because the answer waits inside the
    // platform. Update moves it to the queue without delivering it, and the second Pump delivers
    // that one message.
    EXPECT_EQ(MessageBus::Pump(), 0u);
    DesktopPlatform::Update();
    EXPECT_TRUE(got_.empty());
    EXPECT_EQ(MessageBus::Pump(), 1u);
    EXPECT_EQ(got_, (std::vector<Msg>{{"AuthenticationSuccessful", ""}}));
}

// One row of the table below: settings and opening calls go in, and the full list of messages
// within the given seconds comes out.
struct VariantCase {
    const char* name;
    const char* settings;
    std::vector<std::string> calls;  // argument-less calls made at the start
    double seconds;
    std::vector<Msg> expected;
    double earliest;  // the first message may not come before this time
};

class DesktopPlatformVariantTest : public DesktopPlatformTest,
                                   public ::testing::WithParamInterface<VariantCase> {};

TEST_P(DesktopPlatformVariantTest, SendsTheExpectedMessages) {
    const VariantCase& c = GetParam();
    Start(c.settings);
    for (const auto& call : c.calls) Call(call);
    // The run goes past the last expected message, so extra or repeated messages would also show
    // up in the comparison.
    Run(c.seconds);
    EXPECT_EQ(got_, c.expected);
    // Rows that expect silence leave times_ empty, and front() on an empty vector is undefined.
    if (!times_.empty()) {
        EXPECT_GE(times_.front(), c.earliest - 1e-9);
    }
}

// Each row changes little from the default settings. In FirstLoginFails, EnterEngine starts a
// login that uses up the one allowed failure, so the second call succeeds. In PurchasesInTimeOrder
// the list is out of order on purpose: b is due at 2 and a at 1, so a arrives first, with quantity
// 1 because none is given. The function at the end turns the row's name into the test's name, so
// names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Settings, DesktopPlatformVariantTest,
    ::testing::Values(
        VariantCase{"LogsInOnStart", "{}", {"EnterEngine"}, 1.0, {{"AuthenticationSuccessful", ""}}, 0.5},
        VariantCase{"NoAutoLogin", R"({"autoLogin": false})", {"EnterEngine"}, 2.0, {}, 0},
        VariantCase{"FailLogin",
                    R"({"failLogin": true})",
                    {"EnterEngine", "LoginAndAuthentication"},
                    1.0,
                    {{"LoginFail", ""}, {"LoginFail", ""}},
                    0.5},
        VariantCase{"FirstLoginFails",
                    R"({"loginFailures": 1, "loginDelay": 0.2})",
                    {"EnterEngine", "LoginAndAuthentication"},
                    1.0,
                    {{"LoginFail", ""}, {"AuthenticationSuccessful", ""}},
                    0.2},
        VariantCase{"SdkStartOrganic",
                    "{}",
                    {"InitPlatformSDK"},
                    2.0,
                    {{"UserType", "0"}, {"ReadyOpenAd", "1"}},
                    0.2},
        VariantCase{"SdkStartNonOrganic",
                    R"({"organic": false})",
                    {"InitPlatformSDK"},
                    2.0,
                    {{"UserType", "1"}, {"ReadyOpenAd", "1"}},
                    0.2},
        VariantCase{"SdkStartsOnce",
                    "{}",
                    {"InitPlatformSDK", "InitPlatformSDK"},
                    2.0,
                    {{"UserType", "0"}, {"ReadyOpenAd", "1"}},
                    0.2},
        VariantCase{"NoUserTypeReport",
                    R"({"reportUserType": false})",
                    {"InitPlatformSDK"},
                    2.0,
                    {{"ReadyOpenAd", "1"}},
                    1.0},
        VariantCase{"RefuseAds",
                    R"({"refuseAds": true})",
                    {"InitPlatformSDK"},
                    2.0,
                    {{"UserType", "0"}, {"ReadyOpenAd", "0"}},
                    0.2},
        VariantCase{"PurchaseAtTime",
                    R"({"purchases": [{"at": 2, "product": "coins_1", "quantity": 3}]})",
                    {},
                    3.0,
                    {{"GiveUserPurchaseReward", "coins_1|3"}},
                    2.0},
        VariantCase{"PurchasesInTimeOrder",
                    R"({"purchases": [{"at": 2, "product": "b", "quantity": 1}, {"at": 1, "product": "a"}]})",
                    {},
                    3.0,
                    {{"GiveUserPurchaseReward", "a|1"}, {"GiveUserPurchaseReward", "b|1"}},
                    1.0},
        VariantCase{"PurchaseRawText",
                    R"({"purchases": [{"at": 0.5, "text": "no bar"}]})",
                    {},
                    1.0,
                    {{"GiveUserPurchaseReward", "no bar"}},
                    0.5},
        VariantCase{
            "AccountChange", R"({"accountChangeAt": 1.5})", {}, 2.0, {{"OutOrChangeAccounts", ""}}, 1.5},
        VariantCase{"RecordOnlyCallsSendNothing",
                    "{}",
                    {"EnterGame", "GameInitEnd", "OpenReview", "ShowMediationDebugger"},
                    3.0,
                    {},
                    0}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows one ad through loading, playing, paying and loading again. The load time of 1.0 counts
// from InitPlatformSDK, so the ad is missing at 0.9 s and there at 1.1 s.
TEST_F(DesktopPlatformTest, RewardedAdIsReadyAfterSdkStartAndPaysLater) {
    Start(R"({"adReadyDelay": 1.0, "rewardDelay": 0.5})");
    EXPECT_FALSE(CallBool("IsReadyRewardedAd"));
    EXPECT_FALSE(CallBool("PlayRewardedAd", "MoreCard"));  // the SDK has not started

    Call("InitPlatformSDK");
    Run(0.9);
    EXPECT_FALSE(CallBool("IsReadyRewardedAd"));
    Run(0.2);
    EXPECT_TRUE(CallBool("IsReadyRewardedAd"));
    // Drops the messages of the SDK start so that the list below holds the reward alone.
    got_.clear();

    EXPECT_TRUE(CallBool("PlayRewardedAd", "MoreCard"));
    EXPECT_FALSE(CallBool("IsReadyRewardedAd"));  // the next ad is still loading
    Run(0.45);
    EXPECT_TRUE(got_.empty());
    Run(0.1);
    EXPECT_EQ(got_, (std::vector<Msg>{{"RewardAdSuccess", "NoClick"}}));
    // Brings the time since the ad was played to 0.45 + 0.1 + 0.5 = 1.05 s, just past the 1.0 s
    // the next ad needs to load.
    Run(0.5);
    EXPECT_TRUE(CallBool("IsReadyRewardedAd"));
}

// `shown` is the answer expected from both the readiness query and the play call, which must
// agree.
struct RewardCase {
    const char* name;
    const char* settings;
    bool shown;
    std::vector<Msg> expected;
};

class DesktopPlatformRewardTest : public DesktopPlatformTest,
                                  public ::testing::WithParamInterface<RewardCase> {};

TEST_P(DesktopPlatformRewardTest, RewardFollowsTheSettings) {
    const RewardCase& c = GetParam();
    Start(c.settings);
    Call("InitPlatformSDK");
    // Long enough for the SDK start and the ad load under these settings; the messages they send
    // are cleared next.
    Run(5.0);
    got_.clear();
    EXPECT_EQ(CallBool("IsReadyRewardedAd"), c.shown);
    EXPECT_EQ(CallBool("PlayRewardedAd", "0"), c.shown);
    // Waits far past the reward, since two rows expect no message: an ad closed early is shown but
    // pays nothing, and a refused one is not shown at all.
    Run(5.0);
    EXPECT_EQ(got_, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, DesktopPlatformRewardTest,
    ::testing::Values(RewardCase{"NotClicked", "{}", true, {{"RewardAdSuccess", "NoClick"}}},
                      RewardCase{"Clicked", R"({"clickAds": true})", true, {{"RewardAdSuccess", "Click"}}},
                      RewardCase{"ClosedEarly", R"({"payRewardedAds": false})", true, {}},
                      RewardCase{"Refused", R"({"refuseAds": true})", false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopPlatformTest, InterstitialOpenAndBannerAdsFollowReadiness) {
    Start(R"({"adReadyDelay": 1.0})");
    EXPECT_FALSE(CallBool("PlayInterstitialAd", "Win"));
    Call("InitPlatformSDK");
    Run(1.1);
    // Showing a banner uses nothing up: the interstitial is still there on the next line.
    EXPECT_TRUE(CallBool("PlayBannerAd", true));
    EXPECT_TRUE(CallBool("PlayInterstitialAd", "Win"));
    EXPECT_FALSE(CallBool("PlayInterstitialAd", "Lose"));  // shown one; the next is loading
    // Each kind has its own stock, so an open ad can play although the interstitial has just been
    // used.
    EXPECT_TRUE(CallBool("PlayOpenAd"));
    EXPECT_FALSE(CallBool("PlayOpenAd"));
    Run(1.1);
    EXPECT_TRUE(CallBool("PlayInterstitialAd", "Restart"));
}

// With a presenter installed the platform hands over a `closed` callback and waits for it, so the
// reward delay runs from the moment the screen closes and not from the play call.
TEST_F(DesktopPlatformTest, WithAScreenTheRewardFollowsThePlayersClose) {
    struct Shown {
        AdKind kind;
        double skippableAfter;
        std::function<void()> closed;
    };
    std::vector<Shown> shown;
    // Set before Start, and still in force after the Install inside it. The lambda refers to the
    // local `shown`, so the presenter must be removed before this test ends.
    DesktopPlatform::SetAdPresenter([&](AdKind kind, double after, std::function<void()> closed) {
        shown.push_back({kind, after, std::move(closed)});
    });
    Start(R"({"adScreenSeconds": 4})");
    Call("InitPlatformSDK");
    Run(1.1);
    got_.clear();
    ASSERT_TRUE(CallBool("PlayRewardedAd", "MoreCard"));
    ASSERT_TRUE(CallBool("PlayInterstitialAd", "Win"));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].kind, AdKind::Rewarded);
    EXPECT_EQ(shown[1].kind, AdKind::Interstitial);
    // The adScreenSeconds setting reaches the presenter as the time after which the player may
    // skip.
    EXPECT_DOUBLE_EQ(shown[0].skippableAfter, 4.0);
    Run(10.0);
    EXPECT_TRUE(got_.empty());  // still watching
    // Closed in the reverse order of showing: each callback belongs to its own ad, and the
    // interstitial's adds no message to the list below.
    shown[1].closed();
    shown[0].closed();
    Run(0.45);
    EXPECT_TRUE(got_.empty());
    Run(0.1);
    EXPECT_EQ(got_, (std::vector<Msg>{{"RewardAdSuccess", "NoClick"}}));

    // A screen closed after the phone restarted pays nothing.
    ASSERT_TRUE(CallBool("PlayRewardedAd", "MoreCard"));
    // The restart drops the ad that is on screen. Its callback still exists and may be called, but
    // it belongs to the phone as it was before and must not pay out on the new run.
    DesktopPlatform::Restart();
    got_.clear();
    shown.back().closed();
    Run(1.0);
    EXPECT_TRUE(got_.empty());
    DesktopPlatform::SetAdPresenter(nullptr);
}

// Zero seconds bypasses the presenter even though one is set: the counter stays at 0 and the
// reward comes by the timer, as it does with no screen.
TEST_F(DesktopPlatformTest, NoScreenSecondsMeansAdsCloseAtOnce) {
    int screens = 0;
    DesktopPlatform::SetAdPresenter([&](AdKind, double, std::function<void()>) { ++screens; });
    Start(R"({"adScreenSeconds": 0})");
    Call("InitPlatformSDK");
    Run(1.1);
    got_.clear();
    ASSERT_TRUE(CallBool("PlayRewardedAd", "MoreCard"));
    Run(0.6);
    EXPECT_EQ(screens, 0);
    EXPECT_EQ(got_, (std::vector<Msg>{{"RewardAdSuccess", "NoClick"}}));
    DesktopPlatform::SetAdPresenter(nullptr);
}

TEST_F(DesktopPlatformTest, RefusedAdsAreNeverReady) {
    Start(R"({"refuseAds": true})");
    Call("InitPlatformSDK");
    // Ten seconds is well past the load time, so the refusals come from the setting and not from
    // an ad still loading.
    Run(10.0);
    EXPECT_FALSE(CallBool("IsReadyRewardedAd"));
    EXPECT_FALSE(CallBool("PlayInterstitialAd", "Win"));
    EXPECT_FALSE(CallBool("PlayOpenAd"));
    EXPECT_FALSE(CallBool("PlayBannerAd", false));
}

TEST_F(DesktopPlatformTest, ReinstallingReachesHandlesTakenBefore) {
    Start(R"({"countryCode": "CN"})");
    EXPECT_EQ(phone_.CallString("GetCountryCode"), "CN");
    // Installing with no argument brings back the default settings, hence the answer US. The
    // handle taken under the old settings reaches the new phone because it is not tied to one
    // installation.
    DesktopPlatform::Install();
    EXPECT_EQ(phone_.CallString("GetCountryCode"), "US");
    EXPECT_EQ(DesktopPlatform::Calls().size(), 1u);  // the new phone saw only the second call
}

TEST_F(DesktopPlatformTest, EveryCallIsRecordedWithItsArgument) {
    Start();
    DesktopPlatform::ClearCalls();  // drops the getInstance of Start
    Call("Vibrate", 100);
    Call("Log_Upload", "inter_show_Win");
    Call("PlayBannerAd", true);
    Call("NoSuchMethod", "x");
    // The record keeps arguments as text, so this looks the same as the int call made first; the
    // difference shows in the log warning alone.
    Call("Vibrate", "100");  // wrong kind: no such signature on the phone

    const auto& calls = DesktopPlatform::Calls();
    ASSERT_EQ(calls.size(), 5u);
    const std::vector<std::pair<std::string, std::string>> expected = {{"Vibrate", "100"},
                                                                       {"Log_Upload", "inter_show_Win"},
                                                                       {"PlayBannerAd", "true"},
                                                                       {"NoSuchMethod", "x"},
                                                                       {"Vibrate", "100"}};
    // Calls are kept in the order they were made, and one the phone does not know or cannot match
    // is still recorded.
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(calls[i].method, expected[i].first);
        EXPECT_EQ(calls[i].arg, expected[i].second);
    }
    // Both the accepted and the mismatched Vibrate count, since calls are counted by method name.
    EXPECT_EQ(DesktopPlatform::CallCount("Vibrate"), 2u);
    EXPECT_TRUE(log_.Contains("has no method NoSuchMethod"));
    EXPECT_TRUE(log_.Contains("Vibrate takes an int"));
}

// Owns a folder with a unique name for one test and deletes it with its contents when the test
// leaves scope, also after a failed ASSERT.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cove-platform-XXXXXX").string();
        // mkdtemp replaces the X's in the buffer itself, so `pattern` holds the real name once it
        // succeeds. On failure it returns null and the path stays empty, which tells the
        // destructor there is nothing to remove.
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        // The overload with an error code reports failure without throwing; an exception leaving a
        // destructor would end the program.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // A copy would have a second destructor delete the folder while the first object is still
    // using it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    [[nodiscard]] std::string File(const char* name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

TEST_F(DesktopPlatformTest, CallLogFileHoldsOneJsonLinePerCall) {
    TempDir dir;
    const std::string logPath = dir.File("calls.jsonl");
    // Building the settings with the JSON library escapes the path correctly whatever characters
    // the temporary folder's name contains.
    Start(nlohmann::json{{"callLogFile", logPath}}.dump());
    // Quotes and a bar in the argument check that it is escaped in the file and comes back
    // unchanged after parsing.
    Call("PlayRewardedAd", "a \"quoted\" | text");
    Call("Vibrate", 100);

    // Read while the platform is still installed, so each line has to be in the file by the time
    // its call returns.
    std::ifstream in(logPath);
    std::vector<nlohmann::json> lines;
    // parse throws on malformed text, so a record broken over two lines would fail the test here.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u);  // getInstance, then the two calls
    EXPECT_EQ(lines[0]["method"], "getInstance");
    EXPECT_EQ(lines[1]["method"], "PlayRewardedAd");
    EXPECT_EQ(lines[1]["arg"], "a \"quoted\" | text");
    EXPECT_EQ(lines[2]["arg"], "100");
}

TEST_F(DesktopPlatformTest, EngineResetRestartsThePhoneWithItsSettings) {
    Start(R"({"purchases": [{"at": 1, "product": "p", "quantity": 1}]})");
    Call("InitPlatformSDK");
    // Runs past the purchase at 1 s, so it has been delivered once before the reset.
    Run(2.0);
    ASSERT_EQ(DesktopPlatform::CallCount("InitPlatformSDK"), 1u);
    got_.clear();

    // The reset starts the phone again with the same settings: recorded calls and SDK state are
    // gone and the clock is back at 0. The purchase therefore comes due a second time, and the
    // subscription made by Start still receives it.
    Engine::Instance().Reset();
    EXPECT_TRUE(DesktopPlatform::Calls().empty());
    EXPECT_FALSE(CallBool("IsReadyRewardedAd"));  // the SDK has to start again
    Run(1.5);
    EXPECT_EQ(got_, (std::vector<Msg>{{"GiveUserPurchaseReward", "p|1"}}));
}

TEST_F(DesktopPlatformTest, MessagesGoToTheConfiguredReceiver) {
    std::vector<Msg> defaultGot;
    // A second listener under the default receiver name would catch messages sent there in spite
    // of the setting. Its callback writes to the local defaultGot, which is declared first and so
    // outlives the subscription.
    auto other = MessageBus::Register("PlatformToGame", [&](std::string_view m, std::string_view t) {
        defaultGot.push_back({std::string(m), std::string(t)});
    });
    Start(R"({"receiver": "Bridge", "accountChangeAt": 0})");
    EXPECT_EQ(DesktopPlatform::Receiver(), "Bridge");
    Run(0.1);
    EXPECT_EQ(got_, (std::vector<Msg>{{"OutOrChangeAccounts", ""}}));
    EXPECT_TRUE(defaultGot.empty());
}

TEST_F(DesktopPlatformTest, UninstallRemovesTheClass) {
    Start();
    // TearDown uninstalls once more, so a second Uninstall must do no harm.
    DesktopPlatform::Uninstall();
    EXPECT_FALSE(DesktopPlatform::IsInstalled());
    EXPECT_TRUE(DesktopPlatform::Calls().empty());
    EXPECT_FALSE(AndroidJavaClass(DesktopPlatform::kClassName).IsValid());
    EXPECT_FALSE(phone_.CallBool("IsReadyRewardedAd"));  // the old handle still answers, harmlessly
}

// --- settings files ---

TEST(DesktopPlatformSettingsTest, ReadsEveryField) {
    LogCapture log;
    // The values are chosen to differ from the defaults, so a field the parser skipped would show
    // up below.
    auto s = DesktopPlatform::ParseSettings(R"({
        "receiver": "R", "autoLogin": false, "loginDelay": 1.5, "failLogin": true, "loginFailures": 2,
        "sdkDelay": 0.1, "refuseAds": true, "adReadyDelay": 3, "rewardDelay": 0.25, "clickAds": true,
        "payRewardedAds": false, "adScreenSeconds": 1.5, "reportUserType": false, "organic": false, "countryCode": "BR",
        "purchases": [{"at": 4, "product": "gift", "quantity": 2}, {"at": 5, "text": "raw"}],
        "accountChangeAt": 9, "callLogFile": "/tmp/x.jsonl"})");
    // An unknown key is logged, so an empty count also confirms that each name in the document is
    // one the parser knows.
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(s.receiver, "R");
    EXPECT_FALSE(s.autoLogin);
    EXPECT_DOUBLE_EQ(s.loginDelay, 1.5);
    EXPECT_TRUE(s.failLogin);
    EXPECT_EQ(s.loginFailures, 2);
    EXPECT_DOUBLE_EQ(s.sdkDelay, 0.1);
    EXPECT_TRUE(s.refuseAds);
    EXPECT_DOUBLE_EQ(s.adReadyDelay, 3.0);
    EXPECT_DOUBLE_EQ(s.rewardDelay, 0.25);
    EXPECT_TRUE(s.clickAds);
    EXPECT_FALSE(s.payRewardedAds);
    EXPECT_DOUBLE_EQ(s.adScreenSeconds, 1.5);
    EXPECT_FALSE(s.reportUserType);
    EXPECT_FALSE(s.organic);
    EXPECT_EQ(s.countryCode, "BR");
    ASSERT_EQ(s.purchases.size(), 2u);
    EXPECT_DOUBLE_EQ(s.purchases[0].at, 4.0);
    EXPECT_EQ(s.purchases[0].product, "gift");
    EXPECT_EQ(s.purchases[0].quantity, 2);
    // `text` is optional: without it the message is built as product|quantity, and with it the raw
    // text is sent instead.
    EXPECT_FALSE(s.purchases[0].text.has_value());
    EXPECT_EQ(s.purchases[1].text, "raw");
    EXPECT_EQ(s.accountChangeAt, 9.0);
    EXPECT_EQ(s.callLogFile, "/tmp/x.jsonl");
}

TEST(DesktopPlatformSettingsTest, BrokenDocumentsGiveDefaults) {
    // Covers empty input, plain text, valid JSON that is not an object, and an object cut off
    // before its brace. The last of these has already set refuseAds, yet that value must not
    // survive.
    for (const char* text : {"", "not json", "[1, 2]", "42", "{\"refuseAds\": true", "null"}) {
        LogCapture log;
        // The second argument names the source in log messages, so the user can tell which file
        // was wrong.
        auto s = DesktopPlatform::ParseSettings(text, "platform.json");
        EXPECT_FALSE(s.refuseAds) << text;
        EXPECT_EQ(s.receiver, "PlatformToGame") << text;
        EXPECT_TRUE(log.Contains("platform.json is not a JSON object")) << text;
    }
}

// Bad fields are handled one by one: each keeps its default and is named in the log while the rest
// of the document is still read.
TEST(DesktopPlatformSettingsTest, BadFieldsKeepTheirDefaultsAndAreLogged) {
    LogCapture log;
    auto s = DesktopPlatform::ParseSettings(R"({
        "receiver": "", "loginDelay": -1, "failLogin": "yes", "loginFailures": 1.5, "rewardDelay": "soon",
        "accountChangeAt": -3, "purchases": [{"at": "x", "product": "a"}, {"at": 1, "product": "ok"},
        {"product": "no time"}, {"at": 2, "product": "p", "quantity": "many"}, 7],
        "refuseAd": true})");
    // Comparing with a default-made object keeps the test right when a default value changes.
    const DesktopPlatformSettings defaults;
    EXPECT_EQ(s.receiver, defaults.receiver);
    EXPECT_DOUBLE_EQ(s.loginDelay, defaults.loginDelay);
    EXPECT_EQ(s.failLogin, defaults.failLogin);
    EXPECT_EQ(s.loginFailures, defaults.loginFailures);
    EXPECT_DOUBLE_EQ(s.rewardDelay, defaults.rewardDelay);
    EXPECT_FALSE(s.accountChangeAt.has_value());
    EXPECT_FALSE(s.refuseAds);
    // Of the five entries just index 1 is kept. Entry 0 has text for a time, 2 has no time, 3 has
    // a quantity that is no number and 4 is not an object; a bad entry is dropped whole and not
    // repaired.
    ASSERT_EQ(s.purchases.size(), 1u);
    EXPECT_EQ(s.purchases[0].product, "ok");
    EXPECT_EQ(s.purchases[0].quantity, 1);
    // Purchases are named by their place in the list, counted from 0. The misspelt refuseAd is
    // reported as unknown, which is how a typing mistake comes to light although refuseAds stays
    // off.
    for (const char* key : {"\"receiver\"", "\"loginDelay\"", "\"failLogin\"", "\"loginFailures\"",
                            "\"rewardDelay\"", "\"accountChangeAt\"", "purchase 0", "purchase 2",
                            "purchase 3", "purchase 4", "unknown setting \"refuseAd\""})
        EXPECT_TRUE(log.Contains(key)) << "log lacks " << key;
}

TEST(DesktopPlatformSettingsTest, LoadsFilesAndFallsBackWhenMissing) {
    TempDir dir;
    const std::string path = dir.File("platform.json");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(path) << R"({"failLogin": true})";
    LogCapture log;
    EXPECT_TRUE(DesktopPlatform::LoadSettings(path).failLogin);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    // A missing file gives the defaults and a log entry, so a wrong path does not stop the start.
    EXPECT_FALSE(DesktopPlatform::LoadSettings(dir.File("missing.json")).failLogin);
    EXPECT_TRUE(log.Contains("cannot read"));

    log.Clear();
    // An empty path means no settings file was asked for: the defaults again, but without a log
    // line.
    EXPECT_FALSE(DesktopPlatform::LoadSettings("").failLogin);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace engine
