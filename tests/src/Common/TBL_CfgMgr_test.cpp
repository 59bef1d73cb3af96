/*
 * Exercises the generic table class through small tables defined here: loading a scrambled JSON
 * asset found by class name, looking rows up by number or text, merging and replacing. A test
 * ships its text into a temporary resource root first and only then calls Instance(), because the
 * first such call does the loading. Bad input isn't reported by exceptions, so tests judge it by
 * the captured log and by the rows that remain.
 */
#include "src/Common/TBL_CfgMgr.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "CommonFixture.h"
#include "engine/core/Log.h"
#include "engine/storage/FileUtil.h"
#include "engine/util/Crypto.h"
#include "src/Common/Utils.h"

namespace tabletest {

// Only_Key gives the text a row is found by. Key 7 becomes "7", so GetData(7) and GetData("7")
// meet at the same row while "07" finds nothing.
struct TestRow : Common::TBL_DataKey {
    int Key = 0;
    std::string name;
    std::vector<int> list;
    std::string Only_Key() const override { return std::to_string(Key); }
};
// The names listed here are the JSON member names too, so they must match the spelling in the test
// texts.
COVE_JSON_RECORD(TestRow, Key, name, list)

class TBL_Test : public Common::TBL_CfgMgr<TBL_Test, TestRow> {
public:
    std::map<std::string, int> byName;  // an extra index built by Init
    int initRuns = 0;

protected:
    void Init() override {
        // The base step has to come first: the rows exist only after it, and an index built
        // earlier would be empty. If two rows share a name, the later key wins in byName.
        TBL_CfgMgr::Init();
        ++initRuns;
        for (const auto& row : GetAllData()) byName[row->name] = row->Key;
    }
};

}  // namespace tabletest

namespace Island {
// A table class in another namespace: its asset is named without the namespace.
class TBL_Construct : public Common::TBL_CfgMgr<TBL_Construct, tabletest::TestRow> {};
}  // namespace Island

namespace {

using engine::LogCapture;
using engine::LogLevel;
using tabletest::TBL_Test;

class TableTest : public common_test::CommonTest {
protected:
    void SetUp() override {
        common_test::CommonTest::SetUp();
        root_ = TempDir("tables");
        // Assets are asked for as "Table/" plus the class name, so the root needs this folder.
        engine::FileUtil::CreateDirectory(root_ / "Table");
        engine::Resources::SetRoot(root_.string());
    }
    void TearDown() override {
        std::filesystem::remove_all(root_);
        common_test::CommonTest::TearDown();
    }
    // Ships a table as the asset build does: scrambled with the text key.
    void Ship(const std::string& name, const std::string& json) {
        // Running TextDecrypt_str over plain JSON scrambles it, since the transform undoes itself
        // under the same key. A failed ASSERT ends only this helper, not the test that called it.
        ASSERT_TRUE(engine::FileUtil::WriteAllText(root_ / "Table" / (name + ".txt"),
                                                   Common::Utils::TextDecrypt_str(json, "bevok")));
        // Without this, a second text shipped under the same name could be answered from the cache
        // with the first one.
        engine::Resources::ClearCache();
    }
    // Lists the keys in table order, so comparing the result checks the order of rows as well as
    // their presence.
    static std::vector<int> Keys(const TBL_Test& table) {
        std::vector<int> keys;
        for (const auto& row : table.GetAllData()) keys.push_back(row->Key);
        return keys;
    }

