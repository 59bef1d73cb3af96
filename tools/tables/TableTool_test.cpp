/*
 * Tests the table step at two levels. CheckTable and ParseDescription are fed literal texts from
 * lists of cases, while BuildTables and ScrambleFile run on real files in a temporary folder that
 * the fixture makes for each test. Expected failures are matched by a part of the message, so the
 * wording around it may change. Shipped files are verified by running the game's own
 * TextDecrypt_str over them with the key used to build.
 */
#include "tools/tables/TableTool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/storage/FileUtil.h"
#include "engine/util/Json.h"
#include "src/Common/Utils.h"

namespace {

using tables::KeySpec;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;

const KeySpec kIntKey{"id", KeySpec::Type::Int};
const KeySpec kTextKey{"Key", KeySpec::Type::Text};

TEST(CheckTableTest, AcceptsArraysOfRowsWithUniqueKeys) {
    struct Case {
        const char* text;
        KeySpec spec;
    };
    const Case cases[] = {
        {"[]", kIntKey},
        {"[{\"id\":1},{\"id\":2,\"x\":[1,2]}]", kIntKey},
        {"\xEF\xBB\xBF[{\"id\":-5}]", kIntKey},           // a byte-order mark is dropped
        {"[{\"id\":3.0}]", kIntKey},                      // whole number written with a point
        {"[{\"Key\":\"a\"},{\"Key\":\"A\"}]", kTextKey},  // keys are case-sensitive
    };
    // The trace adds the case's text to a failure message, which would otherwise show only the
    // shared line in this loop. `problems` is new for each case, so nothing carries over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> problems;
        EXPECT_TRUE(tables::CheckTable("T", c.text, c.spec, problems));
        EXPECT_TRUE(problems.empty());
    }
}

