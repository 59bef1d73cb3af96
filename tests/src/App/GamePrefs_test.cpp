/*
 * Drives the preference singleton through its getters and setters and checks the engine store
 * behind it. Stored and Plant build the store's key from a full entry name, so a test can look for
 * an entry or place one without going through the singleton. A cache sits in front of the store,
 * so a test calls ClearCache before a read that has to come from the store. Daily entries carry
 * the date in their name, so SetToday must come before the calls it is meant to affect.
 */
#include "src/App/GamePrefs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/storage/PrefStore.h"
#include "engine/util/Crypto.h"
#include "src/App/AppFixture.h"
#include "src/Common/SecretsConfig.h"

namespace {

using App::GamePrefs;
using Game::PregamePropsType;

// Whether the engine store holds the entry of the full name (prefix + key name).
bool Stored(const std::string& fullName) {
    // Entries are keyed by the MD5 hex of the full name, so a lookup by the plain name would miss
    // them.
    return engine::PlayerPrefs::HasKey(engine::Md5Hex(fullName));
}

// Writes an entry as the store does, bypassing it, to plant values the setters never write.
void Plant(const std::string& fullName, const std::string& text) {
    // The cache isn't touched here, so a caller has to clear it before the planted text can be
    // read.
    const auto& secrets = Common::SecretsConfig::Get();
    engine::PlayerPrefs::SetString(
        engine::Md5Hex(fullName), engine::EncryptTextZeroPadded(secrets.KeyBytes(), secrets.IvBytes(), text));
}

class GamePrefsTest : public app_test::AppTest {
protected:
    static GamePrefs& prefs() { return GamePrefs::Instance(); }
};

// Nothing is set first, so these are the values the getters fall back to when no entry is stored.
TEST_F(GamePrefsTest, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(prefs().Coin(), 1000);
    EXPECT_EQ(prefs().Diamond(), 0);
    EXPECT_EQ(prefs().CurLevel(), 1);
    EXPECT_EQ(prefs().PassLevel(), 0);
    EXPECT_EQ(prefs().CurMap(), 1);
    EXPECT_TRUE(prefs().IsNewUser());
    EXPECT_TRUE(prefs().IsNewDay());
    EXPECT_EQ(prefs().GameDays(), 0);
    EXPECT_EQ(prefs().CurVehicleKey(), 1);
    EXPECT_EQ(prefs().CurGameBgKey(), 1);
    EXPECT_FALSE(prefs().IsPrivatcy());
    EXPECT_FALSE(prefs().IsNoAds());
    EXPECT_FALSE(prefs().UIRateIsOk());
    EXPECT_FALSE(prefs().IsGuideGame());
    EXPECT_EQ(prefs().UISouvenirPhotos_NumKey(), 1);
    EXPECT_EQ(prefs().LimitedGiftTime(), 0);
    EXPECT_EQ(prefs().InAppPrice("coins_1"), "");
    EXPECT_EQ(prefs().maxLevel, 300);
    // 300 is the upper end of the levels, as maxLevel is checked to be 300 just above.
    for (int level : {1, 7, 300}) EXPECT_EQ(prefs().LevelStar(level), 0) << level;
    for (auto type : {PregamePropsType::PregameProps_0, PregamePropsType::PregameProps_1,
                      PregamePropsType::PregameProps_2})
        EXPECT_EQ(prefs().PregameProps(type), 0);
    EXPECT_FALSE(prefs().VehicleUnlock(2));
    EXPECT_FALSE(prefs().GameBgUnlock(2));
}

TEST_F(GamePrefsTest, ValuesSurviveARestartUnderTheirPrefixedNames) {
    // One row per entry: set writes through the singleton, check reads the value back, and
    // storedName is the full name the entry must appear under.
    struct Case {
        const char* storedName;
        std::function<void()> set;
        std::function<void()> check;
    };
    // The key is joined to the name in different ways: a level number follows directly
    // (LevelStar7), a product follows an underscore (InAppPrice_gems), and a booster uses its enum
    // name. The coin value of 5,000,000,000 doesn't fit in 32 bits, so a narrowing anywhere on the
    // way would show.
    const Case cases[] = {
        {"RW1Coin", [&] { prefs().SetCoin(5'000'000'000LL); },
         [&] { EXPECT_EQ(prefs().Coin(), 5'000'000'000LL); }},
        {"RW1Diamond", [&] { prefs().SetDiamond(12); }, [&] { EXPECT_EQ(prefs().Diamond(), 12); }},
        {"RW1PassLevel", [&] { prefs().SetPassLevel(41); }, [&] { EXPECT_EQ(prefs().PassLevel(), 41); }},
        {"RW1LevelStar7", [&] { prefs().LevelStar(7, true, 3); },
         [&] { EXPECT_EQ(prefs().LevelStar(7), 3); }},
        {"RW1PregamePropsPregameProps_1",
         [&] { prefs().PregameProps(PregamePropsType::PregameProps_1, true, 4); },
         [&] { EXPECT_EQ(prefs().PregameProps(PregamePropsType::PregameProps_1), 4); }},
        {"RW1VehicleUnlock3", [&] { prefs().VehicleUnlock(3, true, true); },
         [&] { EXPECT_TRUE(prefs().VehicleUnlock(3)); }},
        {"RW1GameBgUnlock2", [&] { prefs().GameBgUnlock(2, true, true); },
         [&] { EXPECT_TRUE(prefs().GameBgUnlock(2)); }},
        {"RW1InAppPrice_gems", [&] { prefs().InAppPrice("gems", true, "$0.99"); },
         [&] { EXPECT_EQ(prefs().InAppPrice("gems"), "$0.99"); }},
        {"RW1IsNewUser", [&] { prefs().SetIsNewUser(false); }, [&] { EXPECT_FALSE(prefs().IsNewUser()); }},
        {"RW1IsPrivatcy", [&] { prefs().SetIsPrivatcy(true); }, [&] { EXPECT_TRUE(prefs().IsPrivatcy()); }},
        {"RW1CurGameBgKey", [&] { prefs().SetCurGameBgKey(3); },
         [&] { EXPECT_EQ(prefs().CurGameBgKey(), 3); }},
        {"RW1IsImgSouvenirJson2", [&] { prefs().IsImgSouvenirJson(2, true, true); },
         [&] { EXPECT_TRUE(prefs().IsImgSouvenirJson(2)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storedName);
        // Absent before and present after proves that this row's setter made the entry.
        EXPECT_FALSE(Stored(c.storedName));
        c.set();
        EXPECT_TRUE(Stored(c.storedName));
        prefs().ClearCache();  // read back through the engine store
        c.check();
    }
}

TEST_F(GamePrefsTest, PrivacyConsentIsTrueOnlyForAStoredOne) {
    // Only the exact text "1" counts as consent; other numbers and words read as false. "1" comes
    // last so that the store holds a consent for SetIsPrivatcy(false) to overwrite.
    for (const char* stored : {"2", "-1", "0", "yes", "1"}) {
        Plant("RW1IsPrivatcy", stored);
        prefs().ClearCache();
        EXPECT_EQ(prefs().IsPrivatcy(), std::string(stored) == "1") << stored;
    }
    prefs().SetIsPrivatcy(false);
    prefs().ClearCache();
    EXPECT_FALSE(prefs().IsPrivatcy());
}

TEST_F(GamePrefsTest, ANegativeLimitedGiftTimeIsStoredAsZero) {
    // The positive time goes in first: if -5 were ignored rather than stored as zero,
    // 1,700,000,000 would still be read.
    prefs().SetLimitedGiftTime(1'700'000'000LL);
    prefs().SetLimitedGiftTime(-5);
    prefs().ClearCache();
    EXPECT_EQ(prefs().LimitedGiftTime(), 0);
}

TEST_F(GamePrefsTest, KeyedReadsStoreNothing) {
    // The second argument chooses between reading and storing. With false the value in the third
    // is ignored, so the answer is the default 0 and not 3.
    EXPECT_EQ(prefs().LevelStar(7, false, 3), 0);
    EXPECT_FALSE(Stored("RW1LevelStar7"));
    EXPECT_EQ(prefs().PregamePropsAdd(PregamePropsType::PregameProps_2, false, 5), 0);
    EXPECT_FALSE(Stored("RW1PregamePropsPregameProps_2"));
    SetToday(2025, 1, 31);
    EXPECT_EQ(prefs().EveryDayShopBuyCount(3, false, 1), 0);
    EXPECT_FALSE(Stored("RW1EveryDayShopBuyCount_3_20250131"));
    EXPECT_EQ(prefs().H5ToDayPlayAdCount("h5", false, 1), 0);
    EXPECT_FALSE(Stored("RW1H5ToDayPlayAdCount_h5_20250131"));
}

TEST_F(GamePrefsTest, BoosterCountsAddAndMayGoBelowZero) {
    const auto type = PregamePropsType::PregameProps_0;
    // The result is the new total: 0 + 2 = 2, then 2 + 3 = 5, an unchanged 5 when the flag is
    // false, then 5 - 7 = -2 with no clamp at zero.
    EXPECT_EQ(prefs().PregamePropsAdd(type, true, 2), 2);
    EXPECT_EQ(prefs().PregamePropsAdd(type, true, 3), 5);
    EXPECT_EQ(prefs().PregamePropsAdd(type, false, 100), 5);
    EXPECT_EQ(prefs().PregamePropsAdd(type, true, -7), -2);
    prefs().ClearCache();
    EXPECT_EQ(prefs().PregameProps(type), -2);
}

TEST_F(GamePrefsTest, AnUnknownBoosterTypeGetsItsNumberAsName) {
    prefs().PregameProps(static_cast<PregamePropsType>(9), true, 1);
    EXPECT_TRUE(Stored("RW1PregameProps9"));
}

TEST_F(GamePrefsTest, DailyCountersRestartOnANewDay) {
    // 23:00 on 31 January and 00:00 on 1 February are an hour apart, so the restart follows the
    // calendar date and not 24 elapsed hours.
    SetToday(2025, 1, 31, 23);
    EXPECT_EQ(prefs().GetTimeDateStr(), "20250131");
    EXPECT_EQ(prefs().EveryDayShopBuyCount(3, true, 1), 1);
    EXPECT_EQ(prefs().EveryDayShopBuyCount(3, true, 2), 3);
    EXPECT_TRUE(Stored("RW1EveryDayShopBuyCount_3_20250131"));
    prefs().SetAdCoinCount(prefs().AdCoinCount() + 1);
    prefs().SetIsNewDay(false);
    EXPECT_EQ(prefs().H5ToDayPlayAdCount("game", true, 4), 4);
    EXPECT_TRUE(Stored("RW1H5ToDayPlayAdCount_game_20250131"));
    // Here the date follows the name directly, while the keyed counters put underscores around the
    // key.
    EXPECT_TRUE(Stored("RW1AdCoinCount20250131"));
    EXPECT_TRUE(Stored("RW1IsNewDay20250131"));

    SetToday(2025, 2, 1, 0);
    EXPECT_EQ(prefs().EveryDayShopBuyCount(3, false, 0), 0);
    EXPECT_EQ(prefs().AdCoinCount(), 0);
    EXPECT_TRUE(prefs().IsNewDay());
    EXPECT_EQ(prefs().H5ToDayPlayAdCount("game", false, 0), 0);

    // The old day's entries are still there.
    SetToday(2025, 1, 31, 8);
    // The count of 3 is back, so a new day starts from zero because its entry has another name,
    // not because old counts are wiped.
    EXPECT_EQ(prefs().EveryDayShopBuyCount(3, false, 0), 3);
    EXPECT_EQ(prefs().AdCoinCount(), 1);
}

TEST_F(GamePrefsTest, SouvenirTextReadsEmptyRightAfterAStore) {
    // The storing call doesn't return what it stored, so a caller that needs the text must read it
    // again without the flag.
    EXPECT_EQ(prefs().ImgSouvenirJson(4, true, R"({"a":1})"), "");
    EXPECT_EQ(prefs().ImgSouvenirJson(4), R"({"a":1})");
}

}  // namespace
