#include "src/Common/BaseGamePrefsSecret.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CommonFixture.h"
#include "engine/core/Log.h"
#include "engine/storage/FileSizeLimit.h"
#include "engine/storage/PrefStore.h"
#include "src/Common/SaveHealth.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;

// Expected entries were computed outside this code, with the default key and IV:
//   printf 'RW1Coin' | openssl md5
//   <text zero-padded to 16 bytes> | openssl enc -aes-256-cbc -nopad -nosalt
//       -K 5671374c6d523278547a394b704234775963364e644831734a66384775453361
//       -iv 1e4e11c3d669d8bc7b426e536fc55cd4 | base64
constexpr const char* kRw1CoinHash = "eedc85e97fb82d6c1121523378212088";
constexpr const char* kIslandCoinHash = "3db6e828dca963303c252495b36a19ad";

struct Vector {
    const char* text;
    const char* stored;
};
// Text is padded to whole 16-byte blocks, so 3 bytes become one block and 24 Base64 characters,
// and 17 bytes become two blocks and 44. The key and IV are fixed, so the two long texts that
// share their first 16 bytes also share their first encrypted block.
const Vector kVectors[] = {
    {"123", "bW4Wtj+LUNnYdC9tDwHT8A=="},
    {"0123456789abcdef", "mAVj4FJGjHBdj4nzwz4kyg=="},  // exactly one block: no padding block
    {"0123456789abcdef0", "mAVj4FJGjHBdj4nzwz4kyqSlE2CGUVAKgshAMbRb5FU="},
    {"hello 世界", "ANwGsN0jS1PH85w5il/oRA=="},
    {"-2147483648", "EkO1EL/8wUF2jBY6mglWPA=="},
    {"1", "nWw4Fy6CEanxL1JUp0MwZw=="},
    {"0", "28LmywEVt2nsBJO39Y62/A=="},
    {"", ""},
};

// A store with the accessors opened up for the tests, and a record of its Init.
class TestPrefs : public Common::BaseGamePrefsSecret<TestPrefs> {
public:
    using GamePrefsSecretCore::GetBool;
    using GamePrefsSecretCore::GetDouble;
    using GamePrefsSecretCore::GetFloat;
    using GamePrefsSecretCore::GetInt;
    using GamePrefsSecretCore::GetLong;
    using GamePrefsSecretCore::GetObj;
    using GamePrefsSecretCore::GetString;
    using GamePrefsSecretCore::HasKey;
    using GamePrefsSecretCore::SetBool;
    using GamePrefsSecretCore::SetDouble;
    using GamePrefsSecretCore::SetFloat;
    using GamePrefsSecretCore::SetInt;
    using GamePrefsSecretCore::SetLong;
    using GamePrefsSecretCore::SetObj;
    using GamePrefsSecretCore::SetString;

    int levelLimit = 300;  // a field the subclass sets before Init runs
    int initRuns = 0;
    int limitSeenByInit = 0;
    int coinsReadByInit = -1;

protected:
    // The key is set before the read because it is the first part of the hashed name; the argument
    // isn't used.
    void Init(std::string) override {
        key = "RW1";
        ++initRuns;
        limitSeenByInit = levelLimit;
        coinsReadByInit = GetInt("Coin", 5);  // the store is usable inside Init
    }
};

class IslandTestPrefs : public Common::BaseGamePrefsSecret<IslandTestPrefs> {
public:
    using GamePrefsSecretCore::SetInt;

protected:
    void Init(std::string) override { key = "Island"; }
};

struct Reward {
    std::string id;
    int count = 0;
};
// The order given here is the order of the fields in the JSON that is stored.
COVE_JSON_RECORD(Reward, id, count)

