/*
 * Prepares the ground for window tests: it builds view templates as JSON, supplies windows that
 * count their hooks, and loads a scene with the real manager. WindowTest writes a template for
 * each of its standard windows before loading the scene, so a test can open them at once. Tests
 * that need other windows write their own template under "UI/" plus the class name before the
 * first Open.
 */
#pragma once
// Window tests: the shipped window manager (Prefab/UIMgr) in a scene of its own, test window
// templates written per test, and small windows that count what happens to them.

#include <string>
#include <vector>

#include "FrameFixture.h"
#include "engine/assets/Template.h"
#include "engine/core/Core.h"
#include "engine/ui/EventSystem.h"
#include "src/VelkResFrame/UIBase.h"
#include "src/VelkResFrame/UIMgr.h"

namespace frame_test {

/// A stretched view with a direct child "Root" (and more children when given).
inline std::string WindowJson(const std::string& name, const std::string& rootChildren = "",
                              const std::string& extraChildren = "") {
    std::string root =
        R"({"name": "Root", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}})";
    // Inserts the children just before Root's closing brace, which must therefore be its last
    // character. Both child arguments are bare JSON objects separated by commas, without brackets;
    // extraChildren become siblings of Root.
    if (!rootChildren.empty()) root.insert(root.size() - 1, R"(, "children": [)" + rootChildren + "]");
    return R"({"name": ")" + name +
           R"(", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "children": [)" +
           root + (extraChildren.empty() ? "" : ", " + extraChildren) + "]}";
}

/// A window that records its hooks.
class CountingWindow : public VelkResFrame::UIBase {
public:
    int inits = 0;
    int shows = 0;
    int closes = 0;
    int updates = 0;
    int destroys = 0;
    // Optional hooks for acting from inside a manager call, such as closing another window during
    // the update pass. An empty one is skipped.
    std::function<void()> onUpdate;
    std::function<void()> onShow;

    void OnInit() override { ++inits; }
    void OnUpdate() override {
        // Counts before calling the hook, so an update that throws is still counted.
        ++updates;
        if (onUpdate) onUpdate();
    }

protected:
    void OnShow() override {
        ++shows;
        if (onShow) onShow();
    }
    void OnClose() override { ++closes; }
    void OnDestroy() override { ++destroys; }
};

// The manager keeps one window per class and finds templates by class name, so each window a test
// needs side by side is a class of its own.
class UIWinA : public CountingWindow {};
class UIWinB : public CountingWindow {};
class UIWinC : public CountingWindow {};
class UIWinTop : public CountingWindow {
public:
    [[nodiscard]] Layer UILayer() const override { return Layer::Top; }
};
// Left out of the templates written in SetUp, so it stands for a window whose view can't be
// loaded.
class UIMissing : public CountingWindow {};

class WindowTest : public FrameTest {
protected:
    // The order matters: the manager's prefab must be in the resource folder before "Start" is
    // loaded, as that scene instantiates it. "Other" stays empty for tests that change scenes.
    void SetUp() override {
        FrameTest::SetUp();
        const auto shipped = ShippedData() / "Resources" / "Prefab" / "UIMgr.prefab.json";
        ASSERT_TRUE(fs::exists(shipped)) << "build the asset targets first";
        WriteFile(Res() / "Prefab" / "UIMgr.prefab.json", ReadFile(shipped));
        for (const char* name : {"UIWinA", "UIWinB", "UIWinC", "UIWinTop"})
            WriteTemplate(std::string("UI/") + name, WindowJson(name));
        engine::SceneManager::RegisterScene("Start", [](engine::Scene&) { MakeManager(); });
        engine::SceneManager::RegisterScene("Other", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Start");
        Frames(1);
        ASSERT_NE(Mgr(), nullptr);
    }

    // Also serves to make a second manager on purpose. Gives null if the prefab can't be loaded.
    static engine::GameObject* MakeManager() {
        auto tpl = engine::Resources::Load<engine::Template>("Prefab/UIMgr");
        return tpl ? tpl->Instantiate() : nullptr;
    }
    // Asks anew each time, so it gives null once the manager has been destroyed.
    static VelkResFrame::UIMgr* Mgr() { return VelkResFrame::UIMgr::Instance(); }
    static float Seconds(double s) {
        engine::Engine::Instance().RunSeconds(s);
        return engine::Time::time;
    }
};

}  // namespace frame_test
