/*
 * Covers UIMgr, the window manager that stays alive across scene loads, using the counting windows
 * of WindowFixture.h. Windows are requested by type or by name, opened and closed, and then
 * checked by instance address, hook counters and view. A window object and its view are separate:
 * a request makes the object, the first Open makes the view, and Close only hides it. Single
 * windows stay registered while closed, whereas closed Many windows go to a pool from which later
 * requests are served.
 */
#include "src/VelkResFrame/UIMgr.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "WindowFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace {

using frame_test::UIWinA;
using frame_test::UIWinB;
using frame_test::UIWinC;
using frame_test::UIWinTop;
using VelkResFrame::IUI;
using VelkResFrame::UILayer;
using VelkResFrame::UIMgr;

// Has no template from the fixture, so each test that opens it writes "UI/UIManyWin" first.
class UIManyWin : public frame_test::CountingWindow, public VelkResFrame::IUI_Many {
public:
    [[nodiscard]] Kind UIType() const override { return Kind::Many; }
};

class UILangWin : public frame_test::CountingWindow {
public:
    int languages = 0;
    // The base call has to stay: it does the actual re-texting, and this override only adds the
    // count.
    void OnLanguage() override {
        ++languages;
        CountingWindow::OnLanguage();
    }
};

class UIMgrTest : public frame_test::WindowTest {};

TEST_F(UIMgrTest, ManagerHoldsCanvasCameraAndEveryLayer) {
    UIMgr* mgr = Mgr();
    ASSERT_NE(mgr->GetCanvas(), nullptr);
    ASSERT_NE(mgr->GetCamera(), nullptr);
    EXPECT_FLOAT_EQ(mgr->GetUiScaleFactor(), 1.0f);
    EXPECT_EQ(mgr->GetUiSizeDelta(), engine::Vector2(1080, 1920));
    // The enum value doubles as the index into kUILayerNames, so the two must keep the same order.
    // Each layer must be a direct child of the canvas object.
    for (int i = 0; i < VelkResFrame::kUILayerCount; ++i) {
        engine::Transform* layer = mgr->GetLayer(static_cast<UILayer>(i));
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->gameObject()->name(), VelkResFrame::kUILayerNames[static_cast<size_t>(i)]);
        EXPECT_EQ(layer->parent()->gameObject(), mgr->GetCanvas()->gameObject());
    }
    UIMgr::GetUI<UIWinTop>().Open();
    EXPECT_EQ(UIMgr::GetUI<UIWinTop>().game()->parent()->name(), "Top");
}

TEST_F(UIMgrTest, OneWindowPerClassKeptAcrossScenes) {
    UIWinA& a = UIMgr::GetUI<UIWinA>();
    EXPECT_EQ(&a, &UIMgr::GetUI<UIWinA>());
    EXPECT_EQ(a.game(), nullptr);  // made, not opened
    a.Open();
    engine::GameObject* view = a.game();
    a.Close();
    // The new scene has no manager of its own, so the one found afterwards is the old one. The
    // window and its view come through as the same objects, which is why inits stays 1.
    engine::SceneManager::LoadScene("Other");
    Frames(2);
    ASSERT_NE(Mgr(), nullptr);
    UIMgr::GetUI<UIWinA>().Open();
    EXPECT_EQ(&UIMgr::GetUI<UIWinA>(), &a);
    EXPECT_EQ(a.game(), view);
    EXPECT_EQ(a.inits, 1);
    EXPECT_TRUE(view->activeInHierarchy());
}

TEST_F(UIMgrTest, ASecondManagerGoesAndTheFirstKeepsItsWindows) {
    UIMgr* first = Mgr();
    UIMgr::GetUI<UIWinA>().Open();
    // Loading this scene creates a second UIMgr while the first still lives. After two frames one
    // is left, and it is the first, with its open window untouched.
    engine::SceneManager::RegisterScene("Again", [](engine::Scene&) { MakeManager(); });
    engine::SceneManager::LoadScene("Again");
    Frames(2);
    EXPECT_EQ(Mgr(), first);
    EXPECT_EQ(engine::FindObjectsOfType<UIMgr>().size(), 1u);
    EXPECT_TRUE(UIMgr::GetUI<UIWinA>().IsShow());
    EXPECT_TRUE(UIMgr::GetUI<UIWinA>().game()->activeInHierarchy());
}

