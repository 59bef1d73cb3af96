// The shipped window templates (the data folder the asset build made) against the windows that
// use them, and the framework's test scene end to end: a tap on its button shows the toast.

#include <gtest/gtest.h>

#include <algorithm>

#include "FrameFixture.h"
#include "engine/animation/RegisterAnimation.h"
#include "engine/assets/Template.h"
#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "src/Common/RegisterCommon.h"
#include "src/Common/UIText.h"
#include "src/VelkResFrame/UIFrameTest.h"
#include "src/VelkResFrame/UIMgr.h"
#include "src/VelkResFrame/UINotice.h"

namespace {

using VelkResFrame::UIMgr;

// Every child path each window looks up. Add a window's paths here when its template ships.
struct LookedUp {
    // Doubles as the template's file name: the test loads "UI/" plus this string.
    const char* window;
    std::vector<const char*> paths;
};
const std::vector<LookedUp> kLookedUp = {
    {"UINotice", {"Root", "Root/BackGround", "Root/BackGround/ContentText"}},
    {"UIFrameTest", {"Root", "BG", "Root/Panel/ToastBt", "Root/Panel/CloseBt"}},
};

class ShippedWindowsTest : public frame_test::FrameTest {
protected:
    void SetUp() override {
        frame_test::FrameTest::SetUp();
        Common::RegisterCommonComponents();
        engine::RegisterAnimationComponents();
        // A fatal failure in SetUp keeps the test body from running, so without built data the
        // tests stop at this message.
        ASSERT_TRUE(
            std::filesystem::exists(frame_test::ShippedData() / "Resources" / "Prefab" / "UIMgr.prefab.json"))
            << "build the asset targets first";
        engine::Application::SetDataPath(frame_test::ShippedData().string());
        engine::Resources::SetRoot("");
        VelkResFrame::RegisterFrameworkTestScene();
    }