class PrefsSecretTest : public common_test::CommonTest {
protected:
    static TestPrefs& Prefs() { return TestPrefs::Instance(); }
    // A fresh store object over the same engine store: reads come from the entries, not a cache.
    static TestPrefs& Reopened() {
        engine::SingletonRegistry::ResetAll();
        // The secrets are set after the reset but before Instance(), whose Init already reads an
        // entry.
        Common::SecretsConfig::Set(Common::SecretsConfig{});
        return TestPrefs::Instance();
    }
    // Goes around the store: the name has to carry the store's key and the value has to be in its
    // stored form already.
    static void Store(const std::string& fullName, const std::string& value) {
        PlayerPrefs::SetString(Common::GamePrefsSecretCore::GetHash(fullName), value);
    }
};

TEST_F(PrefsSecretTest, EntriesMatchIndependentlyComputedVectors) {
    EXPECT_EQ(Common::GamePrefsSecretCore::GetHash("RW1Coin"), kRw1CoinHash);
    for (const auto& v : kVectors) {
        SCOPED_TRACE(v.text);
        Prefs().SetString("Coin", v.text);
        EXPECT_EQ(PlayerPrefs::GetString(kRw1CoinHash, "<none>"), v.stored);
    }
}

TEST_F(PrefsSecretTest, ReadsEntriesWrittenElsewhere) {
    for (const auto& v : kVectors) {
        SCOPED_TRACE(v.text);
        Store("RW1Name", v.stored);
        EXPECT_EQ(Reopened().GetString("Name", "def"), v.text);
    }
    Store("RW1Coin", "bW4Wtj+LUNnYdC9tDwHT8A==");
    EXPECT_EQ(Reopened().GetInt("Coin", 0), 123);
}

TEST_F(PrefsSecretTest, InitRunsOnceAfterTheSubclassFieldsAndMayUseTheStore) {
    // Has to be there before the first Prefs() call, or Init would find nothing and read its
    // default 5.
    Store("RW1Coin", "bW4Wtj+LUNnYdC9tDwHT8A==");
    TestPrefs& prefs = Prefs();
    EXPECT_EQ(&prefs, &TestPrefs::Instance());
    EXPECT_EQ(prefs.initRuns, 1);
    EXPECT_EQ(prefs.limitSeenByInit, 300);
    EXPECT_EQ(prefs.Key(), "RW1");
    EXPECT_EQ(prefs.coinsReadByInit, 123);
}

TEST_F(PrefsSecretTest, TheSameKeyInTwoStoresIsTwoEntries) {
    Prefs().SetInt("Coin", 1);
    IslandTestPrefs::Instance().SetInt("Coin", 2);
    EXPECT_TRUE(PlayerPrefs::HasKey(kRw1CoinHash));
    EXPECT_TRUE(PlayerPrefs::HasKey(kIslandCoinHash));
    EXPECT_EQ(Reopened().GetInt("Coin", 0), 1);
}

TEST_F(PrefsSecretTest, TypedValuesRoundTripThroughTheEngineStore) {
    Prefs().SetInt("i", -42);
    // This is 2^53 + 1, which a double can't hold, so a detour through double would change it.
    Prefs().SetLong("l", 9007199254740993LL);
    Prefs().SetFloat("f", 0.1f);
    Prefs().SetDouble("d", 2.718281828459045);
    Prefs().SetBool("b", true);
    Prefs().SetString("s", "文字");
    Prefs().SetObj("o", Reward{"gem", 3});
    // A null object reads back as empty text, the same as a name that was never set.
    Prefs().SetObj("n", nullptr);

    TestPrefs& prefs = Reopened();
    EXPECT_EQ(prefs.GetInt("i", 0), -42);
    EXPECT_EQ(prefs.GetLong("l", 0), 9007199254740993LL);
    EXPECT_EQ(prefs.GetFloat("f", 0), 0.1f);
    EXPECT_EQ(prefs.GetDouble("d", 0), 2.71828182845905);  // written with 15 significant digits
    EXPECT_TRUE(prefs.GetBool("b", false));
    EXPECT_EQ(prefs.GetString("s", ""), "文字");
    EXPECT_EQ(prefs.GetObj("o"), R"({"id":"gem","count":3})");
    EXPECT_EQ(prefs.GetObj("n"), "");
    EXPECT_EQ(prefs.GetObj("never"), "");
}