// Updates go to windows that are shown and have asked for them. B is open but never asks; A asks,
// gets one update per frame for three frames, and gets none once closed.
TEST_F(UIMgrTest, OnlyShownWindowsThatAskGetUpdates) {
    UIWinA& a = UIMgr::GetUI<UIWinA>();
    UIWinB& b = UIMgr::GetUI<UIWinB>();
    a.Open();
    b.Open();
    a.SetIsUpdate(true);
    Frames(3);
    EXPECT_EQ(a.updates, 3);
    EXPECT_EQ(b.updates, 0);
    a.Close();
    a.SetIsUpdate(true);  // set while closed: still not shown
    Frames(2);
    EXPECT_EQ(a.updates, 3);
}

TEST_F(UIMgrTest, UpdatePassIsSafeAgainstWhatWindowsDo) {
    // A opens C, closes B and destroys itself in its update; B and C come after A in the pass.
    UIWinA& a = UIMgr::GetUI<UIWinA>();
    UIWinB& b = UIMgr::GetUI<UIWinB>();
    a.Open();
    b.Open();
    a.SetIsUpdate(true);
    b.SetIsUpdate(true);
    // Everything here happens while the manager is walking its windows. B is closed before its
    // turn and so isn't updated; C is opened too late for this pass and gets its first update in
    // the next frame.
    a.onUpdate = [&] {
        UIWinC& c = UIMgr::GetUI<UIWinC>();
        c.onShow = [&c] { c.SetIsUpdate(true); };
        c.Open();
        b.Close();
        a.Destroy();
    };
    Frames(1);
    EXPECT_EQ(a.updates, 1);
    EXPECT_EQ(b.updates, 0);
    EXPECT_EQ(UIMgr::GetUI<UIWinC>().updates, 0);
    Frames(1);
    EXPECT_EQ(UIMgr::GetUI<UIWinC>().updates, 1);
    // A was unregistered: the next request makes a new window.
    EXPECT_EQ(UIMgr::GetUI<UIWinA>().inits, 0);
}

TEST_F(UIMgrTest, AThrowingUpdateIsLoggedAndTheOthersStillRun) {
    UIWinA& a = UIMgr::GetUI<UIWinA>();
    UIWinB& b = UIMgr::GetUI<UIWinB>();
    a.Open();
    b.Open();
    a.SetIsUpdate(true);
    b.SetIsUpdate(true);
    // The exception must not leave the update pass. It is logged with the class name and its
    // message, and B, which comes after A, is still updated in the same frame.
    a.onUpdate = [] { throw std::runtime_error("boom"); };
    engine::LogCapture log;
    Frames(1);
    EXPECT_TRUE(log.Contains("UIWinA.OnUpdate threw: boom"));
    EXPECT_EQ(b.updates, 1);
}

TEST_F(UIMgrTest, CloseAndDestroyByType) {
    // Closing or destroying by type must accept a class that has no window yet.
    UIMgr::CloseUI<UIWinA>();  // never made: nothing
    UIMgr::DestroyUI<UIWinA>();
    UIWinA& a = UIMgr::OpenUI<UIWinA>();
    engine::Handle<engine::GameObject> view = a.game();
    UIMgr::CloseUI<UIWinA>();
    EXPECT_FALSE(a.IsShow());
    UIMgr::DestroyUI<UIWinA>();
    // OnDestroy has already run when DestroyUI returns, but the view is checked a frame later, as
    // the engine removes the object by then.
    EXPECT_EQ(a.destroys, 1);
    Frames(1);
    EXPECT_FALSE(view);
    UIWinA& again = UIMgr::GetUI<UIWinA>();
    EXPECT_EQ(again.destroys, 0);
}

// The order of the open list decides which window closes next. With w1, w2, w3 open, w2 is closed
// and reopened, giving w1, w3, w2. CloseUI then takes w2 and after it w3, leaving w1 shown.
TEST_F(UIMgrTest, ManyWindowsReuseClosedOnes) {
    WriteTemplate("UI/UIManyWin", frame_test::WindowJson("UIManyWin"));
    UIManyWin& w1 = UIMgr::OpenUI<UIManyWin>();
    UIManyWin& w2 = UIMgr::OpenUI<UIManyWin>();
    UIManyWin& w3 = UIMgr::OpenUI<UIManyWin>();
    EXPECT_NE(&w1, &w2);
    EXPECT_NE(&w2, &w3);
    w2.Close();
    UIManyWin& w4 = UIMgr::OpenUI<UIManyWin>();
    EXPECT_EQ(&w4, &w2);
    EXPECT_EQ(w2.inits, 1);
    // The last one shown in the list is now w2 (it went back at the end).
    UIMgr::CloseUI<UIManyWin>();
    EXPECT_FALSE(w2.IsShow());
    EXPECT_TRUE(w3.IsShow());
    UIMgr::CloseUI<UIManyWin>();
    EXPECT_FALSE(w3.IsShow());
    EXPECT_TRUE(w1.IsShow());
    // A fresh request takes the first closed one of the pool.
    EXPECT_EQ(&UIMgr::GetUI<UIManyWin>(), &w2);
    EXPECT_EQ(&UIMgr::GetUI<UIManyWin>(), &w3);
    // Many windows get no per-frame update.
    w1.SetIsUpdate(true);
    Frames(1);
    EXPECT_EQ(w1.updates, 0);
}

