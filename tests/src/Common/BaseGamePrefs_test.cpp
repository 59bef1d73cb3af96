/*
 * Checks that a preferences class derived from the templated base shares the engine's key/value
 * store, and how each kind of value is encoded there. The first test writes through the wrapper,
 * inspects the raw store and then reads back; the second plants raw values and reads them through
 * the wrapper. The prefix assigned in Init links both sides: key "i" is stored as "P_i".
 */
#include "src/Common/BaseGamePrefs.h"

#include <gtest/gtest.h>

#include "CommonFixture.h"
#include "engine/core/Log.h"
#include "engine/storage/PrefStore.h"

namespace {

using engine::PlayerPrefs;

class PlainPrefs : public Common::BaseGamePrefs<PlainPrefs> {
public:
    using GamePrefsPlainCore::GetBool;
    using GamePrefsPlainCore::GetFloat;
    using GamePrefsPlainCore::GetInt;
    using GamePrefsPlainCore::GetLong;
    using GamePrefsPlainCore::GetObj;
    using GamePrefsPlainCore::GetString;
    using GamePrefsPlainCore::SetBool;
    using GamePrefsPlainCore::SetFloat;
    using GamePrefsPlainCore::SetInt;
    using GamePrefsPlainCore::SetLong;
    using GamePrefsPlainCore::SetObj;
    using GamePrefsPlainCore::SetString;

protected:
    void Init(std::string) override { key = "P_"; }
};

struct Pair {
    int a = 0;
    std::string b;
};
COVE_JSON_RECORD(Pair, a, b)

using PlainPrefsTest = common_test::CommonTest;

TEST_F(PlainPrefsTest, UsesTheEngineStoreDirectlyWithItsOwnKinds) {
    PlainPrefs& prefs = PlainPrefs::Instance();
    EXPECT_EQ(prefs.Key(), "P_");
    prefs.SetInt("i", 5);
    prefs.SetFloat("f", 1.25f);
    prefs.SetString("s", "x");
    prefs.SetBool("b", true);
    prefs.SetLong("l", -9000000000LL);
    prefs.SetObj("o", Pair{1, "y"});
    prefs.SetObj("n", nullptr);

    EXPECT_EQ(PlayerPrefs::GetInt("P_i", 0), 5);
    EXPECT_EQ(PlayerPrefs::GetFloat("P_f", 0), 1.25f);
    EXPECT_EQ(PlayerPrefs::GetString("P_s"), "x");
    // A bool is kept as the int 1. A long is kept as decimal text, since -9000000000 does not fit
    // in a 32-bit int.
    EXPECT_EQ(PlayerPrefs::GetInt("P_b", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetString("P_l"), "-9000000000");
    EXPECT_EQ(PlayerPrefs::GetString("P_o"), R"({"a":1,"b":"y"})");
    EXPECT_EQ(PlayerPrefs::GetString("P_n", "<none>"), "");

    EXPECT_EQ(prefs.GetLong("l", 0), -9000000000LL);
    EXPECT_TRUE(prefs.GetBool("b", false));
    EXPECT_EQ(prefs.GetObj("o"), R"({"a":1,"b":"y"})");
    EXPECT_EQ(prefs.GetObj("missing"), "");
}

TEST_F(PlainPrefsTest, BoolsAreTrueOnlyForOneAndBadLongsGiveTheDefault) {
    PlainPrefs& prefs = PlainPrefs::Instance();
    // The key exists but holds 2, so the result is false even though the default is true. The
    // default counts only for an absent key.
    PlayerPrefs::SetInt("P_two", 2);
    EXPECT_FALSE(prefs.GetBool("two", true));
    EXPECT_TRUE(prefs.GetBool("absent", true));

    PlayerPrefs::SetString("P_bad", "12abc");
    engine::LogCapture log;
    EXPECT_EQ(prefs.GetLong("bad", 6), 6);
    // The message carries the key without its prefix, then the text that failed to parse.
    EXPECT_TRUE(log.Contains("long.TryParse:bad:12abc"));
    EXPECT_EQ(prefs.GetLong("absent", 6), 6);
}

}  // namespace
