/*
 * Drives small test windows through opening, closing, reopening and destroying, and samples the
 * scale of "Root" and the alpha of "BG" as frames pass. UIBase_Size animates both ways and delays
 * its close until the fold ends, while UIBase_BgAlpha fades in and closes at once. The windows
 * count their own callbacks, which separates the moment a window stops being shown from the moment
 * OnClose runs. Time moves only through Frames and Seconds, so a value read right after Open is
 * the animation's start.
 */
#include "src/VelkResFrame/UIBase_Size.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "WindowFixture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "src/VelkResFrame/UIBase_BgAlpha.h"

namespace {

using VelkResFrame::UIMgr;

// Counts the callbacks on top of whichever window base is tested. The overrides don't call the
// base's versions, so the animations must work without relying on them.
template <class Base>
class Counted : public Base {
public:
    int inits = 0;
    int shows = 0;
    int closes = 0;
    /// Also counts closes, for a test that outlives the window.
    int* closeCounter = nullptr;
    void OnInit() override { ++inits; }

protected:
    void OnShow() override { ++shows; }
    void OnClose() override {
        ++closes;
        if (closeCounter) ++*closeCounter;
    }
};

class UIPopWin : public Counted<VelkResFrame::UIBase_Size> {};
class UIBareWin : public Counted<VelkResFrame::UIBase_Size> {};
class UIFadeWin : public Counted<VelkResFrame::UIBase_BgAlpha> {};

constexpr const char* kBg =
    R"({"name": "BG", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": "Image", "color": "#00000099"}]})";

class PopInTest : public frame_test::WindowTest {
protected:
    void SetUp() override {
        frame_test::WindowTest::SetUp();
        WriteTemplate("UI/UIPopWin", frame_test::WindowJson("UIPopWin", "", kBg));
        WriteTemplate("UI/UIFadeWin", frame_test::WindowJson("UIFadeWin", "", kBg));
        // No "Root", no "BG".
        WriteTemplate("UI/UIBareWin", R"({"name": "UIBareWin", "children": [{"name": "Panel"}]})");
    }
    template <class W>
    static float RootScale(W& w) {
        // Dereferences the lookup unchecked, so it is for windows whose template has a "Root";
        // UIBareWin has none.
        return w.Find("Root")->transform()->localScale().x;
    }
    template <class W>
    static float BgAlpha(W& w) {
        // Reads the cross-fade colour, not the Image's own colour, so 1 means fully faded in
        // whatever colour the template gives. The template keyword is needed because the type of w
        // depends on W.
        return w.Find("BG")->template GetComponent<engine::Image>()->crossFadeColor().a;
    }
};

TEST_F(PopInTest, PopsInWithOvershootAndFadesTheBackdrop) {
    UIPopWin& w = UIMgr::GetUI<UIPopWin>();
    w.Open();
    // Open sets the start values itself; no frame has run yet, so the dialog can't flash at full
    // size first.
    EXPECT_FLOAT_EQ(RootScale(w), 0.0f);
    EXPECT_FLOAT_EQ(BgAlpha(w), 0.0f);
    EXPECT_TRUE(w.IsShow());
    EXPECT_EQ(w.shows, 1);
    // Past 1 before the end (overshoot), then exactly 1.
    float peak = 0.0f;
    // The peak falls somewhere between start and end, so the largest value of all sampled frames
    // is kept.
    for (int i = 0; i < 15; ++i) {
        Frames(1);
        peak = std::max(peak, RootScale(w));
    }
    EXPECT_GT(peak, 1.05f);
    EXPECT_LE(peak, 1.1f + 1e-4f);
    Seconds(0.1);
    EXPECT_FLOAT_EQ(RootScale(w), 1.0f);
    EXPECT_FLOAT_EQ(BgAlpha(w), 1.0f);
}

