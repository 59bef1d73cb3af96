#pragma once
// Window tests of the app shell: the shipped data folder (window manager, templates, atlases)
// with the shipped window manager in a scene of its own. Skipped when the asset build hasn't run.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Core.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "src/App/RegisterApp.h"
#include "src/Common/RegisterCommon.h"
#include "src/Common/UIButton.h"
#include "src/Common/UIText.h"
#include "src/VelkResFrame/RegisterResFrame.h"
#include "src/VelkResFrame/UIMgr.h"
#include "support/EngineFixture.h"
#include "support/ShippedData.h"
#include "support/ShippedWindows.h"
#include "support/WindowProbes.h"

namespace app_test {

class WindowTest : public test::EngineTest, protected test::WindowProbes {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        const char* data = test::ShippedWindowData();
        if (!data) COVE_NEEDS_SHIPPED_DATA("no shipped data folder (build the asset build first)");
        App::RegisterAppComponents();
        test::StartShippedWindows(data);
        Frames(1);
        ASSERT_NE(VelkResFrame::UIMgr::Instance(), nullptr);
    }
    void TearDown() override {
        test::EngineTest::TearDown();
        test::StopShippedWindows();
    }

    static void Seconds(double s) { engine::Engine::Instance().RunSeconds(s); }

    /// A window's child by path, its button pressed, its text, and whether it shows.
    using WindowProbes::Child;
    using WindowProbes::Tap;
    static std::string Text(const VelkResFrame::IUI& window, const std::string& path) {
        auto* go = Child(window, path);
        auto* text = go ? go->GetComponent<Common::UIText>() : nullptr;
        return text ? text->text() : "<no text " + path + ">";
    }
    static bool Shown(const VelkResFrame::IUI& window, const std::string& path) {
        auto* go = Child(window, path);
        return go && go->activeInHierarchy();
    }

    /// The shipped manager's camera shows 19.2 units over the 1920 pixels of the screen, centred:
    /// the canvas pixel of a point of its world.
    static engine::Vector2 Pixel(float x, float y) { return {540.0f + 100.0f * x, 960.0f + 100.0f * y}; }
    static void ExpectAt(engine::GameObject* go, engine::Vector2 pixel, float tolerance = 0.05f) {
        ASSERT_NE(go, nullptr);
        EXPECT_NEAR(go->transform()->position().x, pixel.x, tolerance);
        EXPECT_NEAR(go->transform()->position().y, pixel.y, tolerance);
    }

    /// The active children of `parent` named `name`.
    static std::vector<engine::GameObject*> Active(engine::Transform* parent, const std::string& name) {
        std::vector<engine::GameObject*> out;
        if (!parent) return out;
        for (int i = 0; i < parent->childCount(); ++i) {
            engine::GameObject* go = parent->GetChild(i)->gameObject();
            if (go->name() == name && go->activeSelf() && !go->IsDestroying()) out.push_back(go);
        }
        return out;
    }
};

}  // namespace app_test
