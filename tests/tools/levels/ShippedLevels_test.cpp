// The level files the build ships (made by cove_make_levels from assets/levels): all of them
// present, well-formed and clearable, with the special kinds brought in at the settings' pace.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "tools/levels/LevelCheck.h"
#include "tools/levels/LevelSources.h"
#include "tools/levels/LevelText.h"
#include "tools/levels/Scramble.h"

namespace levels {
namespace {

namespace fs = std::filesystem;

// Opened as binary so that the bytes arrive without newline translation, which would upset
// scrambled text. A file that can't be opened gives an empty string, not an error.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Loads the settings and all levels once for the whole suite, since the tests only read them;
// hence the static members.
class ShippedLevelsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::vector<std::string> errors;
        auto s = ReadSettings(ReadText(fs::path(COVE_LEVELS_SOURCES) / "settings.json"), errors);
        ASSERT_TRUE(s);
        settings_ = new Settings(*s);
        levels_ = new std::map<int, LevelData>;
        for (int n = 1; n <= settings_->count; ++n) {
            const fs::path file = fs::path(COVE_LEVELS_BUILT) / LevelFileName(n);
            // A missing file, or one that doesn't read without errors, is left out of the map
            // without a failure here. The first test notices it by the size of the map, and
            // levels_->at(n) throws for that level in the others.
            if (!fs::exists(file)) continue;
            // The built files hold scrambled text, and ScrambleText turns it back into JSON for
            // the reader.
            auto read = ReadLevelJson(ScrambleText(ReadText(file)));
            if (read.level && read.errors.empty()) (*levels_)[n] = *read.level;
        }
    }
    static void TearDownTestSuite() {
        delete settings_;
        delete levels_;
    }

    /// First level whose table or stock holds the kind, or 0.
    static int FirstWith(MyCardSpecialType kind, bool inStock) {
        // The map runs in ascending level order, so the first hit is the lowest level.
        for (const auto& [n, level] : *levels_) {
            if (inStock) {
                // The two places store the kind differently: a stock entry has it in
                // myCardSpecialType, while a table card has the file's cardSpecialType, which must
                // go through TableKind.
                for (const auto& e : level.bottomCards)
                    if (e.myCardSpecialType == kind) return n;
            } else {
                for (const auto& c : level.showCards)
                    if (TableKind(c.cardTypeData.cardSpecialType) == kind) return n;
            }
        }
        return 0;
    }

    // Owned by the suite: created in SetUpTestSuite and deleted in TearDownTestSuite.
    static Settings* settings_;
    static std::map<int, LevelData>* levels_;
};

Settings* ShippedLevelsTest::settings_ = nullptr;
std::map<int, LevelData>* ShippedLevelsTest::levels_ = nullptr;

TEST_F(ShippedLevelsTest, EveryLevelFileIsThereAndNothingElse) {
    EXPECT_EQ(settings_->count, 300);
    std::set<int> numbers;
    for (const auto& entry : fs::directory_iterator(COVE_LEVELS_BUILT))
        if (auto n = LevelFileNumber(entry.path().filename().string())) numbers.insert(*n);
    // 300 distinct numbers with 1 as the lowest and 300 as the highest can only be 1 to 300
    // without a gap. The ASSERT also keeps begin() and rbegin() from being read on an empty set.
    ASSERT_EQ(numbers.size(), 300u);
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), 300);
    EXPECT_EQ(levels_->size(), 300u) << "some files do not read as levels";
}

TEST_F(ShippedLevelsTest, EveryLevelPassesTheCheckerWithoutAWarning) {
    for (const auto& [n, level] : *levels_) {
        CheckOptions options;
        options.levelNumber = n;
        options.deals = settings_->checkDeals;
        // Derived from the level number alone, so a level is checked with the same seed on every
        // run. The product wraps at 32 bits: level 2 gets 5308871522 - 4294967296 = 1013904226.
        options.seed = static_cast<uint32_t>(n) * 2654435761u;
        options.cardSize = settings_->card;
        options.table = settings_->table;
        // ADD_FAILURE doesn't stop the test, so one run lists every problem of every level.
        for (const auto& p : CheckLevel(level, options)) ADD_FAILURE() << LevelFileName(n) << ": " << p.text;
    }
}

