#pragma once
// Tests of the island's stores, tables and backpack: an empty engine, an empty in-memory store
// with the built-in secrets, and a resources folder of the test's own for the tables it writes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/assets/Resources.h"
#include "engine/core/Singletons.h"
#include "engine/storage/FileUtil.h"
#include "engine/storage/PrefStore.h"
#include "engine/util/Crypto.h"
#include "src/Common/CommonFixture.h"
#include "src/Common/SecretsConfig.h"
#include "src/Common/Utils.h"

namespace island_data_test {

class IslandDataTest : public common_test::CommonTest {
protected:
    void SetUp() override {
        common_test::CommonTest::SetUp();
        root_ = TempDir("island-data");
        engine::Resources::SetRoot(root_.string());
    }
    void TearDown() override {
        common_test::CommonTest::TearDown();
        std::filesystem::remove_all(root_);
    }

    /// Writes the table asset `name` ("TBL_Fish") scrambled as the asset build ships it.
    void WriteTable(const std::string& name, std::string_view json) {
        const std::filesystem::path file = root_ / "Table" / (name + ".txt");
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(engine::FileUtil::WriteAllText(file, Common::Utils::Unscramble(json))) << file;
        engine::Resources::ClearCache();
    }

    /// A new process on the same engine store: every singleton (stores, tables, backpack,
    /// model) made again, so caches start empty.
    static void Restart() { engine::SingletonRegistry::ResetAll(); }

    /// Whether the engine store holds the entry of a full name (prefix + key name).
    static bool Stored(const std::string& fullName) {
        return engine::PlayerPrefs::HasKey(engine::Md5Hex(fullName));
    }
    /// The plain text of a full name's entry, read past every cache; "" when absent.
    static std::string Raw(const std::string& fullName) {
        const auto& secrets = Common::SecretsConfig::Get();
        const std::string value = engine::PlayerPrefs::GetString(engine::Md5Hex(fullName), "");
        return engine::DecryptTextZeroPadded(secrets.KeyBytes(), secrets.IvBytes(), value).value_or("");
    }
    /// Writes an entry as the stores do, bypassing them, to plant texts they never write.
    static void Plant(const std::string& fullName, const std::string& text) {
        const auto& secrets = Common::SecretsConfig::Get();
        engine::PlayerPrefs::SetString(
            engine::Md5Hex(fullName),
            engine::EncryptTextZeroPadded(secrets.KeyBytes(), secrets.IvBytes(), text));
    }

    std::filesystem::path root_;
};

}  // namespace island_data_test
