/*
 * Checks the text form of a version list in both directions: ParseVersionLine turns one
 * "name:value" line into an entry or nothing, and VersionDic keeps the entries in order and writes
 * them out again with ToText. The cases start with single lines, go on to the dictionary's rules
 * for duplicates and order, and end with a round trip through both.
 */
#include "src/VelkResFrame/VersionDic.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using VelkResFrame::Mgr::ParseVersionLine;
using VelkResFrame::Mgr::VersionDic;

TEST(VersionDicTest, LinesSplitAtEveryColonWithEmptyPiecesDropped) {
    struct Case {
        std::string line;
        std::optional<VersionDic::Entry> entry;
    };
    // Empty pieces are dropped first, then the first two left are name and value, and carriage
    // returns are stripped last. So "a:\r\r:2" gives nothing: "\r\r" is already taken as the value
    // and "2" does not step in. Spaces and NUL bytes are kept.
    const Case cases[] = {
        {"ui_main:3", VersionDic::Entry{"ui_main", "3"}},
        {"ui_main:3\r", VersionDic::Entry{"ui_main", "3"}},
        {"ui_main:\r3\r", VersionDic::Entry{"ui_main", "3"}},
        {"::ui_main:::3::", VersionDic::Entry{"ui_main", "3"}},
        {"a:b:c", VersionDic::Entry{"a", "b"}},
        {"Version:1.0.2", VersionDic::Entry{"Version", "1.0.2"}},
        // A value that is only carriage returns is none: "a:" would not read back.
        {"a:\r", std::nullopt},
        {"a:\r\r:2", std::nullopt},
        {" a : 1 ", VersionDic::Entry{" a ", " 1 "}},
        {"", std::nullopt},
        {"Velk", std::nullopt},
        {"Jask", std::nullopt},
        {"name:", std::nullopt},
        {":value", std::nullopt},
        {":::", std::nullopt},
        {std::string("a\0b:\0", 5), VersionDic::Entry{std::string("a\0b", 3), std::string("\0", 1)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ParseVersionLine(c.line), c.entry);
    }
}

TEST(VersionDicTest, TheFirstEntryOfANameWinsAndSetReplacesInPlace) {
    VersionDic dic;
    EXPECT_TRUE(dic.TryAdd("b", "1"));
    EXPECT_TRUE(dic.TryAdd("a", "1"));
    EXPECT_FALSE(dic.TryAdd("b", "2"));
    ASSERT_NE(dic.Find("b"), nullptr);
    EXPECT_EQ(*dic.Find("b"), "1");
    EXPECT_EQ(dic.Find("c"), nullptr);

    // "b" keeps its first place with the new value, while the unknown "c" goes to the end.
    dic.Set("b", "9");
    dic.Set("c", "4");
    EXPECT_EQ(dic.entries(), (std::vector<VersionDic::Entry>{{"b", "9"}, {"a", "1"}, {"c", "4"}}));
    EXPECT_EQ(dic.ToText(), "b:9\na:1\nc:4\n\n");
    dic.clear();
    EXPECT_TRUE(dic.empty());
    EXPECT_FALSE(dic.Contains("a"));
    EXPECT_EQ(dic.ToText(), "\n");
}

TEST(VersionDicTest, ItsTextReadsBackAsTheSameEntries) {
    VersionDic dic;  // as read from a server list with Windows line ends
    for (const char* line : {"level_velklevel_encrypt:20240101\r", "ui_blank:\r", "UI_Frame:7\r"})
        if (auto entry = ParseVersionLine(line)) dic.TryAdd(entry->first, entry->second);
    EXPECT_EQ(dic.size(), 2u);
    VersionDic back;
    const std::string text = dic.ToText();
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\n', start);
        if (auto entry = ParseVersionLine(std::string_view(text).substr(start, end - start)))
            back.TryAdd(entry->first, entry->second);
        // This relies on the text ending in a newline: with none found, `end + 1` would wrap to 0
        // and the loop would start over for good.
        start = end + 1;
    }
    EXPECT_EQ(back.entries(), dic.entries());
}

}  // namespace
