/*
 * Checks that GameBgControl puts the background selected in GamePrefs under its UICanvas, first
 * with tiny templates written by the fixture, then in the full game scene. The stored key picks
 * the template, so key 3 gives BG3. The component creates it on its first frame, so each test
 * stores the key before running frames and looks at the result after.
 */
#include "src/App/Game/GameBgControl.h"

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "src/App/AppFixture.h"
#include "src/App/Game/GameScene.h"
#include "src/App/GamePrefs.h"
#include "src/App/RegisterApp.h"
#include "src/App/WindowFixture.h"

namespace {

class GameBgControlTest : public app_test::AppTest {
protected:
    void SetUp() override {
        app_test::AppTest::SetUp();
        // Only keys 1 and 3 get a template, which leaves key 9 free to stand for a missing one.
        for (int key : {1, 3})
            WriteResource("Prefab/GameBg/BG" + std::to_string(key) + ".prefab.json",
                          R"({"name": "BG)" + std::to_string(key) + R"("})");
    }
};

TEST_F(GameBgControlTest, TheSelectedBackgroundGoesUnderTheCanvas) {
    App::GamePrefs::Instance().SetCurGameBgKey(3);
    auto* scene = engine::GameObject::Create("GameBg");
    auto* canvas = engine::GameObject::Create("UICanvas", scene->transform());
    auto* control = scene->AddComponent<Game::GameBgControl>();
    Frames(1);
    ASSERT_TRUE(control->bg);
    EXPECT_EQ(control->bg->name(), "BG3");
    EXPECT_EQ(control->bg->transform()->parent(), canvas->transform());
    EXPECT_EQ(control->parent.Get(), canvas->transform());
    Frames(2);  // only on the first frame
    // Still one child after three frames in all, so later frames add no second copy.
    EXPECT_EQ(canvas->transform()->childCount(), 1);
}

// Each object fails for its own reason: GameBg has no UICanvas child, while GameBg2 has one but
// key 9 has no template. Both leave bg empty and the log names what was not found.
TEST_F(GameBgControlTest, WithoutCanvasOrTemplateTheSceneHasNoBackground) {
    engine::LogCapture log;
    auto* bare = engine::GameObject::Create("GameBg");
    auto* noCanvas = bare->AddComponent<Game::GameBgControl>();
    App::GamePrefs::Instance().SetCurGameBgKey(9);
    auto* scene = engine::GameObject::Create("GameBg2");
    engine::GameObject::Create("UICanvas", scene->transform());
    auto* noTemplate = scene->AddComponent<Game::GameBgControl>();
    Frames(1);
    EXPECT_FALSE(noCanvas->bg);
    EXPECT_FALSE(noTemplate->bg);
    EXPECT_TRUE(log.Contains("UICanvas"));
    EXPECT_TRUE(log.Contains("Prefab/GameBg/BG9"));
}

TEST(GameComponentsTest, RegisteredByName) {
    App::RegisterAppComponents();
    auto made = engine::ComponentRegistry::Create("GameBgControl");
    ASSERT_NE(made, nullptr);
    // The cast proves that the name creates this very type; a non-null pointer alone would also
    // pass for another component.
    EXPECT_NE(dynamic_cast<Game::GameBgControl*>(made.get()), nullptr);
}

}  // namespace

namespace {

// The game scene shows the chosen background from the shipped templates, on a canvas that
// lies behind the table's cards.
class GameSceneBackgroundTest : public app_test::WindowTest {};

TEST_F(GameSceneBackgroundTest, TheChosenBackgroundLiesBehindTheTable) {
    App::GamePrefs::Instance().SetCurGameBgKey(2);
    // The scene is built inside the callback, so its objects are created when Table loads, not
    // when it is registered.
    engine::SceneManager::RegisterScene("Table", [](engine::Scene&) { Game::BuildGameScene(); });
    engine::SceneManager::LoadScene("Table");
    Frames(2);
    auto* canvasGo = engine::GameObject::Find("GameBg/UICanvas");
    ASSERT_NE(canvasGo, nullptr);
    auto* canvas = canvasGo->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->drawsBehindWorld());
    EXPECT_EQ(canvas->worldCamera(), engine::Camera::main());
    // Has to hold before GetChild(0) below, which needs a child to return.
    ASSERT_EQ(canvasGo->transform()->childCount(), 1);
    EXPECT_EQ(canvasGo->transform()->GetChild(0)->gameObject()->name(), "BG2");
}

}  // namespace
