/*
 * Follows a window through its life: GetUI hands out the object, Open builds the view from its
 * template, Close hides it and Destroy drops it. It also checks the lookups by path, the timed
 * sequences a window owns, and how Root is fitted to the screen's safe area. The view and the
 * state flags are separate: a window can lose its view and still report being shown. Test windows
 * count their callbacks, and time moves only through Frames and Seconds.
 */
#include "src/VelkResFrame/UIBase.h"

#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "engine/routine/Routines.h"
#include "engine/ui/Image.h"

namespace {

using frame_test::UIMissing;
using frame_test::UIWinA;
using frame_test::UIWinB;
using frame_test::UIWinTop;
using VelkResFrame::UIMgr;

class UIBaseTest : public frame_test::WindowTest {};

TEST_F(UIBaseTest, OpeningTwiceInitsOnceAndShowsTwice) {
    UIWinA& w = UIMgr::GetUI<UIWinA>();
    // Fetching the window doesn't initialise it; that waits for the first Open.
    EXPECT_FALSE(w.IsInit());
    w.Open();
    w.Open();
    EXPECT_EQ(w.inits, 1);
    EXPECT_EQ(w.shows, 2);
    EXPECT_TRUE(w.IsInit());
    EXPECT_TRUE(w.IsShow());
    ASSERT_NE(w.game(), nullptr);
    EXPECT_EQ(w.game()->name(), "UIWinA");
    EXPECT_TRUE(w.game()->activeInHierarchy());
}

TEST_F(UIBaseTest, LastOpenedDrawsOnTopOfItsLayer) {
    UIWinA& a = UIMgr::GetUI<UIWinA>();
    UIWinB& b = UIMgr::GetUI<UIWinB>();
    a.Open();
    b.Open();
    // Sibling indices can be compared only under one parent, so this is checked first.
    ASSERT_EQ(a.game()->parent(), b.game()->parent());
    EXPECT_GT(b.game()->transform()->GetSiblingIndex(), a.game()->transform()->GetSiblingIndex());
    a.Open();
    EXPECT_GT(a.game()->transform()->GetSiblingIndex(), b.game()->transform()->GetSiblingIndex());
}

TEST_F(UIBaseTest, CloseHidesAndReopenKeepsTheView) {
    UIWinA& w = UIMgr::GetUI<UIWinA>();
    w.Open();
    engine::GameObject* view = w.game();
    // Switched on so that the later check shows Close switching it off.
    w.SetIsUpdate(true);
    w.Close();
    EXPECT_FALSE(w.IsShow());
    EXPECT_FALSE(w.IsUpdate());
    EXPECT_FALSE(view->activeSelf());
    EXPECT_EQ(w.closes, 1);
    w.Open();
    EXPECT_EQ(w.game(), view);
    EXPECT_EQ(w.inits, 1);
    EXPECT_TRUE(view->activeSelf());
}

TEST_F(UIBaseTest, OpenAfterDestroyBuildsAFreshView) {
    UIWinA& w = UIMgr::GetUI<UIWinA>();
    w.Open();
    // A handle, because a raw pointer couldn't tell later that the object is gone.
    engine::Handle<engine::GameObject> oldView = w.game();
    w.Destroy();
    EXPECT_EQ(w.destroys, 1);
    EXPECT_EQ(w.game(), nullptr);
    // The state flags stay as they were.
    EXPECT_TRUE(w.IsShow());
    EXPECT_TRUE(w.IsInit());
    // Both flags are still true here, so Open has to go by the missing view to know that it must
    // build and initialise again.
    w.Open();
    EXPECT_EQ(w.inits, 2);
    ASSERT_NE(w.game(), nullptr);
    // The old view is removed with a delay, so its handle is checked after a frame.
    Frames(1);
    EXPECT_FALSE(oldView);
    EXPECT_TRUE(w.game()->activeInHierarchy());
}

TEST_F(UIBaseTest, MissingTemplateLeavesTheWindowClosed) {
    engine::LogCapture log;
    UIMissing& w = UIMgr::GetUI<UIMissing>();
    w.Open();
    EXPECT_TRUE(log.Contains("内部资源为空！ UI/UIMissing"));
    EXPECT_EQ(w.game(), nullptr);
    EXPECT_FALSE(w.IsInit());
    EXPECT_FALSE(w.IsShow());
    EXPECT_EQ(w.inits, 0);
    // Without a view, Close and Show must do nothing: neither callback count moves.
    w.Close();
    w.Show();
    EXPECT_EQ(w.closes, 0);
    EXPECT_EQ(w.shows, 0);
    EXPECT_EQ(w.Find("Root"), nullptr);
    EXPECT_TRUE(UIMgr::OpenWindowNames().empty());
}

TEST_F(UIBaseTest, FindMissesAreLoggedWithTheirPath) {
    // Replaces the window's template with one that has an Image on "Top" and none on "Root", which
    // the typed cases need.
    WriteTemplate("UI/UIWinB",
                  frame_test::WindowJson("UIWinB", R"({"name": "Top", "components": [{"type": "Image"}]})"));
    UIWinB& w = UIMgr::GetUI<UIWinB>();
    w.Open();
    struct Case {
        const char* what;
        // Held as a function so that the lookup runs inside the loop, under that case's own log
        // capture.
        std::function<bool()> find;  // true when something was found
        bool found;
        const char* logged;  // nullptr: nothing logged
    };
    // The plain and the typed miss have different messages that differ in a single character, so
    // each expected text must be matched as it stands. Passing true as the last argument silences
    // a miss; searching under a null parent is an ordinary miss, not a crash.
    const std::vector<Case> cases = {
        {"plain hit", [&] { return w.Find("Root/Top") != nullptr; }, true, nullptr},
        {"plain miss", [&] { return w.Find("Root/Nope") != nullptr; }, false, "找不到该控件! Root/Nope"},
        {"typed hit", [&] { return w.Find<engine::Image>("Root/Top") != nullptr; }, true, nullptr},
        {"typed miss", [&] { return w.Find<engine::Image>("Root/Nope") != nullptr; }, false,
         "找不到改控件! Root/Nope"},
        {"no component", [&] { return w.Find<engine::Image>("Root") != nullptr; }, false,
         "没有组件! <Image>"},
        {"ignored miss", [&] { return w.Find(w.game(), "Root/Nope", true) != nullptr; }, false, nullptr},
        {"ignored typed", [&] { return w.Find<engine::Image>(w.game(), "Root", true) != nullptr; }, false,
         nullptr},
        {"under nothing", [&] { return w.Find(nullptr, "Root", false) != nullptr; }, false,
         "找不到该控件! Root"},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        EXPECT_EQ(c.find(), c.found) << c.what;
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.what;
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << c.what;
        } else {
            EXPECT_TRUE(log.Lines().empty()) << c.what;
        }
    }
}