TEST(CheckTableTest, RefusesBadTablesNamingTableAndCause) {
    // The column `expected` holds the part of the message that names the cause, so a table refused
    // for some other reason fails the test too.
    struct Case {
        const char* text;
        KeySpec spec;
        const char* expected;
    };
    const Case cases[] = {
        {"[{\"id\":1},{\"id\":2},{\"id\":1}]", kIntKey, "TBL_X: duplicate Only_Key \"1\" in rows 0 and 2"},
        // 1 and 1.0 are the same Only_Key text.
        {"[{\"id\":1},{\"id\":1.0}]", kIntKey, "duplicate Only_Key \"1\""},
        {"[{\"Key\":\"a\"},{\"Key\":\"a\"}]", kTextKey, "duplicate Only_Key \"a\""},
        {"{\"id\":1}", kIntKey, "TBL_X: not a JSON array of rows"},
        {"[{\"id\":1},]", kIntKey, "TBL_X: not valid JSON"},
        {"[1]", kIntKey, "row 0 is not an object"},
        {"[{\"name\":1}]", kIntKey, "row 0 has no key field \"id\""},
        {"[{\"id\":\"1\"}]", kIntKey, "is not a 32-bit whole number"},
        {"[{\"id\":2147483648}]", kIntKey, "is not a 32-bit whole number"},
        {"[{\"id\":1.5}]", kIntKey, "is not a 32-bit whole number"},
        {"[{\"Key\":1}]", kTextKey, "is not a text"},
        {"[{\"id\":1,\"s\":\"\xC3\"}]", kIntKey, "not valid UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> problems;
        EXPECT_FALSE(tables::CheckTable("TBL_X", c.text, c.spec, problems));
        EXPECT_THAT(problems, Contains(HasSubstr(c.expected)));
    }
}

TEST(ParseDescriptionTest, ReadsKeyFieldAndType) {
    std::vector<std::string> problems;
    auto specs =
        tables::ParseDescription(R"({"A": {"key": "id"}, "B": {"key": "Key", "type": "text"}})", problems);
    ASSERT_TRUE(specs);
    EXPECT_EQ(specs->at("A").field, "id");
    EXPECT_EQ(specs->at("A").type, KeySpec::Type::Int);
    EXPECT_EQ(specs->at("B").type, KeySpec::Type::Text);

    // In turn: JSON that is no object, an entry without a key field, an unknown type, and text
    // that does not parse.
    for (const char* bad : {"[]", R"({"A": {}})", R"({"A": {"key": "id", "type": "float"}})", "{"}) {
        SCOPED_TRACE(bad);
        problems.clear();
        EXPECT_FALSE(tables::ParseDescription(bad, problems));
        EXPECT_FALSE(problems.empty());
    }
}

// Gives each test its own source folder on disk and removes it afterwards. Tests add files with
// Write and pass src() and out() to the code under test.
class BuildTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep tests apart when several processes run
        // them at the same time.
        dir_ = std::filesystem::temp_directory_path() /
               ("cove-tables-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run that ended before TearDown may have left under the same name.
        std::filesystem::remove_all(dir_);
        // Only the source folder is created; out() is left for the code under test to make,
        // including the level above it.
        std::filesystem::create_directories(src());
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    [[nodiscard]] std::filesystem::path src() const { return dir_ / "src"; }
    [[nodiscard]] std::filesystem::path out() const { return dir_ / "out" / "Table"; }
    // ASSERT_TRUE returns from this helper only: a failed write marks the test as failed, but the
    // test body runs on.
    void Write(const std::string& name, const std::string& text) const {
        ASSERT_TRUE(engine::FileUtil::WriteAllText(src() / name, text));
    }

private:
    std::filesystem::path dir_;
};

TEST_F(BuildTablesTest, WritesEveryTableScrambledAndLeavesUnchangedFilesAlone) {
    // Text outside ASCII makes sure that bytes above 127 survive scrambling and reading back.
    const std::string a = "[{\"id\":1,\"s\":\"中文\"}]";
    Write("tables.json", R"({"TBL_A": {"key": "id"}, "TBL_B": {"key": "Key", "type": "text"}})");
    Write("TBL_A.json", a);
    Write("TBL_B.json", "[{\"Key\":\"k\"}]");

    auto first = tables::BuildTables(src(), out(), "bevok");
    ASSERT_TRUE(first.ok) << ::testing::PrintToString(first.problems);
    EXPECT_EQ(first.written.size(), 2u);
    auto shipped = engine::FileUtil::ReadAllText(out() / "TBL_A.txt");
    ASSERT_TRUE(shipped);
    // Without this, a step that copied the text unscrambled would be noticed only by the next
    // check.
    EXPECT_NE(*shipped, a);
    EXPECT_EQ(Common::Utils::TextDecrypt_str(*shipped, "bevok"), a);

    // With the same sources, nothing is written the second time, yet both files must still be
    // listed as outputs.
    auto second = tables::BuildTables(src(), out(), "bevok");
    ASSERT_TRUE(second.ok);
    EXPECT_TRUE(second.written.empty());
    EXPECT_EQ(second.outputs.size(), 2u);
}

TEST_F(BuildTablesTest, ADuplicateKeyFailsTheWholeStepNamingTableAndKey) {
    Write("tables.json", R"({"TBL_A": {"key": "id"}, "TBL_B": {"key": "id"}})");
    Write("TBL_A.json", "[{\"id\":1}]");
    Write("TBL_B.json", "[{\"id\":4},{\"id\":4}]");

    auto result = tables::BuildTables(src(), out(), "bevok");
    EXPECT_FALSE(result.ok);
    EXPECT_THAT(result.problems, Contains(AllOf(HasSubstr("TBL_B"), HasSubstr("duplicate Only_Key \"4\""))));
    // TBL_A is valid by itself, so its absence shows that a fault in TBL_B holds back the whole
    // step.
    EXPECT_FALSE(engine::FileUtil::Exists(out() / "TBL_A.txt"));
}

// Covers both directions in one run: a table without a description and a description without a
// table. Both messages must appear, so the first must not end the check.
TEST_F(BuildTablesTest, TablesAndDescriptionsMustMatch) {
    Write("tables.json", R"({"TBL_Gone": {"key": "id"}})");
    Write("TBL_New.json", "[]");
    auto result = tables::BuildTables(src(), out(), "bevok");
    EXPECT_FALSE(result.ok);
    EXPECT_THAT(result.problems, Contains(HasSubstr("TBL_New: no key description")));
    EXPECT_THAT(result.problems, Contains(HasSubstr("TBL_Gone: described in tables.json but there is no")));
}

TEST_F(BuildTablesTest, PartFilesJoinIntoOneTableAndShareTheKeyCheck) {
    Write("tables.json", R"({"TBL_L": {"key": "Key", "type": "text"}})");
    Write("TBL_L.json", R"([{"Key":"a"}])");
    Write("TBL_L.win.json", R"([{"Key":"b"}])");
    auto joined = tables::BuildTables(src(), out(), "bevok");
    ASSERT_TRUE(joined.ok) << ::testing::PrintToString(joined.problems);
    auto rows = engine::Json::parse(
        Common::Utils::TextDecrypt_str(*engine::FileUtil::ReadAllText(out() / "TBL_L.txt"), "bevok"));
    // "TBL_L.json" sorts before "TBL_L.win.json", so "a" is row 0 and "b" is row 1.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]["Key"], "b");

    // Each part has unique keys by itself; the clash with the "a" in TBL_L.json shows up only
    // after joining.
    Write("TBL_L.shop.json", R"([{"Key":"a"}])");
    auto clash = tables::BuildTables(src(), out(), "bevok");
    EXPECT_FALSE(clash.ok);
    EXPECT_THAT(clash.problems, Contains(HasSubstr("duplicate Only_Key \"a\"")));

    // Replaces the clashing part with broken JSON. The message must name the part file and not
    // just the table, or the author would not know which one to mend.
    Write("TBL_L.shop.json", "{");
    auto broken = tables::BuildTables(src(), out(), "bevok");
    EXPECT_FALSE(broken.ok);
    EXPECT_THAT(broken.problems, Contains(HasSubstr("TBL_L.shop.json: not valid JSON")));
}

TEST_F(BuildTablesTest, ScrambleFileChecksJsonWhenAsked) {
    Write("Level_1.json", "{\"a\":1}");
    Write("bad.json", "{");
    std::vector<std::string> problems;
    // out() does not exist yet, so this also covers creating the target's folder.
    EXPECT_TRUE(tables::ScrambleFile(src() / "Level_1.json", out() / "Level_1.txt", "bevok", true, problems));
    EXPECT_EQ(Common::Utils::TextDecrypt_str(*engine::FileUtil::ReadAllText(out() / "Level_1.txt"), "bevok"),
              "{\"a\":1}");
    EXPECT_FALSE(tables::ScrambleFile(src() / "bad.json", out() / "bad.txt", "bevok", true, problems));
    EXPECT_THAT(problems, Contains(HasSubstr("not valid JSON")));
    // The same broken text passes once checkJson is off, as assets that are not JSON need.
    // `problems` still holds the entry from the call before, so only the return value is tested.
    EXPECT_TRUE(tables::ScrambleFile(src() / "bad.json", out() / "bad.txt", "bevok", false, problems));
}

}  // namespace
