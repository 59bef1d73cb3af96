// The incoming half of the platform bridge: the receiver object the platform addresses by name,
// kept across scenes, and what each message does — through the message bus as the platform
// sends them, and from the desktop stand-in's own schedule.

#include "src/App/PlatformToGame.h"

#include "ShellFixture.h"
#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "src/App/AppFaceMgr.h"
#include "src/App/GamePrefs.h"
#include "src/App/GameToPlatform.h"
#include "src/App/ShellRoutes.h"
#include "src/App/TBL_Purchase.h"
#include "src/App/UserTypeMgr.h"

namespace {

using App::GameModelEvent;
using App::PlatformToGame;
using App::ShellRoutes;

// A single product worth 100 diamonds a piece, which keeps the sums below easy to follow.
constexpr const char* kPurchases = R"([
  {"Key": 1, "Reward1": 0, "Reward2": 100, "Product": "gems", "Price": "$0.99"}
])";

class PlatformToGameTest : public shell_test::ShellTest {
protected:
    // The receiver is created inside scene A, so that loading B later can show whether it survives
    // its own scene.
    void SetUp() override {
        shell_test::ShellTest::SetUp();
        engine::SceneManager::RegisterScene("A", [](engine::Scene&) {});
        engine::SceneManager::RegisterScene("B", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("A");
        receiver = PlatformToGame::Create();
        App::AppFaceMgr::Instance().Init();
    }

    /// Sends as the platform does and delivers at once.
    static void Send(std::string_view method, std::string_view text) {
        // Send leaves the message in the bus and Pump hands it over, so a test can check the
        // effect on the next line without running a frame.
        engine::MessageBus::Send(PlatformToGame::kObjectName, method, text);
        engine::MessageBus::Pump();
    }

    // A handle turns false once its object is destroyed, so tests can ask about a receiver that
    // may be gone; a raw pointer would dangle.
    engine::Handle<PlatformToGame> receiver;
};

TEST_F(PlatformToGameTest, TheReceiverAnswersUnderItsNameAndOutlivesSceneLoads) {
    ASSERT_TRUE(receiver);
    EXPECT_EQ(PlatformToGame::Instance(), receiver.Get());
    // The platform finds its target by name alone, so both sides have to agree on it.
    EXPECT_EQ(receiver->gameObject()->name(), engine::DesktopPlatform::Receiver());
    EXPECT_TRUE(engine::MessageBus::HasReceiver(PlatformToGame::kObjectName));
    engine::SceneManager::LoadScene("B");
    Frames(1);
    EXPECT_TRUE(receiver);
    Send("ReadyOpenAd", "1");
    EXPECT_EQ(events.Count(GameModelEvent::Ready_OpenAd), 1);
}

TEST_F(PlatformToGameTest, ASecondReceiverDestroysItselfAndTheFirstKeepsReceiving) {
    engine::GameObject* second = engine::GameObject::Create(std::string(PlatformToGame::kObjectName));
    // The second object is gone after the next frame, so it is watched through a handle and not
    // through the raw pointer.
    engine::Handle<engine::GameObject> secondObject(second);
    second->AddComponent<PlatformToGame>();
    Frames(1);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(PlatformToGame::Instance(), receiver.Get());
    Send("ReadyOpenAd", "1");
    // Exactly one event: had both receivers stayed, the message could have been handled twice, and
    // had the first given way, not at all.
    EXPECT_EQ(events.Count(GameModelEvent::Ready_OpenAd), 1);
}

TEST_F(PlatformToGameTest, AGoneReceiverHearsNothingMore) {
    engine::Destroy(receiver->gameObject());
    // Destruction is complete only after a frame. Instance() must then be null, so nobody is
    // handed a dead receiver.
    Frames(1);
    EXPECT_EQ(PlatformToGame::Instance(), nullptr);
    engine::LogCapture log;
    Send("ReadyOpenAd", "1");
    EXPECT_EQ(events.Count(GameModelEvent::Ready_OpenAd), 0);
}

TEST_F(PlatformToGameTest, OnlyExactlyOneMarksTheOpenAdReady) {
    // The text is compared as a whole, neither trimmed nor read as a number, so a leading blank or
    // a second digit is enough to fail.
    const struct {
        const char* text;
        int events;
    } cases[] = {{"1", 1}, {"0", 0}, {"", 0}, {" 1", 0}, {"11", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The recorded events pile up over the test, so they are emptied for every case.
        events.codes.clear();
        Send("ReadyOpenAd", c.text);
        EXPECT_EQ(events.Count(GameModelEvent::Ready_OpenAd), c.events);
    }
}

TEST_F(PlatformToGameTest, ARewardedAdPaysClickedOnlyForExactlyClick) {
    std::vector<bool> paid;
    // Every message pays, and the text only decides the flag: any wording other than Click, even
    // in lower case, pays as not clicked.
    ShellRoutes::Get().rewardAdSuccess = [&](bool isClick) { paid.push_back(isClick); };
    Send("RewardAdSuccess", "Click");
    Send("RewardAdSuccess", "click");
    Send("RewardAdSuccess", "NoClick");
    EXPECT_EQ(paid, (std::vector<bool>{true, false, false}));
}

// No route is installed here, so each of the four messages has to end in one warning instead of a
// call to an empty function.
TEST_F(PlatformToGameTest, MessagesWithoutAReceivingPartAreLoggedAndDropped) {
    engine::LogCapture log;
    for (const char* message :
         {"RewardAdSuccess", "AuthenticationSuccessful", "LoginFail", "OutOrChangeAccounts"})
        Send(message, "");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4u);
}

TEST_F(PlatformToGameTest, LoginAndAccountMessagesReachTheirParts) {
    std::vector<std::string> heard;
    ShellRoutes& routes = ShellRoutes::Get();
    routes.authenticationSuccessful = [&] { heard.push_back("ok"); };
    routes.loginFail = [&] { heard.push_back("fail"); };
    routes.openAccountChange = [&] { heard.push_back("account"); };
    Send("AuthenticationSuccessful", "");
    // The text that comes with a failed login makes no difference to the route.
    Send("LoginFail", "whatever");
    Send("OutOrChangeAccounts", "");
    EXPECT_EQ(heard, (std::vector<std::string>{"ok", "fail", "account"}));
}

TEST_F(PlatformToGameTest, TheUserTypeGoesToTheInstalledFace) {
    // The message's 0 becomes switch 2 and its 1 becomes switch 1. Each of them also raises one
    // AF_Msg, hence two in the end.
    Send("UserType", "0");
    EXPECT_EQ(App::UserTypeMgr::AdUserSwitch(), 2);
    Send("UserType", "1");
    EXPECT_EQ(App::UserTypeMgr::AdUserSwitch(), 1);
    EXPECT_EQ(events.Count(GameModelEvent::AF_Msg), 2);
}

TEST_F(PlatformToGameTest, APurchaseMessageIsGrantedThroughTheInstalledFace) {
    WriteTable("TBL_Purchase", kPurchases);
    const auto before = App::GamePrefs::Instance().Diamond();
    // Product and quantity are separated by a bar: 2 * 100 gives the 200 diamonds.
    Send("GiveUserPurchaseReward", "gems|2");
    EXPECT_EQ(App::GamePrefs::Instance().Diamond(), before + 200);
}

TEST_F(PlatformToGameTest, ThePlatformsOwnScheduleIsDeliveredBetweenFrames) {
    WriteTable("TBL_Purchase", kPurchases);
    auto settings = QuietPhone();
    // Only the first entry is a complete purchase. The other two carry raw texts, one with a
    // negative quantity and one with none, and neither may change the balance.
    settings.purchases = {{0.5, "gems", 1, std::nullopt},
                          {0.6, "", 0, std::string("gems|-3")},
                          {0.7, "", 0, std::string("gems")}};
    settings.reportUserType = true;
    settings.organic = false;
    // The settings are installed before the SDK is initialised, so its schedule runs with these
    // purchases and this user type.
    engine::DesktopPlatform::Install(settings);
    App::GameToPlatform::Instance().InitPlatformSDK();
    const auto before = App::GamePrefs::Instance().Diamond();
    // Runs well past the last entry at 0.7 s, so a wrongly granted text would show up in the
    // balance.
    engine::Engine::Instance().RunSeconds(1.5);
    EXPECT_EQ(App::GamePrefs::Instance().Diamond(), before + 100);
    EXPECT_EQ(App::UserTypeMgr::AdUserSwitch(), 1);
    EXPECT_EQ(events.Count(GameModelEvent::Ready_OpenAd), 1);
}

}  // namespace
