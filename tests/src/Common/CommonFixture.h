#pragma once
// Each test of the foundation starts from an empty engine, no singletons, an empty in-memory
// preference store, the built-in secrets, the system clock and the default resources folder.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/storage/PrefStore.h"
#include "src/Common/SecretsConfig.h"
#include "src/Common/TimeUtil.h"
#include "support/EngineFixture.h"

namespace common_test {

class CommonTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        Restore();
    }
    void TearDown() override {
        Restore();
        test::EngineTest::TearDown();
    }

    /// A fresh folder for this test, removed afterwards by the caller's TempDir owner.
    static std::filesystem::path TempDir(const std::string& tag) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        auto dir = std::filesystem::temp_directory_path() /
                   ("cove-common-" + tag + "-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        return dir;
    }

private:
    static void Restore() {
        engine::PlayerPrefs::Close();
        Common::SecretsConfig::Set(Common::SecretsConfig{});
        Common::TimeUtil::SetDeviceClock({});
        engine::Resources::SetRoot("");
    }
};

}  // namespace common_test
