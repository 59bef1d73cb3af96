/*
 * Runs FormatComposite over formats it can fill in, which must cause no warning, and over
 * malformed ones, where the bad part stays as text and exactly one warning is logged.
 */
#include "src/Common/TextFormat.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

using Common::FormatComposite;

TEST(TextFormatTest, PlaceholdersAndBraces) {
    const std::vector<std::string> args = {"3", "金币"};
    struct Case {
        const char* format;
        const char* text;
    };
    // A positive width pads on the left, a negative one on the right. Width 4 puts two spaces
    // before "金币", so characters are counted, not UTF-8 bytes. The D2 has no effect because
    // arguments are texts.
    const Case cases[] = {
        {"第{0}关", "第3关"},
        {"{1} x{0}", "金币 x3"},
        {"{0}{0}", "33"},
        {"{{0}} = {0}", "{0} = 3"},
        {"[{0,3}]", "[  3]"},
        {"[{0,-3}]", "[3  ]"},
        {"[{1,4}]", "[  金币]"},
        {"{0:D2}", "3"},
        {"no placeholders", "no placeholders"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        engine::LogCapture log;
        EXPECT_EQ(FormatComposite(c.format, args), c.text);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    }
}

TEST(TextFormatTest, MalformedFormatsKeepTheBadPartAndWarn) {
    const std::vector<std::string> args = {"a"};
    struct Case {
        const char* format;
        const char* text;
    };
    // Good parts are still filled in: "{0}{1}" with one argument gives "a{1}". The twenty-digit
    // index is larger than a signed 64-bit number can hold.
    const Case cases[] = {
        {"{", "{"},
        {"}", "}"},
        {"{9}", "{9}"},
        {"x{0", "x{0"},
        {"{x}", "{x}"},
        {"{0}{1}", "a{1}"},
        {"{-1}", "{-1}"},
        {"{0,}", "{0,}"},
        {"{0,99999}", "{0,99999}"},
        {"{12345678901234567890}", "{12345678901234567890}"},
        {"{0:{1}}", "{0:{1}"},  // the closing pair reads as one brace
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        engine::LogCapture log;
        EXPECT_EQ(FormatComposite(c.format, args), c.text);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    }
    // With no arguments, even index 0 is out of range.
    EXPECT_EQ(FormatComposite("{0}", {}), "{0}");
}

}  // namespace
