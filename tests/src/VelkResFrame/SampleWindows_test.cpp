// The sample windows UIMany and UIMy with their shipped templates.

#include <gtest/gtest.h>

#include <string>

#include "WindowFixture.h"
#include "engine/ui/Button.h"
#include "src/Common/RegisterCommon.h"
#include "src/Common/UIText.h"
#include "src/VelkResFrame/UIMany.h"
#include "src/VelkResFrame/UIMy.h"

namespace {

using VelkResFrame::UIMany;
using VelkResFrame::UIMgr;
using VelkResFrame::UIMy;
namespace fs = std::filesystem;

class SampleWindowsTest : public frame_test::WindowTest {
protected:
    void SetUp() override {
        frame_test::WindowTest::SetUp();
        // Must run before a window opens, because the templates name components such as UIText by
        // type.
        Common::RegisterCommonComponents();
        const auto shipped = frame_test::ShippedData() / "Resources" / "UI";
        for (const char* name : {"UIMany", "UIMy"}) {
            const auto file = shipped / (std::string(name) + ".prefab.json");
            ASSERT_TRUE(fs::exists(file)) << "build the asset targets first";
            // The two templates are copied into the test's own resource folder, so the windows
            // load them by the usual "UI/<name>" path.
            frame_test::WriteFile(Res() / "UI" / file.filename(), frame_test::ReadFile(file));
        }
        fs::copy(shipped / "Frame", Res() / "UI" / "Frame", fs::copy_options::recursive);
    }
    // Returns void because the ASSERT macros need it. A failed ASSERT leaves this function only,
    // not the test that called it.
    static void Click(VelkResFrame::IUI& window, const char* path) {
        auto* t = window.game()->transform()->Find(path);
        ASSERT_NE(t, nullptr) << path;
        auto* button = t->gameObject()->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        // Fires the handlers directly, without pointer input or hit testing.
        button->onClick.Invoke();
    }
};

TEST_F(SampleWindowsTest, OpeningUIManyThreeTimesGivesThreeWindowsOnTheMiddleLayer) {
    auto& a = UIMgr::OpenUI<UIMany>();
    auto& b = UIMgr::OpenUI<UIMany>();
    auto& c = UIMgr::OpenUI<UIMany>();
    // With no closed UIMany to take back, each call has to make another window.
    EXPECT_NE(&a, &b);
    EXPECT_NE(&b, &c);
    for (UIMany* w : {&a, &b, &c}) {
        ASSERT_NE(w->game(), nullptr);
        EXPECT_TRUE(w->IsShow());
        EXPECT_EQ(w->game()->transform()->parent(), Mgr()->GetLayer(VelkResFrame::UILayer::Middle));
    }
    // Lets the pop-in finish before the close button is used.
    Seconds(0.5);
    // Its close button folds that one window away; the others stay.
    Click(b, "Root/CloseBt");
    Seconds(0.5);
    EXPECT_FALSE(b.IsShow());
    EXPECT_FALSE(b.game()->activeSelf());
    EXPECT_TRUE(a.IsShow());
    EXPECT_TRUE(c.IsShow());
    // b is the one closed window of the three, so the fourth open takes it back instead of
    // building a fourth view.
    EXPECT_EQ(&UIMgr::OpenUI<UIMany>(), &b);
}

TEST_F(SampleWindowsTest, UIMyShowsItsClassNameAndFoldsAwayOnItsCloseButton) {
    auto& my = UIMgr::OpenUI<UIMy>();
    ASSERT_NE(my.game(), nullptr);
    // The lookup is not checked for null first, so a template without this path crashes the test.
    auto* title =
        my.game()->transform()->Find("Root/TitleText")->gameObject()->GetComponent<Common::UIText>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "UIMy");
    EXPECT_EQ(my.UILayer(), VelkResFrame::UILayer::Middle);
    Seconds(0.5);
    Click(my, "Root/CloseBt");
    // The shown flag drops at the click, before the animation has run, so it can't be used to tell
    // whether the view is still visible.
    EXPECT_FALSE(my.IsShow());
    // The pop-out runs first; the view goes inactive when it ends.
    EXPECT_TRUE(my.game()->activeSelf());
    Seconds(0.3);
    EXPECT_FALSE(my.game()->activeSelf());
}

}  // namespace