TEST_F(PrefsSecretTest, StoredTextsConvertAsTheFormatSays) {
    struct Case {
        const char* stored;
        int asInt;      // default 99 when it doesn't convert
        bool asBool;    // default true
        float asFloat;  // default 9
    };
    // Of these texts only "1" counts as true: "01" is 1 as an int but false as a bool, and even
    // "true" is false. A comma is read as a decimal point, so "1,5" gives 1.5. 2147483648 is one
    // above the int maximum, so the int read gives the default 99 while the float read takes it.
    const Case cases[] = {
        {" 12 ", 12, false, 12.0f},  {"+7", 7, false, 7.0f},   {"1", 1, true, 1.0f},
        {"12.0", 99, false, 12.0f},  {"1,5", 99, false, 1.5f}, {"true", 99, false, 9.0f},
        {"01", 1, false, 1.0f},      {"", 99, false, 9.0f},    {"2147483648", 99, false, 2147483648.0f},
        {"1e3", 99, false, 1000.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        TestPrefs& prefs = Reopened();
        prefs.SetString("v", c.stored);
        // Cleared before each read, so that the stored text is converted afresh and no earlier
        // read's value answers.
        prefs.ClearCache();
        EXPECT_EQ(prefs.GetInt("v", 99), c.asInt);
        prefs.ClearCache();
        EXPECT_EQ(prefs.GetBool("v", true), c.asBool);
        prefs.ClearCache();
        EXPECT_EQ(prefs.GetFloat("v", 9.0f), c.asFloat);
        prefs.ClearCache();
        EXPECT_EQ(prefs.GetDouble("v", 9.0), static_cast<double>(c.asFloat));
    }
}

TEST_F(PrefsSecretTest, AFailedConversionLogsNameAndTextAndKeepsTheEntry) {
    Prefs().SetString("Level", "12.0");
    Prefs().SetString("Speed", "fast,er");
    LogCapture log;
    EXPECT_EQ(Prefs().GetInt("Level", 3), 3);
    EXPECT_EQ(Prefs().GetLong("Level", 4), 4);
    EXPECT_EQ(Prefs().GetFloat("Speed", 0.5f), 0.5f);
    EXPECT_EQ(Prefs().GetDouble("Speed", 0.25), 0.25);
    // The message names the type, the given name and the text as it was parsed; for the float and
    // double reads the comma has already become a point.
    EXPECT_TRUE(log.Contains("int.TryParse:Level:12.0"));
    EXPECT_TRUE(log.Contains("long.TryParse:Level:12.0"));
    EXPECT_TRUE(log.Contains("float.TryParse:Speed:fast.er"));
    EXPECT_TRUE(log.Contains("double.TryParse:Speed:fast.er"));
    EXPECT_EQ(log.Count(LogLevel::Error), 4u);
    EXPECT_EQ(Reopened().GetString("Level", ""), "12.0");
}

TEST_F(PrefsSecretTest, AnAbsentNameKeepsTheDefaultOfItsFirstRead) {
    EXPECT_EQ(Prefs().GetInt("Stars", 1), 1);
    // The first default was remembered, though nothing was written, so 1 wins over 2 until a value
    // is set.
    EXPECT_EQ(Prefs().GetInt("Stars", 2), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey(Common::GamePrefsSecretCore::GetHash("RW1Stars")));
    Prefs().SetInt("Stars", 8);
    EXPECT_EQ(Prefs().GetInt("Stars", 2), 8);
}

TEST_F(PrefsSecretTest, TrailingNulsGoOnlyOnTheWayBackFromTheEngineStore) {
    // The explicit length keeps the two NULs, at which the literal would otherwise end.
    const std::string padded("ab\0\0", 4);
    Prefs().SetString("s", padded);
    EXPECT_EQ(Prefs().GetString("s", ""), padded);  // the cache keeps what was set
    // Zeros of the text look the same as the padding, so decoding strips both.
    EXPECT_EQ(Reopened().GetString("s", ""), "ab");
}

TEST_F(PrefsSecretTest, HasKeyHashesTheNameAsGiven) {
    // SetInt puts the store's key in front of the name and HasKey doesn't, so its callers have to
    // pass the full name.
    Prefs().SetInt("Coin", 1);
    EXPECT_TRUE(Prefs().HasKey("RW1Coin"));
    EXPECT_FALSE(Prefs().HasKey("Coin"));
}

TEST_F(PrefsSecretTest, DamagedEntriesReadAsAbsentWithAnErrorAndStayAsTheyAre) {
    const char* damaged[] = {
        "not base64!",
        "bW4Wtj+LUNnYdC9tDwHT8A=",  // not whole groups of four
        "YWJj",                     // valid Base64 of 3 bytes: not whole blocks
        "\xFF\xFE",
    };
    for (const char* value : damaged) {
        SCOPED_TRACE(value);
        Store("RW1Coin", value);
        LogCapture log;
        TestPrefs& prefs = Reopened();
        log.Clear();  // Init reads Coin too; look at one read only
        // Init has read Coin with the default 5, and a remembered 5 would answer here in place of
        // 77.
        prefs.ClearCache();
        EXPECT_EQ(prefs.GetInt("Coin", 77), 77);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(kRw1CoinHash));
        EXPECT_EQ(PlayerPrefs::GetString(kRw1CoinHash, ""), value);
    }
    // An entry of another kind under the name.
    PlayerPrefs::SetInt(kRw1CoinHash, 5);
    LogCapture log;
    TestPrefs& prefs = Reopened();
    EXPECT_EQ(prefs.coinsReadByInit, 5);
    EXPECT_TRUE(log.Contains("not a text entry"));
}

