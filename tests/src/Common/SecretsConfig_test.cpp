/*
 * Pins down how the secret settings are read: defaults when there is no file, a JSON file that
 * overrides single members, and defaults kept for values that can't be used. All tests but the
 * last pass a path to LoadFile; the last goes through Get(), which keeps what it read first.
 */
#include "src/Common/SecretsConfig.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "CommonFixture.h"
#include "engine/core/Log.h"
#include "engine/storage/FileUtil.h"
#include "engine/util/Crypto.h"

namespace {

using Common::SecretsConfig;

class SecretsConfigTest : public common_test::CommonTest {
protected:
    void SetUp() override {
        common_test::CommonTest::SetUp();
        dir_ = TempDir("secrets");
    }
    // The variable belongs to the whole process, so it is cleared after each test; left set, it
    // would name a file in the folder removed here.
    void TearDown() override {
        ::unsetenv(SecretsConfig::kEnvironmentVariable);
        std::filesystem::remove_all(dir_);
        common_test::CommonTest::TearDown();
    }
    std::filesystem::path Write(const std::string& text) {
        auto file = dir_ / "secrets.json";
        EXPECT_TRUE(engine::FileUtil::WriteAllText(file, text));
        return file;
    }
    std::filesystem::path dir_;
};

TEST_F(SecretsConfigTest, DefaultsAreTheValuesEveryStoredFileWasWrittenWith) {
    const SecretsConfig config = SecretsConfig::LoadFile(dir_ / "none.json");
    EXPECT_EQ(config.aesKey, "Vq7LmR2xTz9KpB4wYc6NdH1sJf8GuE3a");
    EXPECT_EQ(config.aesIv, "Hk4Rw9Zp2Lx7Qm5Tb8Vc1N==");
    EXPECT_EQ(config.textKey, "bevok");
    // The IV text has stray low bits in its last symbol; they are ignored (python3 base64).
    EXPECT_EQ(engine::Base64Encode(config.IvBytes()), "Hk4Rw9Zp2Lx7Qm5Tb8Vc1A==");
    EXPECT_EQ(config.KeyBytes().size(), 32u);
}

TEST_F(SecretsConfigTest, AFileReplacesValuesMemberByMember) {
    const auto file = Write(R"({"textKey": "qwerty", "aesIv": "AAAAAAAAAAAAAAAAAAAAAA=="})");
    const SecretsConfig config = SecretsConfig::LoadFile(file);
    EXPECT_EQ(config.textKey, "qwerty");
    EXPECT_EQ(config.aesIv, "AAAAAAAAAAAAAAAAAAAAAA==");
    EXPECT_EQ(config.aesKey, SecretsConfig::kDefaultAesKey);
}

TEST_F(SecretsConfigTest, UnusableValuesKeepTheirDefaultAndAreNeverLogged) {
    // The key has 16 characters where the default has 32, the IV encodes 8 bytes where the default
    // gives 16, and the text key is not ASCII. Each refusal logs one error, hence the count of 3.
    const auto file = Write(R"({"aesKey": "short-secret-key", "aesIv": "c2VjcmV0aXY=", "textKey": "ключ"})");
    engine::LogCapture log;
    const SecretsConfig config = SecretsConfig::LoadFile(file);
    EXPECT_EQ(config.aesKey, SecretsConfig::kDefaultAesKey);
    EXPECT_EQ(config.aesIv, SecretsConfig::kDefaultAesIv);
    EXPECT_EQ(config.textKey, SecretsConfig::kDefaultTextKey);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
    // An error may say which member is bad but must not quote its value, as logs are read more
    // widely than the settings file.
    EXPECT_FALSE(log.Contains("short-secret-key"));
    EXPECT_FALSE(log.Contains("c2VjcmV0aXY="));
    EXPECT_FALSE(log.Contains("ключ"));

    // An array, a cut-off text and a member of the wrong type all end in the defaults as well.
    for (const char* bad : {"[1]", "{", "{\"aesKey\": 5}"}) {
        SCOPED_TRACE(bad);
        const SecretsConfig fallback = SecretsConfig::LoadFile(Write(bad));
        EXPECT_EQ(fallback.aesKey, SecretsConfig::kDefaultAesKey);
    }
}

TEST_F(SecretsConfigTest, TheProgramReadsTheFileNamedByTheEnvironmentOnce) {
    const auto file = Write(R"({"textKey": "zz"})");
    ::setenv(SecretsConfig::kEnvironmentVariable, file.c_str(), 1);
    // Drops a configuration that may have been read earlier, so that the next Get() looks at the
    // variable just set.
    engine::SingletonRegistry::ResetAll();
    EXPECT_EQ(SecretsConfig::SettingsFile(), file);
    EXPECT_EQ(SecretsConfig::Get().textKey, "zz");
    // Same path, new content: Get() must still answer "zz", because the file is read once.
    Write(R"({"textKey": "yy"})");
    EXPECT_EQ(SecretsConfig::Get().textKey, "zz");
}

}  // namespace
