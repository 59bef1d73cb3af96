#pragma once
// A foundation test with a resources folder of its own: tables shipped as the asset build ships
// them (scrambled with the built-in text key) and small sound clips.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "CommonFixture.h"
#include "engine/storage/FileUtil.h"
#include "src/Common/Utils.h"

namespace common_test {

class ResourcesTest : public CommonTest {
protected:
    void SetUp() override {
        CommonTest::SetUp();
        root_ = TempDir("res");
        engine::FileUtil::CreateDirectory(root_ / "Table");
        engine::FileUtil::CreateDirectory(root_ / "Audio");
        engine::Resources::SetRoot(root_.string());
    }
    void TearDown() override {
        CommonTest::TearDown();
        std::filesystem::remove_all(root_);
    }

    /// Table/<name>.txt with the rows of `json`.
    void Ship(const std::string& name, const std::string& json) {
        ASSERT_TRUE(engine::FileUtil::WriteAllText(root_ / "Table" / (name + ".txt"),
                                                   Common::Utils::TextDecrypt_str(json, "bevok")));
        engine::Resources::ClearCache();
    }

    /// Audio/<name>.wav: a quiet mono 16-bit tone of `seconds`.
    void WriteWav(const std::string& name, double seconds) {
        constexpr uint32_t rate = 8000;
        const auto frames = static_cast<uint32_t>(seconds * rate);
        std::vector<uint8_t> bytes;
        auto put32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
        };
        auto put16 = [&](uint16_t v) {
            bytes.push_back(static_cast<uint8_t>(v));
            bytes.push_back(static_cast<uint8_t>(v >> 8));
        };
        // One byte at a time: a range insert of a literal trips a false overflow warning in GCC 12.
        auto tag = [&](const char* t) {
            for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(t[i]));
        };
        tag("RIFF");
        put32(36 + frames * 2);
        tag("WAVE");
        tag("fmt ");
        put32(16);
        put16(1);  // PCM
        put16(1);  // mono
        put32(rate);
        put32(rate * 2);
        put16(2);
        put16(16);
        tag("data");
        put32(frames * 2);
        for (uint32_t i = 0; i < frames; ++i) put16(static_cast<uint16_t>((i % 16 < 8) ? 1000 : -1000));
        ASSERT_TRUE(engine::FileUtil::WriteAllBytes(root_ / "Audio" / (name + ".wav"), bytes));
        engine::Resources::ClearCache();
    }

    std::filesystem::path root_;
};

}  // namespace common_test