TEST_F(UIBaseTest, SequencesStopWhenTheWindowCloses) {
    UIWinA& w = UIMgr::GetUI<UIWinA>();
    int fired = 0;
    int kept = 0;
    // Set before Open, since that is the call that triggers it.
    w.onShow = [&] { w.Wait(2.0f, [&] { ++fired; }); };
    w.Open();
    // Started on the manager, not on the window: a closed window's sequence must not outlive it.
    UIMgr::Instance()->StartCor([](int& n) -> engine::Routine {
        // The counter comes in as a parameter rather than a capture: the lambda is a temporary
        // that is gone when the coroutine resumes, so a captured variable would dangle, while the
        // reference to kept stays valid through the test.
        co_await engine::WaitForSeconds(2.0f);
        ++n;
    }(kept));
    Seconds(1.0);
    // Closed after 1 of the 2 seconds. At 3 seconds in total the manager's sequence has fired and
    // the window's has been dropped.
    w.Close();
    Seconds(2.0);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(kept, 1);
}

TEST_F(UIBaseTest, WaitAndEndOfFrameCallBack) {
    UIWinA& w = UIMgr::GetUI<UIWinA>();
    w.Open();
    std::vector<std::string> calls;
    w.Wait(0.5f, [&] { calls.push_back("wait"); });
    w.WaitForEndOfFrame([&] { calls.push_back("frame"); });
    auto stopped = w.Wait(0.5f, [&] { calls.push_back("stopped"); });
    // The result is false even though a running sequence was stopped, so the next line asks the
    // scheduler instead of trusting the return value.
    EXPECT_FALSE(w.StopCor(stopped));
    EXPECT_FALSE(engine::Routines::IsRunning(stopped));
    EXPECT_FALSE(w.StopCor({}));
    Frames(1);
    // The end-of-frame callback was requested after the wait but arrives first.
    EXPECT_EQ(calls, std::vector<std::string>{"frame"});
    Seconds(0.6);
    EXPECT_EQ(calls, (std::vector<std::string>{"frame", "wait"}));
}

// The safe area is given in screen pixels, the expected offsets in canvas units.
struct SafeAreaCase {
    const char* name;
    int width;
    int height;
    engine::Rect safeArea;
    engine::Vector2 offsetMin;
    engine::Vector2 offsetMax;
};

class SafeAreaTest : public UIBaseTest, public ::testing::WithParamInterface<SafeAreaCase> {};

TEST_P(SafeAreaTest, RootFitsTheSafeAreaInPortraitOnly) {
    const SafeAreaCase& c = GetParam();
    engine::Screen::SetSize(c.width, c.height);
    engine::Screen::SetSafeArea(c.safeArea);
    // Lets the canvas take on the new screen size before the window opens and fits its Root.
    Frames(1);
    UIWinA& w = UIMgr::GetUI<UIWinA>();
    w.Open();
    auto* root = w.Find("Root")->rectTransform();
    ASSERT_NE(root, nullptr);
    // The offsets are the insets divided by the canvas scale, negative at the right and top. For
    // "half" the scale is 540 / 1080 = 0.5: left 20 / 0.5 = 40, bottom 30 / 0.5 = 60, right 540 -
    // 520 = 20 gives -40, and top 1170 - 1110 = 60 gives -120. "landscape" has side insets too but
    // expects zeros, because only portrait screens are fitted.
    EXPECT_NEAR(root->offsetMin().x, c.offsetMin.x, 1e-3f);
    EXPECT_NEAR(root->offsetMin().y, c.offsetMin.y, 1e-3f);
    EXPECT_NEAR(root->offsetMax().x, c.offsetMax.x, 1e-3f);
    EXPECT_NEAR(root->offsetMax().y, c.offsetMax.y, 1e-3f);
}

// The manager's canvas follows the width: 1080 wide is 1 pixel per unit, 540 wide is 0.5.
INSTANTIATE_TEST_SUITE_P(
    Screens, SafeAreaTest,
    ::testing::Values(SafeAreaCase{"full", 1080, 1920, {0, 0, 1080, 1920}, {0, 0}, {0, 0}},
                      SafeAreaCase{"notch", 1080, 1920, {0, 60, 1080, 1760}, {0, 60}, {0, -100}},
                      SafeAreaCase{"half", 540, 1170, {20, 30, 500, 1080}, {40, 60}, {-40, -120}},
                      SafeAreaCase{"landscape", 1920, 1080, {60, 0, 1800, 1080}, {0, 0}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