TEST_F(PopInTest, OpeningAShownDialogDoesNotRestart) {
    UIPopWin& w = UIMgr::GetUI<UIPopWin>();
    w.Open();
    Seconds(0.5);
    w.Open();
    EXPECT_FLOAT_EQ(RootScale(w), 1.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(RootScale(w), 1.0f);
    // OnShow runs on the second Open as well, though the animation does not.
    EXPECT_EQ(w.shows, 2);
}

TEST_F(PopInTest, CloseFoldsAwayThenHides) {
    UIPopWin& w = UIMgr::GetUI<UIPopWin>();
    w.Open();
    Seconds(0.5);
    w.Close();
    EXPECT_FALSE(w.IsShow());
    EXPECT_TRUE(w.game()->activeSelf());
    // OnClose belongs to the end of the fold. After 0.1 seconds the scale is still between 0 and
    // 1; after 0.25 in total the close is done.
    EXPECT_EQ(w.closes, 0);
    Seconds(0.1);
    EXPECT_GT(RootScale(w), 0.0f);
    EXPECT_LT(RootScale(w), 1.0f);
    EXPECT_LT(BgAlpha(w), 1.0f);
    Seconds(0.15);
    EXPECT_EQ(w.closes, 1);
    EXPECT_FALSE(w.game()->activeSelf());
}

TEST_F(PopInTest, ReopenDuringTheFoldPopsInAndSkipsThatClose) {
    UIPopWin& w = UIMgr::GetUI<UIPopWin>();
    w.Open();
    Seconds(0.5);
    w.Close();
    Seconds(0.1);
    // Opens in the middle of the fold. The second waited next goes well past the time when the old
    // fold would have hidden the view.
    w.Open();
    EXPECT_FLOAT_EQ(RootScale(w), 0.0f);
    Seconds(1.0);
    EXPECT_TRUE(w.IsShow());
    EXPECT_TRUE(w.game()->activeSelf());
    EXPECT_FLOAT_EQ(RootScale(w), 1.0f);
    EXPECT_EQ(w.closes, 0);
}

TEST_F(PopInTest, DestroyDuringTheFoldRunsNoLateClose) {
    UIPopWin& w = UIMgr::GetUI<UIPopWin>();
    // Lives outside the window, because w.closes can't be read once the manager has freed it.
    int closes = 0;
    w.closeCounter = &closes;
    w.Open();
    Seconds(0.5);
    w.Close();
    Frames(1);
    w.Destroy();  // the manager frees the window on its next pass: don't touch `w` after this
    Seconds(0.5);
    EXPECT_EQ(closes, 0);
    // No tween may remain that could still act on the freed window.
    EXPECT_EQ(engine::Tweens::TotalActive(), 0);
}

TEST_F(PopInTest, WithoutRootOrBgItStillOpensAndCloses) {
    UIBareWin& w = UIMgr::GetUI<UIBareWin>();
    engine::LogCapture log;
    w.Open();
    EXPECT_TRUE(w.IsShow());
    EXPECT_TRUE(w.game()->activeSelf());
    // With nothing to fold, the close completes inside the call, so OnClose has run without a
    // frame in between.
    w.Close();
    EXPECT_EQ(w.closes, 1);
    EXPECT_FALSE(w.game()->activeSelf());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(PopInTest, BgAlphaFadesOnceAndClosesAtOnce) {
    UIFadeWin& w = UIMgr::GetUI<UIFadeWin>();
    w.Open();
    EXPECT_FLOAT_EQ(BgAlpha(w), 0.0f);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(BgAlpha(w), 1.0f);
    w.Open();  // shown already: no second fade
    EXPECT_FLOAT_EQ(BgAlpha(w), 1.0f);
    w.Close();
    EXPECT_FALSE(w.IsShow());
    EXPECT_FALSE(w.game()->activeSelf());
    EXPECT_EQ(w.closes, 1);
    // Closing makes the next Open fade again, from 0.
    w.Open();
    EXPECT_FLOAT_EQ(BgAlpha(w), 0.0f);
}

}  // namespace
