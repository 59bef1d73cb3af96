// The two window systems share one implementation: the same cases run against UIMgr/UIBase and
// UIGameMgr/UIGameBase, and where their table of differences says they part, each is held to its
// own row.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowFixture.h"
#include "engine/app/Screen.h"
#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "src/VelkResFrame/HotUpdateScene.h"
#include "src/VelkResFrame/UIBase.h"
#include "src/VelkResFrame/UIGameBase.h"
#include "src/VelkResFrame/UIGameMgr.h"
#include "src/VelkResFrame/UIMgr.h"

namespace {

using engine::LogCapture;

// Counts the calls of each hook, so one body of tests can compare what the two window bases do.
template <class Base>
class TwinWindow : public Base {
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

// Many windows of such a class can be open at once, where other classes have a single one.
template <class Base>
class TwinMany : public TwinWindow<Base>, public VelkResFrame::IUI_Many {
public:
    [[nodiscard]] VelkResFrame::UIType UIType() const override { return VelkResFrame::UIType::Many; }
};

// Each twin is a named class of its own because SetUp writes one template per class, under "UI/"
// and the class name.
class UITwinA : public TwinWindow<VelkResFrame::UIBase> {};
class UITwinB : public TwinWindow<VelkResFrame::UIBase> {};
class UITwinMany : public TwinMany<VelkResFrame::UIBase> {};
class UIGameTwinA : public TwinWindow<VelkResFrame::UIGameBase> {};
class UIGameTwinB : public TwinWindow<VelkResFrame::UIGameBase> {};
class UIGameTwinMany : public TwinMany<VelkResFrame::UIGameBase> {};

// One row of the comparison: a manager, its traits and the window classes that belong to it. The
// typed tests reach them only through these aliases, so SceneTwin must offer the same names.
struct ScreenTwin {
    using Mgr = VelkResFrame::UIMgr;
    using Traits = VelkResFrame::UIMgrTraits;
    using A = UITwinA;
    using B = UITwinB;
    using Many = UITwinMany;
};

struct SceneTwin {
    using Mgr = VelkResFrame::UIGameMgr;
    using Traits = VelkResFrame::UIGameMgrTraits;
    using A = UIGameTwinA;
    using B = UIGameTwinB;
    using Many = UIGameTwinMany;
};

template <class Twin>
class WindowTwinTest : public frame_test::FrameTest {
protected:
    using Mgr = typename Twin::Mgr;
    using Traits = typename Twin::Traits;
    using A = typename Twin::A;
    using B = typename Twin::B;
    using Many = typename Twin::Many;

    // The order matters: components and templates have to be in place before the "Game" scene
    // loads, since its builder instantiates both manager prefabs. Both managers exist in either
    // run, so each is tested beside the other.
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
        for (const char* name :
             {"UITwinA", "UITwinB", "UITwinMany", "UIGameTwinA", "UIGameTwinB", "UIGameTwinMany"})
            WriteTemplate(std::string("UI/") + name, frame_test::WindowJson(name));
        engine::SceneManager::RegisterScene("Game", [](engine::Scene&) {
            Instantiate("UIMgr");
            Instantiate("UIGameMgr");
        });
        engine::SceneManager::RegisterScene("Other", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Game");
        Frames(1);
        // Instantiate() gives null for a template that does not load, and the scene builder
        // ignores that; a missing manager is caught here.
        ASSERT_NE(Mgr::Instance(), nullptr);
    }

