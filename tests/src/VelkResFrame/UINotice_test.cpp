/*
 * Follows the notice window through its whole life: it unfolds, stays for about two seconds, folds
 * away and closes itself. Tests open it with a literal message or a text key, run the engine to
 * set moments after the opening, and read the panel's vertical scale, the text and the shown
 * state. A new message sets the text and starts the cycle over, whichever phase the old one was
 * in.
 */
#include "src/VelkResFrame/UINotice.h"

#include <gtest/gtest.h>

#include "TestFace.h"
#include "WindowFixture.h"
#include "engine/tween/Tweens.h"
#include "src/Common/RegisterCommon.h"
#include "src/Common/UIText.h"

namespace {

using VelkResFrame::UIMgr;
using VelkResFrame::UINotice;

class UINoticeTest : public frame_test::WindowTest {
protected:
    // The base fixture must run first, since it prepares the resource folder and the manager. The
    // component types and the test face have to be in place before a test first opens the notice,
    // whose template contains a UIText. The JSON goes in as children of Root, hence the paths
    // "Root/BackGround/ContentText" below.
    void SetUp() override {
        frame_test::WindowTest::SetUp();
        Common::RegisterCommonComponents();
        face_.Install();
        WriteTemplate("UI/UINotice", frame_test::WindowJson("UINotice", R"(
            {"name": "BackGround", "rectTransform": {"sizeDelta": [900, 150]},
             "children": [{"name": "ContentText", "components": [{"type": "UIText"}]}]})"));
    }
    static UINotice& Notice() { return UIMgr::GetUI<UINotice>(); }
    static float PanelScaleY() { return Notice().Find("Root/BackGround")->transform()->localScale().y; }
    static std::string Shown() {
        auto* text = Notice().Find<Common::UIText>("Root/BackGround/ContentText");
        return text ? text->text() : "<none>";
    }
    /// Runs to `t` seconds after the start of the test's clock.
    static void RunTo(double t) {
        // Working from an absolute time keeps frame rounding from adding up over several calls. A
        // moment already past runs nothing.
        const double now = engine::Time::unscaledTime;
        if (t > now) engine::Engine::Instance().RunSeconds(t - now);
    }
    void TearDown() override {
        // The face is taken out while face_ still exists, and before the engine is cleaned up.
        frame_test::TestFace::Uninstall();
        frame_test::WindowTest::TearDown();
    }
    frame_test::TestFace face_;
};

TEST_F(UINoticeTest, UnfoldsStaysTwoSecondsAndFoldsAway) {
    const double t0 = engine::Time::unscaledTime;
    Notice().OpenMsg("已保存");
    EXPECT_EQ(Notice().game()->parent()->name(), "Other");
    EXPECT_EQ(Shown(), "已保存");
    EXPECT_FLOAT_EQ(PanelScaleY(), 0.0f);
    // The moments are chosen inside the phases and not on their edges: 0.15 is during the
    // unfolding, 0.4 after it, 1.95 just before the fold, 2.1 within it and 2.3 after it.
    RunTo(t0 + 0.15);
    EXPECT_GT(PanelScaleY(), 0.0f);
    EXPECT_LT(PanelScaleY(), 1.0f);
    RunTo(t0 + 0.4);
    EXPECT_FLOAT_EQ(PanelScaleY(), 1.0f);
    RunTo(t0 + 1.95);
    EXPECT_TRUE(Notice().IsShow());
    EXPECT_FLOAT_EQ(PanelScaleY(), 1.0f);
    RunTo(t0 + 2.1);
    EXPECT_TRUE(Notice().IsShow());  // folding still counts as shown
    EXPECT_LT(PanelScaleY(), 1.0f);
    RunTo(t0 + 2.3);
    EXPECT_FALSE(Notice().IsShow());
    EXPECT_FALSE(Notice().game()->activeSelf());
}

TEST_F(UINoticeTest, OpenLooksTheKeyUp) {
    // Open takes a text key, while OpenMsg shows its argument as it is. The test face answers with
    // the language and the key, hence "zh:Notice_1".
    Notice().Open("Notice_1");
    EXPECT_EQ(Shown(), "zh:Notice_1");
    EXPECT_EQ(Notice().Text(), "zh:Notice_1");
}

TEST_F(UINoticeTest, ANewerMessageReplacesTheOlderAndRestartsTheTime) {
    const double t0 = engine::Time::unscaledTime;
    Notice().OpenMsg("first");
    RunTo(t0 + 1.0);
    Notice().OpenMsg("second");
    EXPECT_EQ(Shown(), "second");
    EXPECT_FLOAT_EQ(PanelScaleY(), 0.0f);
    // The second message is 1.5 seconds old here, and at 3.3 it is 2.3 seconds old, the age at
    // which a notice has closed.
    RunTo(t0 + 2.5);  // the first one's two seconds are over: no fold
    EXPECT_TRUE(Notice().IsShow());
    EXPECT_FLOAT_EQ(PanelScaleY(), 1.0f);
    RunTo(t0 + 3.3);
    EXPECT_FALSE(Notice().IsShow());
}

TEST_F(UINoticeTest, AMessageDuringTheFoldStays) {
    const double t0 = engine::Time::unscaledTime;
    Notice().OpenMsg("first");
    // At 2.1 the first message is folding. If that fold went on, it would hide the window by 2.3;
    // at 2.5 the new message is 0.4 seconds old and must be fully unfolded.
    RunTo(t0 + 2.1);
    Notice().OpenMsg("again");
    RunTo(t0 + 2.5);
    EXPECT_TRUE(Notice().IsShow());
    EXPECT_TRUE(Notice().game()->activeSelf());
    EXPECT_FLOAT_EQ(PanelScaleY(), 1.0f);
    EXPECT_EQ(Shown(), "again");
    RunTo(t0 + 4.5);
    EXPECT_FALSE(Notice().IsShow());
}

TEST_F(UINoticeTest, WithoutItsChildrenItLogsAndStillCloses) {
    // Replaces the template from SetUp, which works because the notice hasn't been opened yet and
    // so has no view. Both lookups fail and are logged, but the closing timer still runs.
    WriteTemplate("UI/UINotice", frame_test::WindowJson("UINotice"));
    engine::LogCapture log;
    const double t0 = engine::Time::unscaledTime;
    Notice().OpenMsg("x");
    EXPECT_TRUE(log.Contains("找不到该控件! Root/BackGround"));
    EXPECT_TRUE(log.Contains("找不到改控件! Root/BackGround/ContentText"));
    EXPECT_TRUE(Notice().IsShow());
    RunTo(t0 + 2.5);
    EXPECT_FALSE(Notice().IsShow());
}

}  // namespace
