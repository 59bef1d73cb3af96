#pragma once
// Each test of the app shell and the card game starts as the foundation's do (empty engine, no
// singletons, an empty in-memory store, built-in secrets, the system clock) and reads its
// resources from a fresh folder of its own, which it fills with the helpers below.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/assets/Resources.h"
#include "engine/storage/FileUtil.h"
#include "engine/util/Image.h"
#include "src/Common/CommonFixture.h"
#include "src/Common/TimeUtil.h"
#include "src/Common/Utils.h"

namespace app_test {

class AppTest : public common_test::CommonTest {
protected:
    void SetUp() override {
        common_test::CommonTest::SetUp();
        root_ = TempDir("app");
        engine::Resources::SetRoot(root_.string());
    }
    void TearDown() override {
        common_test::CommonTest::TearDown();
        std::filesystem::remove_all(root_);
    }

    /// Writes `text` as the resource file `path` (with extension) under the test's folder.
    void WriteResource(const std::string& path, std::string_view text) {
        const std::filesystem::path file = root_ / path;
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(engine::FileUtil::WriteAllText(file, std::string(text))) << file;
        engine::Resources::ClearCache();
    }
    /// Writes a text asset scrambled as the asset build ships it.
    void WriteScrambled(const std::string& path, std::string_view plain) {
        WriteResource(path, Common::Utils::Unscramble(plain));
    }
    /// Writes a plain PNG of the size as the resource file `path`.
    void WritePng(const std::string& path, int width, int height) {
        engine::ImageData image;
        image.width = width;
        image.height = height;
        image.rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 200);
        const std::vector<uint8_t> png = engine::EncodePng(image);
        WriteResource(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    }
    void RemoveResource(const std::string& path) {
        std::filesystem::remove(root_ / path);
        engine::Resources::ClearCache();
    }
    /// The game clock's device time, until the test ends.
    static void SetToday(int year, int month, int day, int hour = 12) {
        const Common::DateTime t = Common::TimeUtil::Make(year, month, day, hour);
        Common::TimeUtil::SetDeviceClock([t] { return t; });
    }

    std::filesystem::path root_;
};

}  // namespace app_test