    static engine::GameObject* Instantiate(const std::string& prefab) {
        auto tpl = engine::Resources::Load<engine::Template>("Prefab/" + prefab);
        return tpl ? tpl->Instantiate() : nullptr;
    }
    static void Seconds(double s) { engine::Engine::Instance().RunSeconds(s); }
};

using Twins = ::testing::Types<ScreenTwin, SceneTwin>;
// Puts the manager's name into the test names in place of a bare type index.
class TwinNames {
public:
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, ScreenTwin> ? "UIMgr" : "UIGameMgr";
    }
};
TYPED_TEST_SUITE(WindowTwinTest, Twins, TwinNames);

TYPED_TEST(WindowTwinTest, OneWindowPerClassOpenedTwiceInitsOnceAndTheLastOpenedDrawsOnTop) {
    using Mgr = typename TestFixture::Mgr;
    // GetUI hands out the window without showing it: `shows` is 2 at the end, one for each
    // a.Open().
    auto& a = Mgr::template GetUI<typename TestFixture::A>();
    EXPECT_EQ(&a, &Mgr::template GetUI<typename TestFixture::A>());
    a.Open();
    auto& b = Mgr::template OpenUI<typename TestFixture::B>();
    EXPECT_EQ(a.game()->transform()->parent(), b.game()->transform()->parent());
    EXPECT_GT(b.game()->transform()->GetSiblingIndex(), a.game()->transform()->GetSiblingIndex());
    // Opening a window that is already open shows it again and moves it to the front, but adds no
    // second entry to the open names.
    a.Open();
    EXPECT_EQ(a.inits, 1);
    EXPECT_EQ(a.shows, 2);
    EXPECT_GT(a.game()->transform()->GetSiblingIndex(), b.game()->transform()->GetSiblingIndex());
    EXPECT_EQ(Mgr::OpenWindowNames().size(), 2u);
}

TYPED_TEST(WindowTwinTest, ClosedWindowsAreNotUpdatedAndIsUpdateFollowsTheCloseOrder) {
    using Mgr = typename TestFixture::Mgr;
    using Traits = typename TestFixture::Traits;
    auto& a = Mgr::template OpenUI<typename TestFixture::A>();
    a.SetIsUpdate(true);
    this->Frames(2);
    EXPECT_EQ(a.updates, 2);
    a.Close();
    EXPECT_FALSE(a.IsShow());
    EXPECT_FALSE(a.game()->activeSelf());
    EXPECT_EQ(a.closes, 1);
    // Where closing stops updates, the flag is cleared and reopening does not set it again, so the
    // count stays at 2. Elsewhere the flag outlasts the closing and the two frames after reopening
    // make it 4.
    EXPECT_EQ(a.IsUpdate(), !Traits::kCloseStopsUpdates);
    this->Frames(2);
    EXPECT_EQ(a.updates, 2);
    a.Open();
    this->Frames(2);
    EXPECT_EQ(a.updates, Traits::kCloseStopsUpdates ? 2 : 4);
    EXPECT_EQ(a.inits, 1);
}

TYPED_TEST(WindowTwinTest, AWaitOfAClosedWindowNeverRuns) {
    using Mgr = typename TestFixture::Mgr;
    auto& a = Mgr::template OpenUI<typename TestFixture::A>();
    bool ran = false, kept = false;
    a.Wait(2.0f, [&] { ran = true; });
    this->Seconds(1.0);
    a.Close();
    // By now 3 s have passed in all, so the 2 s wait would have fired had Close() not ended it.
    this->Seconds(2.0);
    EXPECT_FALSE(ran);
    // A sequence started before the first Open is dropped from the list only where it starts anew.
    auto& b = Mgr::template GetUI<typename TestFixture::B>();
    // The wait is set before the first Open(). Where that Open() begins a fresh list, Close() no
    // longer knows this wait and it fires after 0.5 s; where the list is kept, Close() ends it
    // with the others.
    b.Wait(0.5f, [&] { kept = true; });
    b.Open();
    b.Close();
    this->Seconds(1.0);
    EXPECT_EQ(kept, TestFixture::Traits::kFreshSequencesOnFirstOpen);
}

TYPED_TEST(WindowTwinTest, ManyWindowsReuseClosedOnes) {
    using Mgr = typename TestFixture::Mgr;
    using Many = typename TestFixture::Many;
    auto& first = Mgr::template OpenUI<Many>();
    auto& second = Mgr::template OpenUI<Many>();
    auto& third = Mgr::template OpenUI<Many>();
    EXPECT_NE(&first, &second);
    EXPECT_NE(first.game(), third.game());
    second.Close();
    auto& again = Mgr::template OpenUI<Many>();
    EXPECT_EQ(&again, &second);
    EXPECT_EQ(again.inits, 1);
    // `third` was created later than `again` but opened earlier, and it stays: the window opened
    // last is the one closed, not the one created last.
    Mgr::template CloseUI<Many>();
    EXPECT_FALSE(again.IsShow());
    EXPECT_TRUE(third.IsShow());
}

TYPED_TEST(WindowTwinTest, FindMissesLogTheSameTexts) {
    using Mgr = typename TestFixture::Mgr;
    auto& a = Mgr::template OpenUI<typename TestFixture::A>();
    LogCapture log;
    // Three different misses: an untyped search, a typed search for a node that is not there, and
    // a typed search on a node that lacks the component. The first two texts differ in one
    // character (该 and 改), so each must be matched as it stands.
    EXPECT_EQ(a.Find("Root/Nope"), nullptr);
    EXPECT_TRUE(log.Contains("找不到该控件! Root/Nope"));
    EXPECT_EQ(a.template Find<Common::UIText>("Root/Gone"), nullptr);
    EXPECT_TRUE(log.Contains("找不到改控件! Root/Gone"));
    EXPECT_EQ(a.template Find<Common::UIText>("Root"), nullptr);
    EXPECT_TRUE(log.Contains("没有组件! <UIText>"));
}

TYPED_TEST(WindowTwinTest, SafeAreaFitFollowsTheOrientationRule) {
    using Mgr = typename TestFixture::Mgr;
    // A landscape screen with 100 pixels cut off at the left. A manager that fits only in portrait
    // leaves the root at 0; the other moves it by 100 pixels, divided by the scale factor to get
    // UI units, so a factor of 2 would give 50.
    engine::Screen::SetSize(1920, 1080);
    engine::Screen::SetSafeArea(engine::Rect(100, 0, 1720, 1080));
    this->Frames(1);
    auto& a = Mgr::template OpenUI<typename TestFixture::A>();
    auto* root = a.Find("Root")->rectTransform();
    const float f = Mgr::Instance()->GetUiScaleFactor();
    EXPECT_FLOAT_EQ(root->offsetMin().x, TestFixture::Traits::kSafeAreaPortraitOnly ? 0.0f : 100.0f / f);
}

TYPED_TEST(WindowTwinTest, TheManagerOutlivesTheSceneOnlyWhereItIsKept) {
    using Mgr = typename TestFixture::Mgr;
    auto& a = Mgr::template OpenUI<typename TestFixture::A>();
    // The handle can still be asked after the load whether the view lives. `a` itself must not be
    // used from there on, as it may have gone with its manager.
    engine::Handle<engine::GameObject> view(a.game());
    engine::SceneManager::LoadScene("Other");
    this->Frames(2);
    EXPECT_EQ(Mgr::Instance() != nullptr, TestFixture::Traits::kKeptAcrossLoads);
    EXPECT_EQ(static_cast<bool>(view), TestFixture::Traits::kKeptAcrossLoads);
}

}  // namespace
