// The settings dialog with the shipped template: the three switches, what they store and what the
// music switch does to the playing music, and the privacy-policy link that opens only web pages.

#include "src/App/UISetting.h"

#include <memory>
#include <string>
#include <vector>

#include "ShopWindowFixture.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioSource.h"
#include "src/App/TBL_Server.h"
#include "src/Common/AudioMgr.h"
#include "support/ShippedData.h"

namespace {

using VelkResFrame::UIMgr;

// Reads each switch through its On and Off children in the dialog. Testing both catches a switch
// that shows the two states at once, or neither.
class UISettingTest : public shop_test::ShopWindowTest {
protected:
    void TearDown() override {
        // The headless flag and the list of opened links live in static state, so they are reset
        // here to keep them out of the next test.
        engine::Application::ResetForTests();
        shop_test::ShopWindowTest::TearDown();
    }
    static App::UISetting& Setting() { return UIMgr::GetUI<App::UISetting>(); }
    static bool On(const std::string& row) {
        return ActiveChild(Setting().game(), "Root/Panel/Layout/" + row + "/On");
    }
    static bool Off(const std::string& row) {
        return ActiveChild(Setting().game(), "Root/Panel/Layout/" + row + "/Off");
    }
};

TEST_F(UISettingTest, SwitchesFlipShowAndPersist) {
    struct Case {
        const char* row;
        const char* pref;
    };
    // Pairs each row of the dialog with the key its switch is stored under.
    const Case cases[] = {{"Music", "orMusic"}, {"Sound", "orSound"}, {"Vibrate", "orVibrate"}};
    Setting().Open();
    for (const Case& c : cases) {
        EXPECT_TRUE(On(c.row)) << c.row;
        EXPECT_FALSE(Off(c.row)) << c.row;
        Tap(Setting().game(), std::string("Root/Panel/Layout/") + c.row);
        EXPECT_FALSE(On(c.row)) << c.row;
        EXPECT_TRUE(Off(c.row)) << c.row;
        // The fallback is the opposite of the expected value: a key that was not written would
        // give 1 and fail. The second loop expects 1 and falls back to 0 for the same reason.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(c.pref, 1), 0) << c.pref;
    }
    EXPECT_FALSE(Common::AudioMgr::orMusic());
    // Reopened, the dialog shows the stored switches; flipping back turns them on again.
    Setting().Close();
    Seconds(0.5);
    Setting().Open();
    for (const Case& c : cases) {
        EXPECT_TRUE(Off(c.row)) << c.row;
        Tap(Setting().game(), std::string("Root/Panel/Layout/") + c.row);
        EXPECT_TRUE(On(c.row)) << c.row;
        EXPECT_EQ(engine::PlayerPrefs::GetInt(c.pref, 0), 1) << c.pref;
    }
}

TEST_F(UISettingTest, MusicSwitchPausesAndResumesTheCurrentMusic) {
    Common::AudioMgr::Init();
    Common::AudioMgr::PlayBGM(1);
    engine::AudioSource* music = Common::AudioMgr::MusicPlayer("bgm_main");
    // Without the shipped clip there is no player, so this has to come before the first use of the
    // pointer.
    if (!music) COVE_NEEDS_SHIPPED_DATA("no shipped music");
    ASSERT_TRUE(music->isPlaying());
    Setting().Open();
    Tap(Setting().game(), "Root/Panel/Layout/Music");
    EXPECT_FALSE(music->isPlaying());
    // Switching off pauses the music but keeps its id, and the later tap makes the same player go
    // on.
    EXPECT_EQ(Common::AudioMgr::curMusicId(), 1);
    // Sound and vibration leave the music alone.
    Tap(Setting().game(), "Root/Panel/Layout/Sound");
    // Sound is tapped while the music is off and Vibrate while it is on, so an unwanted restart
    // and an unwanted stop would both be noticed.
    EXPECT_FALSE(music->isPlaying());
    Tap(Setting().game(), "Root/Panel/Layout/Music");
    EXPECT_TRUE(music->isPlaying());
    Tap(Setting().game(), "Root/Panel/Layout/Vibrate");
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(UISettingTest, PrivacyLinkOpensOnlyWebPages) {
    struct Case {
        std::string url;
        bool opened;
    };
    const Case cases[] = {{"https://example.com/privacy", true},
                          {"http://example.com/p?a=1", true},
                          {"file:///etc/passwd", false},
                          {"javascript:alert(1)", false},
                          {"https://", false},
                          {"", false}};
    Setting().Open();
    for (const Case& c : cases) {
        // Opened links add up, so each case starts from a reset; otherwise a refused link would be
        // counted with those opened before it. Headless mode is set again after the reset.
        engine::Application::ResetForTests();
        engine::Application::SetHeadless(true);
        // The table is replaced while the dialog is open, so the address has to be read at the
        // tap. It is pasted into the JSON unescaped, so a case must not contain quotes or
        // backslashes.
        App::TBL_Server::Instance().RestartLoadData(R"([{"Key": 8, "Url": ")" + c.url + R"("}])");
        Tap(Setting().game(), "Root/Panel/UIText");
        const auto& opened = engine::Application::OpenedURLs();
        EXPECT_EQ(opened.size(), c.opened ? 1u : 0u) << c.url;
        // EXPECT_EQ doesn't stop the test on failure, so the emptiness check guards the index.
        if (c.opened && !opened.empty()) {
            EXPECT_EQ(opened[0], c.url);
        }
    }
}

}  // namespace
