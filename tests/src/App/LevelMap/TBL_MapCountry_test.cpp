/*
 * Checks how levels are grouped into countries and how a line of trivia is put together from the
 * language table. The fixture writes a small table and then initialises AppFaceMgr, so the trivia
 * checks compare real texts.
 */
#include "src/App/LevelMap/TBL_MapCountry.h"

#include <gtest/gtest.h>

#include "src/App/AppFaceMgr.h"
#include "src/App/AppFixture.h"

namespace {

using LevelMap::TBL_MapCountry;

constexpr const char* kLanguage = R"([
  {"Key": "Country_Country_2", "English": "Brookfield", "ChineseSimplified": "溪田"},
  {"Key": "Country_Trivia1_2", "English": "Clear brooks.", "ChineseSimplified": "溪水清澈。"},
  {"Key": "Country_Trivia2_2", "English": "Wheelbarrow races.", "ChineseSimplified": "独轮车赛跑。"}
])";

class TBL_MapCountryTest : public app_test::AppTest {
protected:
    void SetUp() override {
        app_test::AppTest::SetUp();
        WriteScrambled("Table/TBL_Language.txt", kLanguage);
        App::AppFaceMgr::Instance().Init();
    }
};

TEST_F(TBL_MapCountryTest, LevelsFallIntoCountriesOfFive) {
    const TBL_MapCountry& table = TBL_MapCountry::Instance();
    struct Case {
        int level, key, index;
        bool inside;
    };
    // The key is (level - 1) / 5 + 1 and the index the remainder: level 12 gives 11 / 5 + 1 = 3
    // and 1. Level 981 still gets key 197, but is marked as outside.
    for (const Case& c : {Case{1, 1, 0, true}, Case{5, 1, 4, true}, Case{6, 2, 0, true}, Case{12, 3, 1, true},
                          Case{980, 196, 4, true}, Case{981, 197, -1, false}}) {
        EXPECT_EQ(table.GetKey(c.level).first, c.key) << "level " << c.level;
        EXPECT_EQ(table.GetKey(c.level).second, c.inside) << "level " << c.level;
        EXPECT_EQ(table.GetIndex(c.level), c.index) << "level " << c.level;
    }
    EXPECT_EQ(table.GetData_Lv(981), nullptr);
}

TEST_F(TBL_MapCountryTest, TriviaNamesItsCountryThenTheText) {
    const TBL_MapCountry& table = TBL_MapCountry::Instance();
    // Each country has two trivia: 3 and 4 both belong to country 2, while 393 would need country
    // 197.
    auto [ok3, text3] = table.GetTrivia(3);
    EXPECT_TRUE(ok3);
    EXPECT_EQ(text3, "溪田 溪水清澈。");
    auto [ok4, text4] = table.GetTrivia(4);
    EXPECT_TRUE(ok4);
    EXPECT_EQ(text4, "溪田 独轮车赛跑。");
    auto [ok393, text393] = table.GetTrivia(393);
    EXPECT_FALSE(ok393);
    EXPECT_EQ(text393, "");
}

}  // namespace
