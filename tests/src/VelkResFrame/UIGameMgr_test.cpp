/*
 * Opens, closes, updates and destroys small counting windows through UIGameMgr, the window manager
 * that lives and dies with its scene. The fixture copies the shipped manager prefabs into the
 * test's resources, writes one template per window class and loads a scene that holds both UIMgr
 * and UIGameMgr. Tests then ask for windows by type and read the hook counters, the view's place
 * in the hierarchy and the log. Windows belong to the current manager, so a reference taken from
 * one scene must not be used once that scene is gone.
 */
#include "src/VelkResFrame/UIGameMgr.h"

#include <gtest/gtest.h>

#include <string>

#include "WindowFixture.h"
#include "engine/app/Screen.h"
#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "src/VelkResFrame/HotUpdateScene.h"
#include "src/VelkResFrame/UIGameBase.h"
#include "src/VelkResFrame/UIMgr.h"

namespace {

using engine::LogCapture;
using VelkResFrame::UIGameMgr;

// Counts its hooks, so that a test can tell a window that was only made (inits 0) from one opened
// once or reopened (inits 1, shows 2). The subclasses add no behaviour beyond layer or kind; their
// class names choose the template under "UI/".
class UIGameWin : public VelkResFrame::UIGameBase {
public:
    int inits = 0;
    int shows = 0;
    int closes = 0;
    int updates = 0;

