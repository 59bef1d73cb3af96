/*
 * Makes levels and compares them with recorded files, with facts worked out by hand and with the
 * level checker. The shipped cases read settings.json from COVE_LEVELS_SOURCES and give the same
 * folder to the Generator, which finds its hand-made sources there. HandSourceTest instead writes
 * one small layout into a folder of its own and builds a new Generator on it for every call. A
 * level that can't be made comes back empty with the reasons in the errors vector, so the tests
 * look at the result before they use its data.
 */
#include "tools/levels/Generator.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/levels/LevelCheck.h"

namespace levels {
namespace {

// Binary mode keeps line ends as they are, which a byte for byte comparison needs. A file that
// can't be opened gives an empty string and no error, so a caller that cares must look for the
// file itself.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A function that returns a value can't use ASSERT, so a failed read is recorded with EXPECT and
// the test goes on with default settings.
Settings ShippedSettings() {
    std::vector<std::string> errors;
    auto settings =
        ReadSettings(ReadText(std::filesystem::path(COVE_LEVELS_SOURCES) / "settings.json"), errors);
    // The message asks for errors.front() only when there is one, since front() of an empty vector
    // is undefined.
    EXPECT_TRUE(settings) << (errors.empty() ? "" : errors.front());
    return settings.value_or(Settings{});
}

// Pins levels made from the recorded seed: the first (hand-made), the second (generated) and
// two with special cards. After a deliberate change to the generator or the settings, run the
// test once with COVE_UPDATE_GOLDEN=1 and review the new files.
TEST(GeneratorTest, GoldenLevels) {
    const Generator generator(ShippedSettings(), COVE_LEVELS_SOURCES);
    const bool update = std::getenv("COVE_UPDATE_GOLDEN") != nullptr;
    for (int level : {1, 2, 21, 33}) {
        std::vector<std::string> errors;
        auto made = generator.Make(level, errors);
        ASSERT_TRUE(made) << level << ": " << (errors.empty() ? "" : errors.front());
        // The indent of 1 and the closing line feed are part of what is pinned: changing either
        // makes every golden file differ.
        const std::string json = WriteLevelJson(made->data, 1) + "\n";
        const auto golden =
            std::filesystem::path(COVE_LEVELS_GOLDEN) / ("Level_" + std::to_string(level) + ".json");
        // In update mode nothing is compared, so such a run passes whatever the generator made, as
        // long as it made a level.
        if (update) {
            std::ofstream(golden, std::ios::binary) << json;
            continue;
        }
        // Without this a missing file would read as empty text and look like a changed level.
        ASSERT_TRUE(std::filesystem::exists(golden)) << golden;
        EXPECT_EQ(json, ReadText(golden)) << "level " << level << " changed; see the comment above the test";
    }
}

TEST(GeneratorTest, GoldenLevelsShowWhatTheyPin) {
    const Generator generator(ShippedSettings(), COVE_LEVELS_SOURCES);
    std::vector<std::string> errors;
    // Level 1 is the hand-made first table with its fixed ranks and stock.
    auto first = generator.Make(1, errors);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->data.showCards.size(), 10u);
    ASSERT_FALSE(first->data.bottomCards.empty());
    EXPECT_EQ(Stored(first->data.bottomCards.front().cardType), 5);
    EXPECT_DOUBLE_EQ(first->report.clearRate, 1.0);
    // Level 21 brings in the lock and key, level 33 a wild on the table with wilds in the stock.
    auto lockLevel = generator.Make(21, errors);
    ASSERT_TRUE(lockLevel);
    // Each comparison below gives 0 or 1, so adding them up counts the cards of that kind.
    int locks = 0, keys = 0;
    for (const auto& c : lockLevel->data.showCards) {
        locks += TableKind(c.cardTypeData.cardSpecialType) == MyCardSpecialType::Lock;
        keys += TableKind(c.cardTypeData.cardSpecialType) == MyCardSpecialType::Key;
    }
    EXPECT_EQ(locks, 1);
    EXPECT_EQ(keys, 1);
    auto wildLevel = generator.Make(33, errors);
    ASSERT_TRUE(wildLevel);
    int tableWilds = 0, stockWilds = 0;
    for (const auto& c : wildLevel->data.showCards)
        tableWilds += TableKind(c.cardTypeData.cardSpecialType) == MyCardSpecialType::Wild;
    for (const auto& e : wildLevel->data.bottomCards)
        stockWilds += e.myCardSpecialType == MyCardSpecialType::Wild;
    EXPECT_GE(tableWilds, 1);
    // Strictly more: with one wild on the table the stock must hold at least two.
    EXPECT_GT(stockWilds, tableWilds);
}

TEST(GeneratorTest, ALevelDependsOnlyOnTheSettingsAndItsNumber) {
    const Generator generator(ShippedSettings(), COVE_LEVELS_SOURCES);
    std::vector<std::string> errors;
    auto a = generator.Make(77, errors);
    // The second call on the same object also shows that making a level leaves nothing behind that
    // changes the next one.
    auto b = generator.Make(77, errors);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->data, b->data);
    Settings other = ShippedSettings();
    // Only the seed differs, so a difference in the data can come from nothing else.
    other.seed += 1;
    auto c = Generator(other, COVE_LEVELS_SOURCES).Make(77, errors);
    ASSERT_TRUE(c);
    EXPECT_NE(a->data, c->data);
}

