/*
 * Checks two table classes against two sources: the tables built into the data folder, and JSON
 * handed straight to RestartLoadData. The first fixture points the engine at the built data before
 * a test calls Instance(), which loads from there; the second group supplies its own rows. A bad
 * field shows as a default value in a row that is still present, while an image that can't be had
 * shows as a null sprite plus a log message.
 */
#include <gtest/gtest.h>

#include "CommonFixture.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/storage/FileUtil.h"
#include "src/Common/DataGameCfg.h"
#include "src/Common/TBL_ImgRes.h"
#include "src/Common/Utils.h"

namespace {

using Common::DataGameCfg;
using Common::enType;
using Common::TBL_ImgRes;

// The sample tables as the asset build shipped them into the data folder.
class ShippedTablesTest : public common_test::CommonTest {
protected:
    void SetUp() override {
        common_test::CommonTest::SetUp();
        engine::Application::SetDataPath(COVE_TEST_DATA_DIR);
        engine::Resources::SetRoot("");
        // A fatal failure in SetUp makes gtest skip the test body, so missing data gives this one
        // hint instead of a series of failed lookups.
        ASSERT_TRUE(
            engine::FileUtil::Exists(std::string(COVE_TEST_DATA_DIR) + "/Resources/Table/DataGameCfg.txt"))
            << "build the cove_tables target first";
    }
    void TearDown() override {
        // The data path is global state, so it is reset before the next test can see it.
        engine::Application::ResetForTests();
        common_test::CommonTest::TearDown();
    }
};

TEST_F(ShippedTablesTest, DataGameCfgReadsEveryKindOfField) {
    engine::LogCapture log;
    DataGameCfg& table = DataGameCfg::Instance();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    ASSERT_EQ(table.GetAllData().size(), 3u);
    auto first = table.GetData(1);
    // Fatal on purpose of the lines below, which dereference the row.
    ASSERT_TRUE(first);
    EXPECT_EQ(first->str, "first");
    EXPECT_EQ(first->dou, 1.5);
    EXPECT_TRUE(first->bo);
    EXPECT_EQ(first->en, enType::en_1);
    EXPECT_EQ(first->li_i, (std::vector<int>{1, 2, 3}));
    // 1.5, 0.25 and -2.5 have exact binary forms, so plain equality is enough for the doubles
    // here.
    EXPECT_EQ(first->li_d, (std::vector<double>{0.25, -2.5}));
    EXPECT_EQ(first->li_b, (std::vector<bool>{true, false}));
    EXPECT_EQ(first->li_e, (std::vector<enType>{enType::en_0, enType::en_4}));
    EXPECT_EQ(first->li_s, (std::vector<std::string>{"a", "b"}));
    auto second = table.GetData(2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->str, "第二行");
    EXPECT_EQ(second->li_s[1], "text with \"quotes\"");
    ASSERT_TRUE(table.GetData(7));
    // Both ends of the 32-bit int range must survive the trip through JSON.
    EXPECT_EQ(table.GetData(7)->li_i, (std::vector<int>{-2147483648, 2147483647}));
}

TEST_F(ShippedTablesTest, TBL_ImgResDecodesAndCachesSprites) {
    TBL_ImgRes& table = TBL_ImgRes::Instance();
    auto sprite = table.LoadSprite(1);
    ASSERT_TRUE(sprite);
    ASSERT_TRUE(sprite->texture);
    EXPECT_EQ(sprite->texture->width(), 4);
    EXPECT_EQ(sprite->texture->height(), 4);
    EXPECT_EQ(sprite->pivot.x, 0.5f);
    // Compares the pointers, not the pictures: a lookup by number and one by text must hand out
    // the same cached sprite.
    EXPECT_EQ(sprite, table.LoadSprite("1"));
    ASSERT_TRUE(table.LoadSprite(2));
    EXPECT_EQ(table.LoadSprite(2)->texture->width(), 2);

    engine::LogCapture log;
    EXPECT_EQ(table.LoadSprite(99), nullptr);
    EXPECT_TRUE(log.Contains("no row 99"));
}

using DataGameTypeTest = common_test::CommonTest;

TEST_F(DataGameTypeTest, RowsOfAnyContentReadWithoutUndefinedConversions) {
    DataGameCfg& table = DataGameCfg::Instance();
    // Enums may come as names or numbers: ["en_1", 2] gives en_1 and en_2. One unusable element
    // empties its whole list, so [1, "x"] doesn't keep the 1. 1e30 and 2147483648 don't fit an
    // int, and casting such a double would be undefined. The id 3.0 still makes key 3.
    table.RestartLoadData(R"([
        {"id": 1, "en": "en_3", "li_e": ["en_1", 2], "li_i": [1e30], "li_d": [1, "x"], "li_b": [1]},
        {"id": 2, "dou": "1.5", "bo": 1, "en": 1e9, "li_s": [1], "str": null},
        {"id": 3.0, "li_i": [2147483648]}
    ])");
    ASSERT_EQ(table.GetAllData().size(), 3u);
    auto one = table.GetData(1);
    EXPECT_EQ(one->en, enType::en_3);
    EXPECT_EQ(one->li_e, (std::vector<enType>{enType::en_1, enType::en_2}));
    EXPECT_TRUE(one->li_i.empty());
    EXPECT_TRUE(one->li_d.empty());
    EXPECT_TRUE(one->li_b.empty());
    auto two = table.GetData(2);
    // Nothing is converted between kinds: the text "1.5" is no number, 1 is no bool, and 1e9 is
    // outside the enum, so each field keeps its default.
    EXPECT_EQ(two->dou, 0.0);
    EXPECT_FALSE(two->bo);
    EXPECT_EQ(two->en, enType::en_0);
    EXPECT_TRUE(two->li_s.empty());
    EXPECT_TRUE(table.GetData(3)->li_i.empty());
}

TEST_F(DataGameTypeTest, RowsWriteBackAsTheyWereRead) {
    Common::DataGameType row;
    row.id = 4;
    row.str = "s";
    row.en = enType::en_2;
    row.li_b = {true};
    row.li_e = {enType::en_4};
    const engine::Json json = row;
    // Enums are written as numbers, not names, and the reader takes them back in that form.
    EXPECT_EQ(json["en"], 2);
    EXPECT_EQ(json["li_e"][0], 4);
    const auto back = json.get<Common::DataGameType>();
    EXPECT_EQ(back.Only_Key(), "4");
    EXPECT_EQ(back.li_b, std::vector<bool>{true});
}

TEST_F(DataGameTypeTest, TBL_ImgResRefusesRowsThatAreNoImages) {
    TBL_ImgRes& table = TBL_ImgRes::Instance();
    // The rows themselves load; the refusal comes in LoadSprite. The first text has a space and an
    // exclamation mark, which Base64 lacks, while the second is well-formed but holds only five
    // bytes, so it gets as far as the image check.
    table.RestartLoadData(R"([{"key": 1, "data": "not base64!"}, {"key": 2, "data": "aGVsbG8="}])");
    engine::LogCapture log;
    EXPECT_EQ(table.LoadSprite(1), nullptr);
    EXPECT_EQ(table.LoadSprite(2), nullptr);
    EXPECT_TRUE(log.Contains("is not Base64"));
    EXPECT_TRUE(log.Contains("is not a PNG or JPG image"));
}

}  // namespace