    /// Window templates: the files directly in the window folders.
    static std::vector<std::string> WindowTemplates() {
        // Listing a folder can also return files from folders below it. A path with exactly one
        // slash, such as "UI/UINotice", is kept; "UI/Frame/x" has two and is dropped.
        std::vector<std::string> out;
        for (const char* folder : {"UI", "UIIsland"})
            for (const auto& path : engine::Resources::List(typeid(engine::Template), folder))
                if (std::count(path.begin(), path.end(), '/') == 1) out.push_back(path);
        return out;
    }
};

// Templates of the game's own windows name game components this layer doesn't know; the app's
// tests build those with every component registered.
bool OnlyUnknownComponents(const std::vector<std::string>& problems) {
    // The check for an empty list is needed because all_of is true on an empty range; without it a
    // template that built with no problem would be skipped as unknown. A single problem of another
    // kind makes this false, so the template goes on to be checked and fails.
    return !problems.empty() && std::all_of(problems.begin(), problems.end(), [](const std::string& p) {
        return p.find("unknown component type") != std::string::npos;
    });
}

TEST_F(ShippedWindowsTest, EveryWindowTemplateBuildsWithARoot) {
    const auto templates = WindowTemplates();
    // An empty listing would let the loop pass without testing anything.
    ASSERT_FALSE(templates.empty());
    int built = 0;
    for (const auto& path : templates) {
        auto tpl = engine::Resources::Load<engine::Template>(path);
        ASSERT_TRUE(tpl) << path;
        std::vector<std::string> problems;
        engine::GameObject* view = tpl->Instantiate(nullptr, &problems);
        ASSERT_NE(view, nullptr) << path;
        if (OnlyUnknownComponents(problems)) {
            // Destroyed before the skip too, so no view is left over for the next template.
            engine::DestroyImmediate(view);
            continue;
        }
        ++built;
        EXPECT_TRUE(problems.empty()) << path << ": " << problems.front();
        EXPECT_NE(view->transform()->Find("Root"), nullptr) << path << " has no direct child Root";
        engine::DestroyImmediate(view);
    }
    // Guards against a run in which nearly all templates were skipped for unknown components.
    EXPECT_GE(built, 2);
}

TEST_F(ShippedWindowsTest, EveryPathAWindowLooksUpIsInItsTemplate) {
    for (const auto& window : kLookedUp) {
        // Loaded from "UI" whatever folder the window itself reports, so a window of another
        // folder can't be listed in kLookedUp as it stands.
        auto tpl = engine::Resources::Load<engine::Template>(std::string("UI/") + window.window);
        ASSERT_TRUE(tpl) << window.window;
        engine::GameObject* view = tpl->Instantiate();
        for (const char* path : window.paths)
            EXPECT_NE(view->transform()->Find(path), nullptr) << window.window << " lacks " << path;
        engine::DestroyImmediate(view);
    }
}

TEST_F(ShippedWindowsTest, EveryKnownWindowOpensWithoutAMissingChild) {
    engine::SceneManager::LoadScene("UITest");
    // The scene brings the UIMgr, and the frames let it start before the windows are asked for.
    Frames(2);
    ASSERT_NE(UIMgr::Instance(), nullptr);
    const auto templates = WindowTemplates();
    int opened = 0;
    for (const auto& name : UIMgr::RegisteredWindowNames()) {
        VelkResFrame::IUI* window = UIMgr::GetUIByName(name);
        ASSERT_NE(window, nullptr);
        // An empty UiPath stands for the "UI" folder: UINotice with an empty path gives
        // "UI/UINotice". The window object must exist first, since it supplies the path, but
        // nothing is loaded yet.
        std::string path = (window->UiPath().empty() ? "UI" : window->UiPath()) + "/" + name;
        // Registered windows without a shipped template, such as ones made for other tests, are
        // passed over.
        if (std::find(templates.begin(), templates.end(), path) == templates.end()) continue;
        // Starts after the window was fetched, so the errors checked are those of opening it and
        // of its first frame.
        engine::LogCapture log;
        window->Open();
        Frames(1);
        EXPECT_TRUE(window->IsShow()) << name;
        // Lines below error level are turned into an empty string and pass; an error fails the
        // comparison and so prints its own text.
        for (const auto& line : log.Lines())
            EXPECT_EQ(line.level == engine::LogLevel::Error ? line.text : "", "") << name;
        ++opened;
    }
    EXPECT_GE(opened, 2);
}

TEST_F(ShippedWindowsTest, TappingTheTestButtonShowsTheToast) {
    engine::SceneManager::LoadScene("UITest");
    Frames(2);
    auto& test = UIMgr::GetUI<VelkResFrame::UIFrameTest>();
    // The test never opens this window: the scene itself has to.
    ASSERT_TRUE(test.IsShow());
    engine::Engine::Instance().RunSeconds(0.5);  // popped in

    engine::GameObject* button = test.Find("Root/Panel/ToastBt");
    ASSERT_NE(button, nullptr);
    engine::Vector3 corners[4];
    // Corners 0 and 2 are diagonal opposites, so their midpoint is the button's centre. With
    // corners at (440, 300) and (640, 400) the tap would land on (540, 350). This has to be
    // measured after the pop-in, when the button has its final size and place.
    button->rectTransform()->GetWorldCorners(corners);
    // The screen canvas places world space at screen pixels.
    const float x = (corners[0].x + corners[2].x) * 0.5f;
    const float y = (corners[0].y + corners[2].y) * 0.5f;
    engine::InputSystem::InjectPointerDown(x, y);
    // The pointer stays down long enough for the swell to grow past 1.1.
    engine::Engine::Instance().RunSeconds(0.2);
    EXPECT_GT(button->transform()->localScale().y, 1.1f);  // the press swell
    // Released at the point where it went down, so that the press and release count as one tap.
    engine::InputSystem::InjectPointerUp(x, y);
    Frames(2);
    EXPECT_EQ(test.Presses(), 1);

    auto& notice = UIMgr::GetUI<VelkResFrame::UINotice>();
    ASSERT_TRUE(notice.IsShow());
    EXPECT_EQ(UIMgr::FindOpenWindow("UINotice"), notice.game());
    auto* text = notice.Find<Common::UIText>("Root/BackGround/ContentText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), VelkResFrame::UIFrameTest::kToastText);
    // The comparison depends on order: the dialog comes before the toast.
    EXPECT_EQ(UIMgr::OpenWindowNames(), (std::vector<std::string>{"UIFrameTest", "UINotice"}));

    // Long enough for the toast to close by itself and for the button to shrink back to its normal
    // scale.
    engine::Engine::Instance().RunSeconds(2.5);
    EXPECT_FALSE(notice.IsShow());
    EXPECT_FLOAT_EQ(button->transform()->localScale().y, 1.0f);

    // The close button closes the dialog after its fold.
    test.Find<engine::Button>("Root/Panel/CloseBt")->Press();
    // A closing window stops counting as open at once, while its view stays active until the fold
    // has ended.
    EXPECT_EQ(UIMgr::FindOpenWindow("UIFrameTest"), nullptr);
    engine::Engine::Instance().RunSeconds(0.3);
    EXPECT_FALSE(test.game()->activeSelf());
}

}  // namespace
