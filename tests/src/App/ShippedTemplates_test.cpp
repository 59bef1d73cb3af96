// Every shipped window and prefab template against the whole game's component registry: each
// builds without a problem, and each window template has its direct child "Root".

#include <gtest/gtest.h>

#include <algorithm>

#include "WindowFixture.h"
#include "engine/animation/RegisterAnimation.h"
#include "engine/physics/PhysicsComponents.h"
#include "src/Island/RegisterIsland.h"
#include "src/VelkResFrame/HotUpdateScene.h"

namespace {

class ShippedTemplatesTest : public app_test::WindowTest {
protected:
    void SetUp() override {
        app_test::WindowTest::SetUp();
        if (IsSkipped()) return;
        engine::RegisterPhysicsComponents();
        engine::RegisterAnimationComponents();
        VelkResFrame::RegisterHotUpdateScene();  // the loader's own components, as the program does
        Island::RegisterIslandComponents();      // the island's windows carry its components
    }

    // With directOnly, a path counts only if it has exactly one slash: "UI/A" is kept, "UI/Part/A"
    // is left out.
    static std::vector<std::string> TemplatesIn(const char* folder, bool directOnly) {
        std::vector<std::string> out;
        for (const auto& path : engine::Resources::List(typeid(engine::Template), folder))
            if (!directOnly || std::count(path.begin(), path.end(), '/') == 1) out.push_back(path);
        return out;
    }
};

TEST_F(ShippedTemplatesTest, EveryTemplateBuildsWithoutAProblem) {
    int windows = 0;
    for (const char* folder : {"UI", "UIIsland", "Prefab"}) {
        // Window folders are searched at their top level only and need a "Root" child. Prefabs are
        // taken from all depths and have no such rule.
        const bool isWindowFolder = std::string_view(folder) != "Prefab";
        for (const auto& path : TemplatesIn(folder, isWindowFolder)) {
            auto tpl = engine::Resources::Load<engine::Template>(path);
            ASSERT_TRUE(tpl) << path;
            std::vector<std::string> problems;
            engine::GameObject* view = tpl->Instantiate(nullptr, &problems);
            ASSERT_NE(view, nullptr) << path;
            // Reading the first problem is valid here because googletest evaluates the message
            // only when the check fails, and then the list is not empty.
            EXPECT_TRUE(problems.empty()) << path << ": " << problems.front();
            if (isWindowFolder) {
                EXPECT_NE(view->transform()->Find("Root"), nullptr) << path << " has no direct child Root";
                ++windows;
            }
            // Removes each view and runs a frame before the next template is built, so views do
            // not pile up.
            engine::DestroyImmediate(view);
            Frames(1);
        }
    }
    // Guards against an empty listing, with which the loops would pass without building a window.
    // Prefabs are not counted.
    EXPECT_GE(windows, 10);
}

}  // namespace