TEST_F(ShippedLevelsTest, SpecialKindsComeInAtTheirPace) {
    // Plain levels first.
    for (int n = 1; n < settings_->vine.intro; ++n) {
        for (const auto& c : levels_->at(n).showCards)
            EXPECT_EQ(TableKind(c.cardTypeData.cardSpecialType), MyCardSpecialType::Normal) << n;
        for (const auto& e : levels_->at(n).bottomCards)
            EXPECT_EQ(e.myCardSpecialType, MyCardSpecialType::Normal) << n;
    }
    // Equality works both ways: the kind may not turn up before its intro level and has to be
    // present on it.
    EXPECT_EQ(FirstWith(MyCardSpecialType::Vine, false), settings_->vine.intro);
    EXPECT_EQ(FirstWith(MyCardSpecialType::Lock, false), settings_->lockKey.intro);
    EXPECT_EQ(FirstWith(MyCardSpecialType::Key, false), settings_->lockKey.intro);
    EXPECT_EQ(FirstWith(MyCardSpecialType::Wild, true), settings_->wild.intro);
    // Wilds reach the table only after the level that first has them in the stock. If no table had
    // one, FirstWith would give 0 and fail this too.
    EXPECT_GT(FirstWith(MyCardSpecialType::Wild, false), settings_->wild.intro);
    EXPECT_EQ(FirstWith(MyCardSpecialType::Clear_3, true), settings_->clearThree.intro);
    EXPECT_EQ(FirstWith(MyCardSpecialType::Tornado, true), settings_->tornado.intro);
}

TEST_F(ShippedLevelsTest, LocksAndKeysComeInPairs) {
    for (const auto& [n, level] : *levels_) {
        int locks = 0, keys = 0;
        for (const auto& c : level.showCards) {
            // The comparison adds 1 when true and 0 when false.
            locks += TableKind(c.cardTypeData.cardSpecialType) == MyCardSpecialType::Lock;
            keys += TableKind(c.cardTypeData.cardSpecialType) == MyCardSpecialType::Key;
        }
        // A lock and a key leave the table together, so one without a partner would stay and the
        // level could not be cleared.
        EXPECT_EQ(locks, keys) << LevelFileName(n);
    }
}

// The dealer turns a stock card of these kinds into a card over the table that nothing could
// tap, so the levels keep them on the table only.
TEST_F(ShippedLevelsTest, NoStockHoldsAVineLockOrKey) {
    for (const auto& [n, level] : *levels_)
        for (const auto& e : level.bottomCards)
            for (auto kind : {MyCardSpecialType::Vine, MyCardSpecialType::Lock, MyCardSpecialType::Key})
                EXPECT_NE(e.myCardSpecialType, kind) << LevelFileName(n);
}

TEST_F(ShippedLevelsTest, PresetStocksOnlyWhereALevelWantsOne) {
    for (const auto& [n, level] : *levels_) {
        // An empty list means no preset stock, and levels listed under hand in the settings may
        // hold what they like; both are exempt.
        if (level.bottomCards.empty() || settings_->hand.count(n)) continue;
        bool helper = false;
        // One special card among the entries is enough to justify the preset.
        for (const auto& e : level.bottomCards)
            helper = helper || e.myCardSpecialType != MyCardSpecialType::Normal;
        EXPECT_TRUE(helper) << LevelFileName(n) << " has a preset stock of plain cards only";
    }
}

TEST_F(ShippedLevelsTest, LevelsGrowHarder) {
    // Both ends are included, hence the + 1: levels 1 to 50 are divided by 50.
    auto average = [&](int from, int to, auto value) {
        double sum = 0;
        for (int n = from; n <= to; ++n) sum += value(levels_->at(n));
        return sum / (to - from + 1);
    };
    auto cards = [](const LevelData& l) { return static_cast<double>(l.showCards.size()); };
    // The steepest card counts, whichever way it leans. rot_z is in hundredths, so 1050 gives
    // 10.5.
    auto tilt = [](const LevelData& l) {
        double t = 0;
        for (const auto& c : l.showCards) t = std::max(t, std::abs(c.rot_z) / 100.0);
        return t;
    };
    // Depth is the longest run of cards covering one another, followed through upCards.
    auto depth = [](const LevelData& l) {
        std::vector<std::vector<int>> up;
        for (const auto& c : l.showCards) up.push_back(c.upCards);
        return static_cast<double>(LongestCoverChain(up));
    };
    // Compares the first fifty levels with the last fifty, so single easier levels in between are
    // allowed. The added amounts are the least growth wanted: more than 10 cards, 1.5 cards of
    // depth and 2 of tilt.
    EXPECT_LT(average(1, 50, cards) + 10, average(251, 300, cards));
    EXPECT_LT(average(1, 50, depth) + 1.5, average(251, 300, depth));
    EXPECT_LT(average(1, 50, tilt) + 2, average(251, 300, tilt));
}

}  // namespace
}  // namespace levels
