/*
 * Gives each test an engine whose data path points at a temporary folder that starts empty. Tests
 * fill it through the write helpers, then load through the normal resource calls, and the folder
 * is deleted when the test ends. Removing a file also clears the resource cache, while writing one
 * does not, so a path that was already loaded may still answer from the cache after it is
 * overwritten.
 */
#pragma once
// Tests of the island's resource look-ups and effect pool: an empty engine with a Resources
// folder of the test's own, written by the test.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/RenderComponents.h"
#include "engine/util/Image.h"
#include "src/Island/World/Scene/BaseFx.h"
#include "src/Island/World/Scene/FxControl.h"
#include "src/Island/World/Scene/Fx_CropReward.h"
#include "support/EngineFixture.h"

namespace island_scene_test {

namespace fs = std::filesystem;

class SceneResTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        engine::RegisterRenderComponents();
        engine::ComponentRegistry::Register<Island::BaseFx>();
        engine::ComponentRegistry::Register<Island::Fx_CropReward>();
        engine::ComponentRegistry::Register<Island::FxControl>();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id, suite and test name together keep tests that run at the same time out of
        // each other's files.
        dir_ = fs::temp_directory_path() / ("cove-island-scene-" + std::to_string(::getpid()) + "-" +
                                            info->test_suite_name() + "-" + info->name());
        // Process ids are reused, so a folder left by an aborted run could have the same name. It
        // is cleared before use.
        fs::remove_all(dir_);
        fs::create_directories(Res());
        engine::Application::SetDataPath(dir_.string());
        engine::Resources::SetRoot("");
    }
    void TearDown() override {
        test::EngineTest::TearDown();
        engine::Application::ResetForTests();
        engine::Resources::SetRoot("");
        std::error_code ec;
        // The overload with an error code does not throw, so a file that cannot be deleted does
        // not fail the test during clean-up.
        fs::remove_all(dir_, ec);
    }

    [[nodiscard]] fs::path Res() const { return dir_ / "Resources"; }

    void WriteResource(const std::string& path, const std::string& bytes) const {
        const fs::path file = Res() / path;
        fs::create_directories(file.parent_path());
        // Binary mode keeps PNG bytes unchanged on every platform. The temporary stream closes at
        // the end of the statement, so the file is complete when the call returns.
        std::ofstream(file, std::ios::binary) << bytes;
    }
    void RemoveResource(const std::string& path) const {
        fs::remove(Res() / path);
        engine::Resources::ClearCache();
    }
    void WritePng(const std::string& path, int width, int height) const {
        engine::ImageData image;
        image.width = width;
        image.height = height;
        // Four bytes per pixel, all set to 200, alpha included: a 32 × 16 image takes 2048 bytes.
        // The factors are widened before they are multiplied, so the product is not computed in
        // int.
        image.rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 200);
        auto bytes = engine::EncodePng(image);
        WriteResource(path, {bytes.begin(), bytes.end()});
    }

private:
    fs::path dir_;
};

}  // namespace island_scene_test