TEST(GeneratorTest, GeneratedLevelsFitTheTableAndPassTheCheck) {
    const Settings settings = ShippedSettings();
    const Generator generator(settings, COVE_LEVELS_SOURCES);
    for (int level : {2, 45, 150, 299}) {
        std::vector<std::string> errors;
        auto made = generator.Make(level, errors);
        ASSERT_TRUE(made) << level;
        CheckOptions options;
        options.levelNumber = level;
        options.deals = 50;
        // Card size and table area come from the settings the generator used, so the check
        // measures the layout by the same numbers.
        options.cardSize = settings.card;
        options.table = settings.table;
        // Warnings count here as well as errors: a generated level must give no problem at all.
        for (const auto& p : CheckLevel(made->data, options))
            ADD_FAILURE() << "level " << level << ": " << p.text;
        // Deal order runs from the back: every card lies on a card dealt earlier.
        const auto& cards = made->data.showCards;
        for (size_t i = 0; i < cards.size(); ++i) {
            // Covers have higher indices than the card they lie on, so following upCards only ever
            // goes up and can't form a circle.
            for (int u : cards[i].upCards) EXPECT_GT(u, static_cast<int>(i)) << "level " << level;
            EXPECT_EQ(cards[i].pos_z % 700, 0) << "depths step by 0.7";
        }
    }
}

// Level 1 is mapped to hand/one.json, a path inside the source folder, and that is the file Make
// writes before each run.
class HandSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per process: ctest runs these cases side by side, and one's TearDown would
        // empty another's folder mid-case.
        dir_ = std::filesystem::path(testing::TempDir()) / ("cove_levels_hand-" + std::to_string(::getpid()));
        // A folder left by an earlier process with the same id would otherwise bring old files
        // into the case.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "hand");
        std::vector<std::string> errors;
        settings_ =
            *ReadSettings(R"({"seed": 3, "curve": [[1, 0]], "hand": {"1": "hand/one.json"}})", errors);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::optional<GeneratedLevel> Make(const std::string& json, std::vector<std::string>& errors) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the generator reads it. Each call replaces the layout of the one before.
        std::ofstream(dir_ / "hand" / "one.json") << json;
        return Generator(settings_, dir_.string()).Make(1, errors);
    }
    std::filesystem::path dir_;
    Settings settings_;
};

// The first three fields of a card are x, y and layer, and positions are stored in thousandths: y
// 2 becomes 2000 and x -0.55 becomes -550. The front layer gets depth 0 and the one behind it 700.
// Cards 1 and 2 lie 0.55 to either side of card 0, so both cover it, but they are 1.1 apart and
// don't touch each other.
TEST_F(HandSourceTest, AHandLayoutBecomesALevelWithItsCovers) {
    std::vector<std::string> errors;
    auto made =
        Make(R"({"cards": ["0 2 0 0 5", "-0.55 1.3 1 0 4", "0.55 1.3 1 0 6"], "stock": ["5", "3"]})", errors);
    ASSERT_TRUE(made) << (errors.empty() ? "" : errors.front());
    const auto& cards = made->data.showCards;
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0].pos_y, 2000);
    EXPECT_EQ(cards[0].pos_z, 700);
    EXPECT_EQ(cards[0].upCards, (std::vector<int>{1, 2}));
    EXPECT_EQ(cards[1].pos_x, -550);
    EXPECT_EQ(cards[1].pos_z, 0);
    EXPECT_TRUE(cards[1].upCards.empty());
    EXPECT_EQ(cards[1].downCards, std::vector<int>{0});
    EXPECT_EQ(made->data.bottomCards.size(), 2u);
    EXPECT_EQ(made->report.family, "hand:hand/one.json");
}

TEST_F(HandSourceTest, ProblemsNameTheFileAndTheCard) {
    struct Case {
        const char* json;
        const char* error;
    };
    // In the first case the cards are 0.4 apart, less than a card's width. In the second the
    // mirror of x 0.3 stands at -0.3, so the two are 0.6 apart and overlap too. The last case uses
    // the lists of a finished level in place of card strings, and its covers are checked as well.
    const Case cases[] = {
        {R"({"cards": ["0 1 0", "0.4 1 0"]})", "hand/one.json: card 0 and card 1 overlap at the same depth"},
        {R"({"mirror": true, "cards": ["0.3 1 0"]})",
         "hand/one.json: card 0 and mirror of card 0 overlap at the same depth"},
        {R"({"cards": ["0 1 0", "4.8 1 1"]})", "hand/one.json: card 1 reaches outside the table area"},
        {R"({"cards": ["0 1 0"], "stock": ["lock"]})",
         "hand/one.json: stock entry 0: a lock cannot stand in the stock"},
        {R"({"cards": ["0 1 0 0 ? wild"]})", "hand/one.json: card 0 (wild) can never leave the table"},
        // Dealt first (it lies at the back), named as the source lists it.
        {R"({"cards": ["0 1 1", "3 1 0 0 ? wild"]})",
         "hand/one.json: card 1 (wild) can never leave the table"},
        {R"({"showCards": [{"upCards": [0]}], "bottomCards": []})", "hand/one.json: card 0 covers itself"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        EXPECT_FALSE(Make(c.json, errors)) << c.json;
        bool found = false;
        // The expected text may be part of any error in the list, so other errors beside it don't
        // fail the case.
        for (const auto& e : errors) found = found || e.find(c.error) != std::string::npos;
        EXPECT_TRUE(found) << c.json << "\n" << (errors.empty() ? "(no error)" : errors.front());
    }
    std::filesystem::remove(dir_ / "hand" / "one.json");
    std::vector<std::string> errors;
    // Make would write the file again, so the generator is called directly to meet a source that
    // isn't there.
    EXPECT_FALSE(Generator(settings_, dir_.string()).Make(1, errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(), "hand/one.json: cannot be read");
}

}  // namespace
}  // namespace levels
