#pragma once
// Framework tests run on an empty engine with a temporary data folder of their own: a Resources
// folder the test writes (templates, images, atlases), a streaming-assets folder for shipped
// bundles and a persistent folder for downloaded ones. ShippedData() is the data folder the asset
// build made, for tests of the shipped content.

#include <unistd.h>
#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/assets/Resources.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "engine/util/Image.h"
#include "src/VelkResFrame/RegisterResFrame.h"
#include "support/EngineFixture.h"

namespace frame_test {

namespace fs = std::filesystem;

inline std::string PngBytes(int width, int height) {
    engine::ImageData image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 200);
    auto bytes = engine::EncodePng(image);
    return {bytes.begin(), bytes.end()};
}

/// A zip of (entry name, bytes) pairs; false on any failure.
inline bool WriteZip(const fs::path& file, const std::vector<std::pair<std::string, std::string>>& entries) {
    fs::create_directories(file.parent_path());
    int error = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z) return false;
    for (const auto& [name, bytes] : entries) {
        // libzip reads the buffer when the archive is closed, and frees it then.
        void* copy = std::malloc(bytes.empty() ? 1 : bytes.size());
        std::memcpy(copy, bytes.data(), bytes.size());
        zip_source_t* src = zip_source_buffer(z, copy, bytes.size(), 1);
        if (!src || zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE) < 0) {
            if (src) zip_source_free(src);
            zip_discard(z);
            return false;
        }
    }
    return zip_close(z) == 0;
}

inline void WriteFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

inline std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The data folder the asset build made.
inline fs::path ShippedData() {
    return COVE_TEST_DATA_DIR;
}

class FrameTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        engine::RegisterRenderComponents();
        engine::RegisterUiComponents();
        VelkResFrame::RegisterResFrameComponents();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("cove-frame-" + std::to_string(::getpid()) + "-" +
                                            info->test_suite_name() + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(Res());
        engine::Application::SetDataPath(dir_.string());
        engine::Application::SetPersistentDataPath((dir_ / "persistent").string());
        engine::Resources::SetRoot("");
        engine::Screen::Reset();
    }
    void TearDown() override {
        test::EngineTest::TearDown();
        engine::Application::ResetForTests();
        engine::Resources::SetRoot("");
        engine::Screen::Reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    /// The Resources folder of this test.
    [[nodiscard]] fs::path Res() const { return dir_ / "Resources"; }
    /// The folder of shipped bundles (streaming assets + "/Android/res").
    [[nodiscard]] fs::path Shipped() const { return dir_ / "StreamingAssets" / "Android" / "res"; }
    /// The folder of downloaded bundles.
    [[nodiscard]] fs::path Downloaded() const { return dir_ / "persistent" / "Res"; }
    [[nodiscard]] const fs::path& Dir() const { return dir_; }

    /// Writes Resources/<path>.prefab.json.
    void WriteTemplate(const std::string& path, const std::string& json) const {
        WriteFile(Res() / (path + ".prefab.json"), json);
    }

private:
    fs::path dir_;
};

}  // namespace frame_test