TEST_F(PrefsSecretTest, SecretsComeFromTheSetting) {
    Common::SecretsConfig other;
    // Thirty-two characters, the 32 bytes that an AES-256 key takes.
    other.aesKey = "0123456789abcdef0123456789abcdef";
    engine::SingletonRegistry::ResetAll();
    Common::SecretsConfig::Set(other);
    TestPrefs::Instance().SetString("Coin", "123");
    EXPECT_NE(PlayerPrefs::GetString(kRw1CoinHash, ""), "bW4Wtj+LUNnYdC9tDwHT8A==");
    EXPECT_EQ(Common::SecretsConfig::Get().aesKey, other.aesKey);
    // A second run with the same secrets has to decode what the first one wrote.
    engine::SingletonRegistry::ResetAll();
    Common::SecretsConfig::Set(other);
    TestPrefs::Instance().ClearCache();
    EXPECT_EQ(TestPrefs::Instance().GetString("Coin", ""), "123");
}

// A store on a disk that fills up: the game goes on with the values in memory, the player is
// told once, and the values land at the next write once there is room again.
class PrefsSecretDiskTest : public PrefsSecretTest {
protected:
    void SetUp() override {
        PrefsSecretTest::SetUp();
        Common::SaveHealth::Reset();
        Common::SaveHealth::SetNotifier([this] { ++notices; });
        folder = TempDir("prefs-disk");
        PlayerPrefs::Open(folder);
    }
    void TearDown() override {
        PlayerPrefs::Close();
        std::filesystem::remove_all(folder);
        Common::SaveHealth::Reset();
        PrefsSecretTest::TearDown();
    }
    // What the file holds, through a fresh store object and a fresh engine store.
    int StoredInt(const std::string& name, int def) {
        PlayerPrefs::Open(folder);
        return Reopened().GetInt(name, def);
    }

    std::filesystem::path folder;
    int notices = 0;
};

