// The back key (Escape) and the press gate of closing windows.

#include <gtest/gtest.h>

#include <string>

#include "WindowFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "src/VelkResFrame/UIBase_Size.h"
#include "src/VelkResFrame/UIMgr.h"

namespace {

using VelkResFrame::UIMgr;

// `name` goes into the JSON unescaped, so a quote or a backslash in it would break the template.
std::string ButtonJson(const std::string& name, float y) {
    return R"({"name": ")" + name +
           R"(", "rectTransform": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [200, 120], "anchoredPosition": [0, )" +
           std::to_string(y) + R"(]}, "components": [{"type": "Image"}, {"type": "Button"}]})";
}

// A pop-in dialog whose buttons count their presses; the close button and "OkBt" close it.
class Dialog : public VelkResFrame::UIBase_Size {
public:
    int closePresses = 0;
    int okPresses = 0;
    int refusePresses = 0;

    // The listeners are added here and not in OnShow, which runs again at every reopening: there a
    // second listener would join the first and one tap would count twice. The counters go up
    // before Close(), so they tell presses apart from closings.
    void OnInit() override {
        Bind("Root/Panel/CloseBt", [this] {
            ++closePresses;
            Close();
        });
        Bind("Root/Panel/OkBt", [this] {
            ++okPresses;
            Close();
        });
        Bind("Root/Panel/RefuseBt", [this] { ++refusePresses; });
    }
    engine::Button* ButtonAt(const std::string& path) { return Find<engine::Button>(path); }

protected:
    void OnShow() override {}

private:
    // A path that finds no button is passed over without an error; the press counter then just
    // stays at 0. The actions capture the window itself, so they must not run after it is gone.
    void Bind(const std::string& path, std::function<void()> action) {
        if (auto* b = Find<engine::Button>(path)) b->onClick.AddListener(std::move(action));
    }
};

class UIDialogLow : public Dialog {
public:
    [[nodiscard]] Layer UILayer() const override { return Layer::Middle; }
};
class UIDialogTop : public Dialog {
public:
    [[nodiscard]] Layer UILayer() const override { return Layer::Top; }
};
// A top window without a close button of its own (a consent question, the in-game bar).
class UINoClose : public frame_test::CountingWindow {
public:
    [[nodiscard]] Layer UILayer() const override { return Layer::Guide; }
};
// It has no close button either, like UINoClose, but the key treats the two in opposite ways: it
// passes over this overlay and stops at UINoClose.
class UIToast : public frame_test::CountingWindow, public VelkResFrame::IUI_Overlay {
public:
    [[nodiscard]] Layer UILayer() const override { return Layer::Other; }
};

class BackKeyTest : public frame_test::WindowTest {
protected:
    void SetUp() override {
        frame_test::WindowTest::SetUp();
        // The buttons are 120 high and centred at 300, 0 and -300, so they cover 240..360, -60..60
        // and -360..-240: none overlap, and all fit the panel's -400..400. Their names must match
        // the paths bound in Dialog::OnInit.
        const std::string panel =
            R"({"name": "Panel", "rectTransform": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [800, 800]}, "children": [)" +
            ButtonJson("CloseBt", 300) + "," + ButtonJson("OkBt", 0) + "," + ButtonJson("RefuseBt", -300) +
            "]}";
        for (const char* name : {"UIDialogLow", "UIDialogTop"})
            WriteTemplate(std::string("UI/") + name, frame_test::WindowJson(name, panel));
        for (const char* name : {"UINoClose", "UIToast"})
            WriteTemplate(std::string("UI/") + name, frame_test::WindowJson(name));
    }
    // The release gets a frame of its own, so the next Back() is a new press and not a key still
    // held down.
    static void Back() {
        engine::InputSystem::InjectKeyDown(engine::KeyCode::Escape);
        Frames(1);
        engine::InputSystem::InjectKeyUp(engine::KeyCode::Escape);
        Frames(1);
    }
};

TEST_F(BackKeyTest, EscapeClosesTheTopWindowThroughItsCloseButton) {
    auto& low = UIMgr::OpenUI<UIDialogLow>();
    auto& top = UIMgr::OpenUI<UIDialogTop>();
    UIMgr::OpenUI<UIToast>();  // a toast over both is looked through
    Back();
    EXPECT_EQ(top.closePresses, 1);
    EXPECT_FALSE(top.IsShow());
    EXPECT_TRUE(low.IsShow());
    // The wait gives the closed dialog's pop-out time to run before the key comes again.
    Seconds(0.3);
    Back();
    EXPECT_EQ(low.closePresses, 1);
    EXPECT_FALSE(low.IsShow());
    // Nothing left with a close button: the key does nothing.
    Seconds(0.3);
    Back();
    EXPECT_EQ(low.closePresses, 1);
    EXPECT_EQ(top.closePresses, 1);
}

TEST_F(BackKeyTest, ATopWindowWithoutACloseButtonKeepsTheKey) {
    // If the key fell through to the next window that has a close button, this dialog would count
    // one press and close.
    auto& dialog = UIMgr::OpenUI<UIDialogLow>();
    auto& question = UIMgr::OpenUI<UINoClose>();
    Back();
    EXPECT_TRUE(question.IsShow());
    EXPECT_TRUE(dialog.IsShow());
    EXPECT_EQ(dialog.closePresses, 0);
}

TEST_F(BackKeyTest, AClosingWindowTakesNoMorePresses) {
    auto& dialog = UIMgr::OpenUI<UIDialogTop>();
    Seconds(0.3);
    engine::PointerEventData tap;
    dialog.ButtonAt("Root/Panel/OkBt")->OnPointerClick(tap);
    // Same frame, the pop-out has just begun and the view still shows: a second tap is refused.
    ASSERT_TRUE(dialog.game()->activeSelf());
    dialog.ButtonAt("Root/Panel/RefuseBt")->OnPointerClick(tap);
    // Press() reaches the button without a pointer event, so the gate has to hold on this path
    // too; if it let the call through, okPresses would be 2.
    dialog.ButtonAt("Root/Panel/OkBt")->Press();
    EXPECT_EQ(dialog.okPresses, 1);
    EXPECT_EQ(dialog.refusePresses, 0);
    // Reopened, it answers again.
    Seconds(0.3);
    dialog.Open();
    dialog.ButtonAt("Root/Panel/RefuseBt")->OnPointerClick(tap);
    EXPECT_EQ(dialog.refusePresses, 1);
}

}  // namespace
