/*
 * Runs the hot-update scene against a local HTTP server and checks what reaches the disk, the
 * loader's widgets and the rendered pixels. The fixture points the engine and the path helper at
 * that server. Each test then sets the version list and bundles before loading the scene, because
 * the loader begins fetching as frames run. Progress is driven by stepping frames under a
 * real-time deadline, since the server answers on its own thread.
 */
#include "src/VelkResFrame/HotUpdateScene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "FrameFixture.h"
#include "HotUpdateServer.h"
#include "engine/app/Application.h"
#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlBackend.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/web/Web.h"
#include "src/Common/RegisterCommon.h"
#include "src/VelkResFrame/BaseLoad.h"
#include "src/VelkResFrame/PathHelper.h"

namespace {

using VelkResFrame::BaseLoad;

class HotUpdateSceneTest : public frame_test::FrameTest {
protected:
    void SetUp() override {
        frame_test::FrameTest::SetUp();
        ASSERT_TRUE(server_.ok());
        Common::RegisterCommonComponents();
        engine::Resources::SetRoot((frame_test::ShippedData() / "Resources").string());
        engine::Application::SetVersion("2.3.0");
        // The address has to be in place before a test loads the scene. The application version
        // set above equals the "Version:2.3.0" line that both tests serve.
        VelkResFrame::Mgr::PathHelper::SetResServerUrl(server_.BaseUrl());
        VelkResFrame::RegisterHotUpdateScene();
        // An empty scene is enough here: the tap test only checks that the active scene's name
        // becomes "Main".
        engine::SceneManager::RegisterScene("Main", [](engine::Scene&) {});
    }
    void TearDown() override {
        // Requests are cancelled while server_ is still alive, as members are destroyed only after
        // TearDown has returned.
        engine::Web::CancelAll();
        frame_test::FrameTest::TearDown();
    }

    // Steps one frame at a time until the loader raises enterGame, looking the loader up afresh
    // after each frame. On a timeout of 30 seconds it returns false, and load holds the last
    // lookup, which may be null.
    static bool Pump(BaseLoad*& load) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < end) {
            Frames(1);
            load = engine::FindObjectOfType<BaseLoad>();
            if (load && load->enterGame) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    frame_test::HotUpdateServer server_;
};

TEST_F(HotUpdateSceneTest, TheSceneRunsTheLoaderOnItsScreenAndATapLoadsMain) {
    server_.SetVersionList("Version:2.3.0\nui_frame:2\n");
    server_.SetBundle("ui_frame", "bundle bytes");
    ASSERT_TRUE(engine::SceneManager::LoadScene(VelkResFrame::kHotUpdateSceneName));
    BaseLoad* load = nullptr;
    ASSERT_TRUE(Pump(load)) << "build the asset targets first";
    // The template's references reached the loader.
    ASSERT_TRUE(load->text);
    ASSERT_TRUE(load->fill);
    ASSERT_TRUE(load->progressPercentageText);
    EXPECT_EQ(load->text->gameObject()->name(), "Status");
    EXPECT_EQ(load->text->text(), BaseLoad::kTapToEnter);
    EXPECT_EQ(load->progressPercentageText->text(), "100%");
    EXPECT_EQ(load->fill->fillAmount(), 1.0f);
    EXPECT_EQ(frame_test::ReadFile(Downloaded() / "ui_frame"), "bundle bytes");

    engine::InputSystem::InjectPointerDown(540, 960);
    // A frame between press and release lets the input system see them as two separate events.
    Frames(1);
    engine::InputSystem::InjectPointerUp(540, 960);
    Frames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Main");
}

TEST_F(HotUpdateSceneTest, TheScreenShowsTheBarFillingOnThePanel) {
    // The last argument 0 keeps a driver already chosen in the environment. It must be set before
    // the backend is created.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    auto backend = engine::SdlBackend::CreateSoftware(540, 960);
    if (!backend) GTEST_SKIP() << "no software renderer";
    engine::Screen::SetSize(540, 960);
    engine::RenderPipeline::Instance().SetBackend(std::move(backend));
    server_.SetVersionList("Version:2.3.0\nslow:1\n");
    // 400000 bytes in pieces of at most 16384 make 25 pieces, so at 40 ms each the download lasts
    // about a second. One piece is roughly 4 percent, which gives several chances to catch the bar
    // between 30 and 70.
    server_.SetBundle("slow", frame_test::PatternBytes(400000, 8), frame_test::HotUpdateServer::Mode::Slow);
    ASSERT_TRUE(engine::SceneManager::LoadScene(VelkResFrame::kHotUpdateSceneName));

    // Screen pixels at this size: the canvas is at half scale, the bar spans x 52..488 at y 470
    // (the percentage is written over its middle).
    auto green = [](const engine::ImageData& shot, int x, int y) {
        // Four bytes per pixel, rows from the top: in a shot 540 wide, (60, 470) starts at byte
        // (470 * 540 + 60) * 4 = 1015440.
        const uint8_t* p = &shot.rgba[static_cast<size_t>((y * shot.width + x) * 4)];
        return p[1] > p[0] + 40 && p[1] > p[2] + 40;
    };
    bool sawHalf = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    BaseLoad* load = nullptr;
    while (std::chrono::steady_clock::now() < end) {
        Frames(1);
        load = engine::FindObjectOfType<BaseLoad>();
        if (!load || load->enterGame) break;
        const std::string percent = load->progressPercentageText ? load->progressPercentageText->text() : "";
        // Guards std::stoi, which throws on text without a leading number. For "45%" it reads 45
        // and stops at the sign.
        if (sawHalf || percent.size() < 2 || percent.back() != '%') continue;
        const int value = std::stoi(percent);
        // The bar is 436 pixels wide, so 30 percent ends near x 183 and 70 percent near x 357.
        // Within this window x 60 is certainly filled and x 480 certainly not.
        if (value < 30 || value > 70) continue;
        auto shot = engine::Screenshot::Capture();
        ASSERT_TRUE(shot.has_value());
        EXPECT_TRUE(green(*shot, 60, 470)) << percent;
        EXPECT_FALSE(green(*shot, 480, 470)) << percent;
        sawHalf = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(sawHalf);
    ASSERT_TRUE(load && load->enterGame);
    Frames(1);
    auto shot = engine::Screenshot::Capture();
    ASSERT_TRUE(shot.has_value());
    engine::Screenshot::WritePng(*shot, "/tmp/hotupdate-shot.png");
    // The sample points avoid the middle of the bar, where the percentage text could cover the
    // green.
    for (int x : {60, 150, 400, 480}) EXPECT_TRUE(green(*shot, x, 470)) << x;
    const uint8_t* panel = &shot->rgba[static_cast<size_t>((400 * shot->width + 270) * 4)];
    EXPECT_GT(panel[0], 220) << "the panel is cream";
    const uint8_t* backdrop = &shot->rgba[static_cast<size_t>((20 * shot->width + 20) * 4)];
    EXPECT_GT(backdrop[2], backdrop[0] + 60) << "the backdrop is sea blue";
}

}  // namespace
