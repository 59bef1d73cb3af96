/*
 * Tests JSON parsing, the nesting limit that guards it, and the records that map structs to JSON
 * and back. Reward and Chest are declared with COVE_JSON_RECORD and go through ToJsonText and
 * FromJsonSafe. Text that isn't JSON, or has the wrong outer shape, gives no value, while a bad
 * field inside a good record only falls back to its default. LogCapture shows that refusals are
 * reported and which field they concern.
 */
#include "engine/util/Json.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

#include <map>
#include <string>
#include <vector>

namespace cove_json_test {

enum class Kind { None = 0, Coin = 1, Gem = 2 };

// Count and scale default to 1 rather than 0, so a field that kept its default can be told from
// one that was zeroed.
struct Reward {
    std::string id;
    int count = 1;
    float scale = 1.0f;
    bool repeat = false;
    Kind kind = Kind::None;
    std::vector<int> levels;
};
// The order of names here is the order in which the fields are written.
COVE_JSON_RECORD(Reward, id, count, scale, repeat, kind, levels)

struct Chest {
    std::string name = "chest";
    Reward main;
    std::vector<Reward> extras;
    engine::JsonDict<int> costs;
    std::vector<float> weights;
    int64_t opened = 0;
    uint8_t tier = 0;
};
COVE_JSON_RECORD(Chest, name, main, extras, costs, weights, opened, tier)

}  // namespace cove_json_test

namespace engine {
namespace {

using cove_json_test::Chest;
using cove_json_test::Kind;
using cove_json_test::Reward;

TEST(JsonTest, ParseJsonRefusesGarbageWithoutThrowing) {
    const std::string_view bad[] = {"",      "   ",      "{",          "{\"a\":}", "[1,2", "nul",
                                    "{} {}", "\xff\xfe", "{\"a\":1,}", "01",       "NaN",  "'single'"};
    LogCapture log;
    for (auto text : bad) EXPECT_FALSE(ParseJson(text).has_value()) << text;
    // Exactly one warning for each refused text, so a failure is neither silent nor reported
    // twice.
    EXPECT_EQ(log.Count(LogLevel::Warning), std::size(bad));

    auto ok = ParseJson(" {\"b\": 1, \"a\": [true, null]} ");
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(DumpJson(*ok), R"({"b":1,"a":[true,null]})");  // document order kept
}

// Text nested deeper than the limit is refused before the parser could overflow the stack on
// it, whatever follows; brackets inside strings don't count.
TEST(JsonTest, DeeplyNestedTextIsRefusedBeforeParsing) {
    // The object is one level and the arrays are the rest: nested(3) gives {"a":[[]],"b":0}. The
    // depth must be at least 2, or "a" would have no value. The trailing "b" shows that text after
    // the deep part makes no difference.
    const auto nested = [](size_t depth) {
        return "{\"a\":" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + ",\"b\":0}";
    };
    engine::LogCapture log;
    EXPECT_TRUE(engine::ParseJson(nested(engine::kMaxJsonTextDepth)).has_value());
    EXPECT_TRUE(log.Lines().empty());
    // The second argument names the source, and the warning must carry it.
    EXPECT_FALSE(engine::ParseJson(nested(engine::kMaxJsonTextDepth + 1), "Table/TBL_Deep").has_value());
    EXPECT_TRUE(log.Contains("Table/TBL_Deep nests deeper than 512"));
    EXPECT_FALSE(engine::ParseJson(nested(200000)).has_value());  // crashed the parser before

    struct Case {
        std::string text;
        size_t limit;
        bool within;
    };
    const std::string deepString = "\"" + std::string(10000, '[') + "\"";
    // The scan only counts brackets outside strings and doesn't check the grammar. In the case
    // with an escaped backslash, the quote after it closes the string, so the brackets behind it
    // count and reach 3; taken as escaped, it would hide them and leave 1. Surplus closing
    // brackets mustn't wrap the count round to a huge depth, and an unclosed string swallows the
    // rest of the text.
    const std::vector<Case> cases = {
        {"[]", 1, true},
        {"[[]]", 1, false},
        {"{\"k\": [1, {\"x\": 2}]}", 3, true},
        {"{\"k\": [1, {\"x\": []}]}", 3, false},
        {"[" + deepString + "]", 1, true},
        {"[\"a\\\"[[[\", [[]]]", 3, true},  // an escaped quote doesn't end the string
        {"[\"a\\\\\", [[]]]", 2, false},    // an escaped backslash does
        {"]]]][[", 2, true},                // not JSON, but not deep: the parser says no
        {"\"never closed [[[[", 1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::JsonTextDepthAtMost(c.text, c.limit), c.within) << c.text << " / " << c.limit;
}

TEST(JsonTest, RecordsWriteFieldsInDeclarationOrder) {
    Reward r;
    r.id = "gold";
    r.count = 5;
    r.scale = 0.1f;
    r.kind = Kind::Gem;
    r.levels = {3, 1};
    // The float is written in its short form, 0.1, not with the digits it gains as a double, and
    // the enum as its number.
    EXPECT_EQ(ToJsonText(r), R"({"id":"gold","count":5,"scale":0.1,"repeat":false,"kind":2,"levels":[3,1]})");

    Chest c;
    // Inserted against alphabetical order, so a sorted dictionary would fail the check below.
    c.costs["zeta"] = 1;
    c.costs["alpha"] = 2;
    c.weights = {0.3f, 2.5f};
    std::string text = ToJsonText(c);
    EXPECT_NE(text.find(R"("costs":{"zeta":1,"alpha":2})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("weights":[0.3,2.5])"), std::string::npos) << text;

    auto back = FromJsonSafe<Chest>(text);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->costs.size(), 2u);
    EXPECT_EQ(back->costs.begin()->first, "zeta");  // insertion order survives reading
    EXPECT_EQ(back->weights, c.weights);
    // Writing what was read gives the same text again, so nothing is lost or reordered on the way.
    EXPECT_EQ(ToJsonText(*back), text);
}

TEST(JsonTest, MissingFieldsKeepDefaults) {
    // A key the record doesn't have is ignored and doesn't fail the read.
    auto r = FromJsonSafe<Reward>(R"({"count": 7, "unknown": "ignored"})");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->count, 7);
    EXPECT_EQ(r->id, "");
    EXPECT_EQ(r->scale, 1.0f);
    EXPECT_TRUE(r->levels.empty());
}

TEST(JsonTest, WrongTypesKeepDefaultsAndAreLogged) {
    LogCapture log;
    // Good and bad fields are mixed, so that a bad one is seen not to stop those after it: scale
    // and weights are still read. Lists and dictionaries are all or nothing, and one wrong element
    // leaves the whole field at its default.
    auto c = FromJsonSafe<Chest>(R"({
        "name": 12,
        "main": {"id": "gem", "count": "many", "levels": [1, "x", 3], "scale": 2},
        "extras": [{"id": "a"}, 5],
        "costs": {"a": 1, "b": "two"},
        "weights": [1.5, 2.5],
        "opened": 1e300,
        "tier": 300
    })");
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->name, "chest");
    EXPECT_EQ(c->main.id, "gem");  // the good fields of a nested record are still read
    EXPECT_EQ(c->main.count, 1);
    EXPECT_TRUE(c->main.levels.empty());  // a list with a bad element stays whole at its default
    EXPECT_EQ(c->main.scale, 2.0f);
    EXPECT_TRUE(c->extras.empty());
    EXPECT_TRUE(c->costs.empty());
    EXPECT_EQ(c->weights, (std::vector<float>{1.5f, 2.5f}));
    EXPECT_EQ(c->opened, 0);  // out of range: not cast
    // A plain cast of 300 to eight bits would have given 44.
    EXPECT_EQ(c->tier, 0);
    EXPECT_TRUE(log.Contains("Chest.name"));
    // Named after the record that owns the field, so Reward.count and not a path through
    // Chest.main.
    EXPECT_TRUE(log.Contains("Reward.count"));
    EXPECT_TRUE(log.Contains("Reward.levels"));
    EXPECT_TRUE(log.Contains("Chest.extras"));
    EXPECT_TRUE(log.Contains("Chest.opened"));
    EXPECT_TRUE(log.Contains("Chest.tier"));
}