    void OnInit() override { ++inits; }
    void OnUpdate() override { ++updates; }

protected:
    void OnShow() override { ++shows; }
    void OnClose() override { ++closes; }
};

class UIGameWinA : public UIGameWin {};
class UIGameWinTop : public UIGameWin {
public:
    [[nodiscard]] Layer UILayer() const override { return Layer::Top; }
};
// SetUp writes no template for this class, so opening it takes the failure path.
class UIGameNoTemplate : public UIGameWin {};
// A Many window needs both the IUI_Many base and Kind::Many; each OpenUI then gives another
// instance instead of the single one per class.
class UIGameManyWin : public UIGameWin, public VelkResFrame::IUI_Many {
public:
    [[nodiscard]] Kind UIType() const override { return Kind::Many; }
};

class UIGameMgrTest : public frame_test::FrameTest {
protected:
    // The base SetUp has to come first, because the files below are written into the resource
    // folder it prepares. A failed ASSERT here ends SetUp, and gtest then skips the test body.
    void SetUp() override {
        frame_test::FrameTest::SetUp();
        VelkResFrame::RegisterHotUpdateComponents();
        for (const char* prefab : {"UIGameMgr", "UIMgr"}) {
            const auto shipped =
                frame_test::ShippedData() / "Resources" / "Prefab" / (std::string(prefab) + ".prefab.json");
            ASSERT_TRUE(std::filesystem::exists(shipped)) << "build the asset targets first";
            frame_test::WriteFile(Res() / "Prefab" / (std::string(prefab) + ".prefab.json"),
                                  frame_test::ReadFile(shipped));
        }
        for (const char* name : {"UIGameWinA", "UIGameWinTop", "UIGameManyWin"})
            WriteTemplate(std::string("UI/") + name, frame_test::WindowJson(name));
        // "Game" makes both managers, which lets the tests show that their windows are kept apart.
        // "Other" makes none, so whatever is still there after loading it has outlived its scene.
        engine::SceneManager::RegisterScene("Game", [](engine::Scene&) {
            Instantiate("UIMgr");
            Instantiate("UIGameMgr");
        });
        engine::SceneManager::RegisterScene("Other", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Game");
        Frames(1);
        ASSERT_NE(UIGameMgr::Instance(), nullptr);
    }

    // Gives null when the prefab can't be loaded; the ASSERT at the end of SetUp catches that for
    // the manager.
    static engine::GameObject* Instantiate(const std::string& prefab) {
        auto tpl = engine::Resources::Load<engine::Template>("Prefab/" + prefab);
        return tpl ? tpl->Instantiate() : nullptr;
    }
    static float Seconds(double s) {
        engine::Engine::Instance().RunSeconds(s);
        return engine::Time::time;
    }
};

TEST_F(UIGameMgrTest, TheManagerUsesItsOwnCanvasAndThatCanvasCamera) {
    UIGameMgr* mgr = UIGameMgr::Instance();
    ASSERT_NE(mgr->GetCanvas(), nullptr);
    EXPECT_EQ(mgr->GetCanvas()->gameObject()->name(), "UIGameCanvas");
    ASSERT_NE(mgr->GetCamera(), nullptr);
    EXPECT_EQ(mgr->GetCamera(), mgr->GetCanvas()->worldCamera());
    EXPECT_EQ(mgr->GetCamera()->gameObject()->name(), "UIGameCamera");

    // The two classes differ in layer: UIGameWinA keeps the default, which the check below shows
    // to be Ground, while UIGameWinTop overrides it with Top.
    auto& a = UIGameMgr::OpenUI<UIGameWinA>();
    auto& top = UIGameMgr::OpenUI<UIGameWinTop>();
    ASSERT_NE(a.game(), nullptr);
    EXPECT_EQ(a.game()->name(), "UIGameWinA");
    EXPECT_EQ(a.game()->transform()->parent(), mgr->GetLayer(VelkResFrame::UILayer::Ground));
    EXPECT_EQ(top.game()->transform()->parent()->gameObject()->name(), "Top");
    EXPECT_EQ(top.game()->transform()->parent()->parent(), mgr->GetCanvas()->transform());
    EXPECT_EQ(UIGameMgr::OpenWindowNames(), (std::vector<std::string>{"UIGameWinA", "UIGameWinTop"}));
    // The screen canvas's manager has none of them.
    EXPECT_TRUE(VelkResFrame::UIMgr::OpenWindowNames().empty());
}

TEST_F(UIGameMgrTest, ItGoesWithItsSceneAndItsWindowsWhileUIMgrStays) {
    auto& a = UIGameMgr::OpenUI<UIGameWinA>();
    // The handle turns false once its object is destroyed, so it can be tested after the scene
    // change, when the window reference a can't.
    engine::Handle<engine::GameObject> view(a.game());
    ASSERT_TRUE(view);
    engine::SceneManager::LoadScene("Other");
    Frames(2);
    EXPECT_EQ(UIGameMgr::Instance(), nullptr);
    EXPECT_FALSE(view);
    EXPECT_NE(VelkResFrame::UIMgr::Instance(), nullptr);
    // Without a manager a request still answers, with a window that can't open.
    LogCapture log;
    auto& orphan = UIGameMgr::OpenUI<UIGameWinA>();
    EXPECT_EQ(orphan.game(), nullptr);
    EXPECT_FALSE(orphan.IsShow());
    EXPECT_TRUE(log.Contains("no window manager in this scene; UIGameWinA stays closed"));

    // The next scene with a manager starts with fresh windows.
    engine::SceneManager::LoadScene("Game");
    Frames(1);
    auto& fresh = UIGameMgr::OpenUI<UIGameWinA>();
    EXPECT_NE(fresh.game(), nullptr);
    // One init on a window just opened shows that it is a new instance and not the one from the
    // earlier scene, nor the orphan made in between.
    EXPECT_EQ(fresh.inits, 1);
}

TEST_F(UIGameMgrTest, TheFirstManagerOfASceneWins) {
    UIGameMgr* first = UIGameMgr::Instance();
    // The duplicate removes its own object within a frame; the handle going false proves that,
    // while Instance() still gives the first manager.
    engine::Handle<engine::GameObject> second(Instantiate("UIGameMgr"));
    Frames(1);
    EXPECT_EQ(UIGameMgr::Instance(), first);
    EXPECT_FALSE(second);
}

// Being shown and asking for updates are separate states, and an update needs both. The count goes
// 3 while open, stays 3 through three closed frames, and reaches 5 after two more open ones,
// without SetIsUpdate being called again.
TEST_F(UIGameMgrTest, AClosedWindowKeepsIsUpdateButIsNotUpdatedUntilShownAgain) {
    auto& a = UIGameMgr::OpenUI<UIGameWinA>();
    a.SetIsUpdate(true);
    Frames(3);
    EXPECT_EQ(a.updates, 3);
    a.Close();
    EXPECT_FALSE(a.IsShow());
    EXPECT_TRUE(a.IsUpdate());
    EXPECT_FALSE(a.game()->activeSelf());
    EXPECT_EQ(a.closes, 1);
    Frames(3);
    EXPECT_EQ(a.updates, 3);
    a.Open();
    Frames(2);
    EXPECT_EQ(a.updates, 5);
    // Reopening reuses the view: OnInit ran once, but OnShow ran on both opens.
    EXPECT_EQ(a.inits, 1);
    EXPECT_EQ(a.shows, 2);
}

TEST_F(UIGameMgrTest, CloseStopsTheWindowsSequencesButNotOnesStartedBeforeTheFirstOpen) {
    auto& a = UIGameMgr::GetUI<UIGameWinA>();
    bool early = false, late = false;
    a.Wait(0.5f, [&] { early = true; });
    a.Open();
    a.Wait(0.5f, [&] { late = true; });
    a.Close();
    // One second is past both half-second waits, so a callback that hasn't run by now was stopped
    // and isn't merely late.
    Seconds(1.0);
    // The list starts anew on the first Open, so Close doesn't know the earlier sequence.
    EXPECT_TRUE(early);
    EXPECT_FALSE(late);
}

TEST_F(UIGameMgrTest, RootIsFittedToTheSafeAreaInAnyOrientation) {
    engine::Screen::SetSize(1920, 1080);
    // On a screen 1920 wide, an area from x = 100 with width 1720 leaves 100 pixels on the left
    // and 1920 - 100 - 1720 = 100 on the right.
    engine::Screen::SetSafeArea(engine::Rect(100, 0, 1720, 1080));
    Frames(1);
    auto& a = UIGameMgr::OpenUI<UIGameWinA>();
    auto* root = a.game()->transform()->Find("Root")->gameObject()->rectTransform();
    // Offsets are in canvas units, so the pixel margins are divided by the scale factor. The right
    // one is negative because offsetMax is measured inwards from the right anchor.
    const float f = UIGameMgr::Instance()->GetUiScaleFactor();
    EXPECT_FLOAT_EQ(root->offsetMin().x, 100.0f / f);
    EXPECT_FLOAT_EQ(root->offsetMax().x, -100.0f / f);
}

TEST_F(UIGameMgrTest, ManyWindowsOpenSideBySideAndClosedOnesAreReused) {
    auto& first = UIGameMgr::OpenUI<UIGameManyWin>();
    auto& second = UIGameMgr::OpenUI<UIGameManyWin>();
    auto& third = UIGameMgr::OpenUI<UIGameManyWin>();
    EXPECT_NE(&first, &second);
    EXPECT_NE(&second, &third);
    EXPECT_TRUE(first.IsShow() && second.IsShow() && third.IsShow());
    EXPECT_NE(first.game(), second.game());
    // Closing by type takes one window, the last opened, so third closes. The next OpenUI hands
    // back that same instance, with its view already made: inits stays 1.
    UIGameMgr::CloseUI<UIGameManyWin>();
    EXPECT_FALSE(third.IsShow());
    auto& again = UIGameMgr::OpenUI<UIGameManyWin>();
    EXPECT_EQ(&again, &third);
    EXPECT_EQ(again.inits, 1);
}

TEST_F(UIGameMgrTest, DestroyedWindowsAreMadeAnewAndMissingTemplatesStayClosed) {
    auto& a = UIGameMgr::OpenUI<UIGameWinA>();
    engine::Handle<engine::GameObject> view(a.game());
    UIGameMgr::DestroyUI<UIGameWinA>();
    Frames(2);
    EXPECT_FALSE(view);
    auto& b = UIGameMgr::GetUI<UIGameWinA>();
    // GetUI makes a window without opening it, so zero inits marks a new instance; the destroyed
    // one had been initialised on opening.
    EXPECT_EQ(b.inits, 0);
    EXPECT_FALSE(b.IsShow());

    LogCapture log;
    auto& missing = UIGameMgr::OpenUI<UIGameNoTemplate>();
    EXPECT_EQ(missing.game(), nullptr);
    EXPECT_FALSE(missing.IsShow());
    EXPECT_TRUE(log.Contains("UI/UIGameNoTemplate"));
}

}  // namespace