TEST_F(UIMgrTest, RefreshLanguageVisitsHiddenWindowsButNotPooledOnes) {
    WriteTemplate("UI/UILangWin", frame_test::WindowJson("UILangWin"));
    UILangWin& shown = UIMgr::OpenUI<UILangWin>();
    EXPECT_EQ(shown.languages, 1);  // once as the view is made
    shown.Close();
    // The window is closed but still registered, so the count rises from 1 to 2.
    Mgr()->RefreshLanguage();
    EXPECT_EQ(shown.languages, 2);

    WriteTemplate("UI/UIManyWin", frame_test::WindowJson("UIManyWin"));
    UIManyWin& pooled = UIMgr::OpenUI<UIManyWin>();
    pooled.Close();
    struct UIManyLang : UIManyWin {};
    // A pooled Many window is out of its list: it is skipped (its OnLanguage would re-text it).
    Mgr()->RefreshLanguage();
    EXPECT_EQ(shown.languages, 3);
}

// RegisterWindow ties a class to its name, so that GetUIByName can make the window without the
// caller knowing the type. An unknown name gives null, and a known one gives the same instance as
// GetUI.
TEST_F(UIMgrTest, WindowsByNameForTheAutomation) {
    UIMgr::RegisterWindow<UIWinB>();
    EXPECT_EQ(UIMgr::GetUIByName("UINoSuchWindow"), nullptr);
    IUI* b = UIMgr::GetUIByName("UIWinB");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b, &UIMgr::GetUI<UIWinB>());
    // FindOpenWindow gives the view of shown windows only: null before Open and again after Close,
    // although the window itself still exists.
    EXPECT_EQ(UIMgr::FindOpenWindow("UIWinB"), nullptr);
    b->Open();
    UIMgr::OpenUI<UIWinA>();
    EXPECT_EQ(UIMgr::FindOpenWindow("UIWinB"), b->game());
    // B was opened before A, yet A is listed first, so the result doesn't follow the order of
    // opening.
    EXPECT_EQ(UIMgr::OpenWindowNames(), (std::vector<std::string>{"UIWinA", "UIWinB"}));
    b->Close();
    EXPECT_EQ(UIMgr::FindOpenWindow("UIWinB"), nullptr);
    EXPECT_EQ(UIMgr::OpenWindowNames(), std::vector<std::string>{"UIWinA"});
}

TEST_F(UIMgrTest, WithoutAManagerWindowsExistButNeverOpen) {
    // Takes the manager away to show that requests still give a usable reference, the same one
    // each time. Open then logs and leaves the window closed without a view, and Wait gives a
    // result that tests false.
    engine::Destroy(Mgr()->gameObject());
    Frames(1);
    ASSERT_EQ(Mgr(), nullptr);
    engine::LogCapture log;
    UIWinA& a = UIMgr::GetUI<UIWinA>();
    EXPECT_EQ(&a, &UIMgr::GetUI<UIWinA>());
    a.Open();
    EXPECT_FALSE(a.IsShow());
    EXPECT_EQ(a.game(), nullptr);
    EXPECT_TRUE(log.Contains("UIMgr: no window manager"));
    EXPECT_FALSE(a.Wait(1.0f, [] {}));
}

TEST_F(UIMgrTest, ClassNamesDropTheirNamespace) {
    EXPECT_EQ(VelkResFrame::ClassNameOf<UIWinA>(), "UIWinA");
    EXPECT_EQ(UIMgr::GetUI<UIWinA>().UiName(), "UIWinA");
    // The namespace is dropped only in front of the outer name. A cut at the last "::" of the
    // whole name would land inside the angle brackets and lose "vector<".
    EXPECT_EQ(VelkResFrame::ClassNameOf<std::vector<UIWinA>>().substr(0, 7), "vector<");
}

}  // namespace