TEST(JsonTest, NumbersConvertOnlyWhenTheyFit) {
    struct Case {
        std::string_view json;
        int count;
    };
    // A number with a zero fraction counts as whole, but 3.5 isn't rounded, and 2147483648, one
    // past the largest int, isn't wrapped. Both leave the count at its default of 1.
    const Case cases[] = {{R"({"count": 3.0})", 3},
                          {R"({"count": 3.5})", 1},
                          {R"({"count": 2147483647})", 2147483647},
                          {R"({"count": 2147483648})", 1},
                          {R"({"count": -2147483648})", INT32_MIN},
                          {R"({"count": true})", 1},
                          {R"({"count": null})", 1}};
    LogCapture log;
    for (const auto& c : cases) {
        auto r = FromJsonSafe<Reward>(c.json);
        ASSERT_TRUE(r.has_value()) << c.json;
        EXPECT_EQ(r->count, c.count) << c.json;
    }
}

TEST(JsonTest, FromJsonSafeFailsOnGarbageOrWrongShape) {
    LogCapture log;
    EXPECT_FALSE(FromJsonSafe<Reward>("not json").has_value());
    EXPECT_FALSE(FromJsonSafe<Reward>("[1, 2]").has_value());
    EXPECT_FALSE(FromJsonSafe<Reward>("\"text\"").has_value());
    EXPECT_FALSE(FromJsonSafe<std::vector<int>>(R"({"a": 1})").has_value());
    using IntMap = std::map<std::string, int>;
    // As the outermost value a map with a bad entry fails the whole read, since there is no record
    // default to fall back on. The alias is needed because the comma between the template
    // arguments would split the macro's argument.
    EXPECT_FALSE(FromJsonSafe<IntMap>(R"({"a": "b"})").has_value());
    EXPECT_GE(log.Count(LogLevel::Warning), 5u);
    EXPECT_EQ(FromJsonSafe<std::vector<int>>("[1, 2]"), (std::vector<int>{1, 2}));
}

TEST(JsonTest, DumpNeverThrowsOnBadUtf8) {
    Reward r;
    // The byte 0xFF can't occur in UTF-8. It is written as the replacement character U+FFFD, whose
    // three bytes are looked for below.
    r.id = "bad \xff byte";
    std::string text;
    EXPECT_NO_THROW(text = ToJsonText(r));
    EXPECT_NE(text.find("\xef\xbf\xbd"), std::string::npos);
}

}  // namespace
}  // namespace engine