    std::filesystem::path root_;
};

TEST_F(TableTest, LoadsTheScrambledAssetNamedAfterTheClass) {
    Ship("TBL_Test", R"([{"Key":7,"name":"seven"},{"Key":3,"name":"三"}])");
    LogCapture log;
    TBL_Test& table = TBL_Test::Instance();
    EXPECT_EQ(&table, &TBL_Test::Instance());
    EXPECT_EQ(table.initRuns, 1);
    // Rows keep the order of the file: 7 stays before 3, unsorted.
    EXPECT_EQ(Keys(table), (std::vector<int>{7, 3}));
    ASSERT_TRUE(table.GetData(7));
    EXPECT_EQ(table.GetData(7)->name, "seven");
    EXPECT_EQ(table.GetData("3")->name, "三");
    EXPECT_EQ(table.GetData("07"), nullptr);
    EXPECT_EQ(table.GetData(8), nullptr);
    EXPECT_EQ(table.GetData(7), table.GetData(std::string("7")));  // shared rows
    EXPECT_EQ(table.byName.at("三"), 3);
    EXPECT_EQ(table.GetDic().size(), 2u);
    // The kept text is the readable JSON, not the scrambled form on disk.
    EXPECT_EQ(table.GetTableData(), R"([{"Key":7,"name":"seven"},{"Key":3,"name":"三"}])");
    EXPECT_TRUE(log.Contains(R"([{"Key":7,"name":"seven"},{"Key":3,"name":"三"}])"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(TableTest, ANamespacedClassLoadsTheAssetOfItsOwnName) {
    // The name is asked of the class itself, before any table object is needed, and leaves out the
    // Island namespace.
    EXPECT_EQ(Island::TBL_Construct::TableName(), "TBL_Construct");
    EXPECT_EQ(TBL_Test::TableName(), "TBL_Test");
    Ship("TBL_Construct", R"([{"Key":1}])");
    EXPECT_EQ(Island::TBL_Construct::Instance().GetAllData().size(), 1u);
}

TEST_F(TableTest, ADuplicateKeyKeepsTheRowsBeforeIt) {
    Ship("TBL_Test", R"([{"Key":1,"name":"a"},{"Key":2,"name":"b"},{"Key":1,"name":"c"},{"Key":4}])");
    LogCapture log;
    TBL_Test& table = TBL_Test::Instance();
    // Reading ends at the second 1: it doesn't replace "a", and the row with key 4 behind it is
    // lost too.
    EXPECT_EQ(Keys(table), (std::vector<int>{1, 2}));
    EXPECT_EQ(table.GetData(1)->name, "a");
    EXPECT_TRUE(log.Contains("TBL_Test: An item with the same key has already been added. Key: 1"));
}

TEST_F(TableTest, BadTextsLeaveAnEmptyUsableTable) {
    struct Case {
        const char* what;
        std::string text;
        const char* error;  // nullptr: no error expected
    };
    // Unlike a duplicate key, an unreadable row costs the good rows before it as well:
    // [{"Key":1},null] leaves nothing. Rows are counted from zero in the message, so the second
    // element is "row 1".
    const Case cases[] = {
        {"empty array", "[]", nullptr},
        {"object", R"({"Key":1})", "not a JSON array of rows"},
        {"truncated", R"([{"Key":1},)", "not JSON"},
        {"empty text", "", "not JSON"},
        {"row not an object", R"([{"Key":1},5])", "row 1 can't be read"},
        {"null row", R"([{"Key":1},null])", "row 1 can't be read"},
        {"garbage", engine::TextOf(engine::Bytes{0xFF, 0x00, 0x7B, 0xC3, 0x28, 0x5B}), "not JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Instance() would otherwise return the table of the preceding case without loading the
        // new text.
        engine::SingletonRegistry::ResetAll();
        Ship("TBL_Test", c.text);
        LogCapture log;
        TBL_Test& table = TBL_Test::Instance();
        EXPECT_TRUE(table.GetAllData().empty());
        EXPECT_EQ(table.GetData(1), nullptr);
        if (c.error)
            EXPECT_TRUE(log.Contains(c.error));
        else
            EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    }
}

TEST_F(TableTest, AMissingAssetIsLoggedAndTheTableIsEmpty) {
    // Nothing is shipped here, so the Table folder is empty when the table looks for its asset.
    LogCapture log;
    TBL_Test& table = TBL_Test::Instance();
    EXPECT_TRUE(table.GetAllData().empty());
    EXPECT_TRUE(log.Contains("内部资源为空！ Table/TBL_Test"));
    EXPECT_EQ(table.GetTableData(), "");
}

TEST_F(TableTest, FieldsOfTheWrongTypeKeepTheirDefaults) {
    // Row 1 has a number for a text and a list with one bad element, row 2 a text for a list, row
    // 3 an unknown member. All three rows stay, and the trouble is logged as warnings, not errors.
    Ship("TBL_Test",
         R"([{"Key":1,"name":5,"list":[1,"x"]},{"Key":2,"list":"no list"},{"Key":3,"extra":true}])");
    LogCapture log;
    TBL_Test& table = TBL_Test::Instance();
    ASSERT_EQ(table.GetAllData().size(), 3u);
    EXPECT_EQ(table.GetData(1)->name, "");
    EXPECT_TRUE(table.GetData(1)->list.empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_GE(log.Count(LogLevel::Warning), 2u);
}

TEST_F(TableTest, AddDataMergesOnlyNewKeys) {
    Ship("TBL_Test", R"([{"Key":1,"name":"a"},{"Key":2,"name":"b"}])");
    TBL_Test& table = TBL_Test::Instance();
    const std::string merge = R"([{"Key":9,"name":"new"},{"Key":1,"name":"replaced?"}])";
    LogCapture log;
    table.AddData(merge);
    EXPECT_TRUE(log.Contains("AddData json:" + merge));
    EXPECT_EQ(Keys(table), (std::vector<int>{1, 2, 9}));
    EXPECT_EQ(table.GetData(1)->name, "a");
    // Now both keys are known, so merging the same text again changes nothing. Known keys are
    // skipped without an error here, whereas a duplicate during a load is logged as one.
    table.AddData(merge);
    EXPECT_EQ(Keys(table), (std::vector<int>{1, 2, 9}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    // Text that can't be parsed leaves the present rows untouched and logs a single error.
    table.AddData("not json");
    EXPECT_EQ(Keys(table), (std::vector<int>{1, 2, 9}));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(TableTest, RestartLoadDataReplacesTheRows) {
    Ship("TBL_Test", R"([{"Key":1},{"Key":2}])");
    TBL_Test& table = TBL_Test::Instance();
    auto kept = table.GetData(1);
    LogCapture log;
    // The old rows 1 and 2 go, the first 5 stays, and the second 5 is logged as a duplicate.
    table.RestartLoadData(R"([{"Key":5},{"Key":5}])");
    EXPECT_TRUE(log.Contains("RestartLoadData json:"));
    EXPECT_TRUE(log.Contains("Key: 5"));
    EXPECT_EQ(Keys(table), (std::vector<int>{5}));
    ASSERT_TRUE(kept);  // a row a caller still holds stays valid
    EXPECT_EQ(kept->Key, 1);
    // Reads the asset again, which drops the row that came from RestartLoadData.
    table.LoadData();
    EXPECT_EQ(Keys(table), (std::vector<int>{1, 2}));
}

}  // namespace
