// Language refreshes of window texts (UIBase::OnLanguage, FindText, UIMgr::RefreshLanguage).

#include <gtest/gtest.h>

#include "TestFace.h"
#include "WindowFixture.h"
#include "src/Common/RegisterCommon.h"
#include "src/Common/UIText.h"
#include "src/Common/UITextPro.h"

namespace {

using VelkResFrame::UIMgr;

// A class of its own is needed because the class name selects the template "UI/UITextWin".
class UITextWin : public frame_test::CountingWindow {};

class UITextsTest : public frame_test::WindowTest {
protected:
    void SetUp() override {
        frame_test::WindowTest::SetUp();
        Common::RegisterCommonComponents();
        face_.Install();
        // The children cover the cases apart: a key that must replace old text, an inactive
        // object, a text without a key, the UITextPro type, and an empty slot that gets its text
        // at run time.
        WriteTemplate("UI/UITextWin", frame_test::WindowJson("UITextWin", R"(
            {"name": "Title", "components": [{"type": "UIText", "key": "Title_1", "text": "old"}]},
            {"name": "Hidden", "active": false, "components": [{"type": "UIText", "key": "Tip_1"}]},
            {"name": "Plain", "components": [{"type": "UIText", "text": "12/30"}]},
            {"name": "Rich", "components": [{"type": "UITextPro", "key": "Rich_1"}]},
            {"name": "Slot"})"));
    }
    static std::string TextAt(UITextWin& w, const char* path) {
        // Looks for the shared base type engine::Text, so one helper reads both UIText and
        // UITextPro.
        auto* text = w.Find<engine::Text>(w.game(), path, false);
        return text ? text->text() : "<none>";
    }
    void TearDown() override {
        frame_test::TestFace::Uninstall();
        frame_test::WindowTest::TearDown();
    }
    frame_test::TestFace face_;
};

TEST_F(UITextsTest, OpeningTextsEveryKeyedWidgetInactiveOnesToo) {
    UITextWin& w = UIMgr::OpenUI<UITextWin>();
    // Title, Hidden and Plain make three: the list also holds inactive widgets and those without a
    // key, though the latter keep their text.
    EXPECT_EQ(w.UITexts().size(), 3u);
    EXPECT_EQ(w.UITextPros().size(), 1u);
    EXPECT_EQ(TextAt(w, "Root/Title"), "zh:Title_1");
    EXPECT_EQ(TextAt(w, "Root/Hidden"), "zh:Tip_1");
    EXPECT_EQ(TextAt(w, "Root/Plain"), "12/30");  // no key: left alone
    EXPECT_EQ(TextAt(w, "Root/Rich"), "zh:Rich_1");
}

TEST_F(UITextsTest, RefreshReachesHiddenWindows) {
    UITextWin& w = UIMgr::OpenUI<UITextWin>();
    // The language changes while the window is closed, so the new text can only come from
    // RefreshLanguage and not from opening.
    w.Close();
    face_.language = "en";
    UIMgr::Instance()->RefreshLanguage();
    EXPECT_EQ(TextAt(w, "Root/Title"), "en:Title_1");
    EXPECT_EQ(TextAt(w, "Root/Rich"), "en:Rich_1");
    // Reopening a hidden window looks nothing up again.
    face_.language = "ja";
    w.Open();
    EXPECT_EQ(TextAt(w, "Root/Title"), "en:Title_1");
}

TEST_F(UITextsTest, FindTextListsARunTimeTextOnce) {
    UITextWin& w = UIMgr::OpenUI<UITextWin>();
    // This text is added after the window collected its widgets, so a refresh wouldn't know it
    // until FindText puts it on the list.
    auto* made = w.Find("Root/Slot")->AddComponent<Common::UIText>();
    made->key = "Made_1";
    EXPECT_EQ(w.FindText<Common::UIText>("Root/Slot"), made);
    EXPECT_EQ(w.FindText<Common::UIText>("Root/Slot"), made);
    // Three from the template plus this one make four; the second FindText call found it listed
    // already and added nothing.
    EXPECT_EQ(w.UITexts().size(), 4u);
    {
        engine::LogCapture log;
        EXPECT_EQ(w.FindText<Common::UITextPro>("Root/Nope"), nullptr);
        EXPECT_TRUE(log.Contains("找不到改控件! Root/Nope"));
    }
    // The failed lookup gave null and logged the path, and must not have left an entry in the list
    // either.
    EXPECT_EQ(w.UITextPros().size(), 1u);
    face_.language = "en";
    UIMgr::Instance()->RefreshLanguage();
    EXPECT_EQ(made->text(), "en:Made_1");
}

}  // namespace