TEST_F(PrefsSecretDiskTest, FailedWritesStayInMemoryAndLandLater) {
    Prefs().SetInt("Coin", 1567);
    const std::string kept = PlayerPrefs::GetString(kRw1CoinHash, "");
    {
        engine::test::FileSizeLimit full(1);
        LogCapture log;
        Prefs().SetInt("Coin", 1810);
        Prefs().SetInt("Diamond", 4);
        EXPECT_EQ(Prefs().GetInt("Coin", 0), 1810);  // the game plays on with it
        EXPECT_EQ(Prefs().PendingCount(), 2u);
        EXPECT_TRUE(Common::SaveHealth::HasFailed());
        EXPECT_FALSE(Common::GamePrefsSecretCore::RetryAllPending());  // on pause, still full
    }
    EXPECT_EQ(notices, 1);  // once per session
    EXPECT_EQ(PlayerPrefs::GetString(kRw1CoinHash, ""), kept);  // the file still holds 1567

    Prefs().SetInt("Level", 3);  // room again: everything pending goes with this write
    EXPECT_EQ(Prefs().PendingCount(), 0u);
    EXPECT_EQ(StoredInt("Coin", 0), 1810);
    EXPECT_EQ(Prefs().GetInt("Diamond", 0), 4);
    EXPECT_EQ(Prefs().GetInt("Level", 0), 3);
}

TEST_F(PrefsSecretDiskTest, RetryOnPauseWritesWhatIsPending) {
    {
        engine::test::FileSizeLimit full(1);
        LogCapture log;
        Prefs().SetInt("Coin", 20);
    }
    EXPECT_TRUE(Common::GamePrefsSecretCore::RetryAllPending());
    EXPECT_EQ(Prefs().PendingCount(), 0u);
    EXPECT_EQ(StoredInt("Coin", 0), 20);
}

// A batch the disk can't take stays pending as a whole, and lands as a whole.
TEST_F(PrefsSecretDiskTest, RolledBackBatchKeepsItsValuesPendingTogether) {
    Prefs().SetInt("Coin", 100);
    {
        engine::test::FileSizeLimit full(1);
        LogCapture log;
        engine::PrefBatch batch;
        Prefs().SetInt("Coin", 150);
        Prefs().SetInt("Diamond", 9);
        EXPECT_FALSE(batch.Commit());
    }
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(Prefs().PendingCount(), 2u);
    EXPECT_EQ(Prefs().GetInt("Coin", 0), 150);
    {
        PlayerPrefs::Open(folder);  // the file still holds the state before the batch
        EXPECT_EQ(Reopened().GetInt("Coin", 0), 100);
        EXPECT_EQ(TestPrefs::Instance().GetInt("Diamond", -1), -1);
    }
}

// A damaged value is kept under a backup entry before the name is written again.
TEST_F(PrefsSecretDiskTest, DamagedEntryIsBackedUpBeforeItIsOverwritten) {
    Store("RW1Coin", "not base64!");
    PlayerPrefs::SetInt(Common::GamePrefsSecretCore::GetHash("RW1Diamond"), 7);
    LogCapture log;
    TestPrefs& prefs = Reopened();
    EXPECT_EQ(prefs.GetInt("Diamond", 0), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);  // Coin by Init, Diamond here: one line each
    EXPECT_TRUE(log.Contains("the default is used"));
    EXPECT_EQ(prefs.GetInt("Coin", 0), 5);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    prefs.SetInt("Coin", 5 + 100);
    prefs.SetInt("Diamond", 1);
    prefs.SetInt("Coin", 5 + 200);  // the backup is made once
    EXPECT_EQ(PlayerPrefs::GetString(std::string(kRw1CoinHash) + ".bad", ""), "not base64!");
    EXPECT_FALSE(PlayerPrefs::HasKey(std::string(kRw1CoinHash) + ".bad2"));
    EXPECT_EQ(PlayerPrefs::GetString(Common::GamePrefsSecretCore::GetHash("RW1Diamond") + ".bad", ""), "int:7");
    EXPECT_EQ(StoredInt("Coin", 0), 205);
}

}  // namespace
