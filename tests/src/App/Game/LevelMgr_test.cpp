/*
 * Checks how level numbers turn into level files and what the level manager keeps after a load.
 * LevelMgrTest writes small scrambled files and asks for them through GetLevelData, which holds on
 * to the last record that loaded: LastLevel gives its file number, KeptLevelData the record. A
 * failed load hands back a separate empty level and leaves both alone, so the tests use LastLevel
 * to tell a real load from a failure. ShippedLevelsTest makes the same calls on the built game
 * data and also checks table structure, screen fit and the bundle copy.
 */
#include "src/App/Game/LevelMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Singletons.h"
#include "src/App/AppFixture.h"
#include "src/App/Game/CardRules.h"
#include "src/App/Game/GameScene.h"
#include "src/App/Game/TableFit.h"
#include "src/App/GamePrefs.h"
#include "src/VelkResFrame/ResMgr.h"
#include "support/ShippedData.h"

namespace {

using Game::LevelMgr;

// A level whose table holds `cards` plain cards, each covered by the next.
std::string LevelText(int cards) {
    // Positions are stored in thousandths, and a smaller z lies nearer the viewer: LevelText(2)
    // puts card 0 at z 0 with upCards [1] and card 1 at z -700 with none, so only the last card
    // starts uncovered.
    std::string json = R"({"showCards":[)";
    for (int i = 0; i < cards; ++i) {
        if (i) json += ",";
        json += R"({"cardTypeData":{"cardType":0,"cardColor":0,"cardSpecialType":3},"pos_x":)" +
                std::to_string(i * 100) + R"(,"pos_y":0,"pos_z":)" + std::to_string(-700 * i) +
                R"(,"rot_z":0,"upCards":[)" + (i + 1 < cards ? std::to_string(i + 1) : "") + "]}";
    }
    return json + R"(],"bottomCards":[]})";
}

class LevelMgrTest : public app_test::AppTest {
protected:
    void WriteLevel(int n, int cards) { WriteScrambled(Path(n), LevelText(cards)); }
    static std::string Path(int n) { return "Level/VelkLevel/Encrypt/Level_" + std::to_string(n) + ".txt"; }

    static LevelMgr& mgr() { return LevelMgr::Instance(); }
};

TEST(LevelFileNumberTest, LevelsBeyondTheLastFileWrapAround) {
    struct Case {
        int level, maxLevel, file;
    };
    // For a nonzero maxLevel the results equal (level - 1) % maxLevel + 1, truncating toward zero:
    // 600 of 300 gives 599 % 300 + 1 = 300, and -5 gives -6 + 1 = -5. A maxLevel of 0 returns the
    // level unchanged. INT_MIN - 1 does not fit an int, so plain int arithmetic would overflow
    // there.
    const Case cases[] = {
        {1, 300, 1},    {300, 300, 300},      {301, 300, 1},       {600, 300, 300}, {601, 300, 1},
        {251, 250, 1},  {250, 250, 250},      {17, 0, 17},         {0, 300, 0},     {-5, 300, -5},
        {-300, 300, 0}, {INT_MIN, 300, -248}, {INT_MAX, 300, 247}, {5, -3, 2},      {INT_MIN, -1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LevelMgr::FileNumber(c.level, c.maxLevel), c.file) << c.level << " of " << c.maxLevel;
    EXPECT_EQ(LevelMgr::FileName(12), "Level_12");
}

TEST_F(LevelMgrTest, ALevelReadsItsFileAndNormalisesTheTableCards) {
    WriteLevel(2, 4);
    auto level = mgr().GetLevelData(2);
    ASSERT_EQ(level->showCards.size(), 4u);
    // The stored cardSpecialType 3 comes back as Vine, and further down card 3's pos_z of -700 * 3
    // = -2100 becomes -2.1.
    EXPECT_EQ(level->showCards[0].cardTypeData.myCardSpecialType, Game::MyCardSpecialType::Vine);
    EXPECT_EQ(level->showCards[2].upCards, std::vector<int>{3});
    EXPECT_FLOAT_EQ(level->showCards[3].Pos().z, -2.1f);
    EXPECT_EQ(mgr().LastLevel(), 2);
}

TEST_F(LevelMgrTest, WrappedLevelsShareTheRecordOfTheirFile) {
    // With three files, levels 1, 4 and 7 share file 1, and level 6 maps to (6 - 1) % 3 + 1 = 3.
    App::GamePrefs::Instance().maxLevel = 3;
    WriteLevel(1, 1);
    WriteLevel(3, 3);
    auto first = mgr().GetLevelData(4);  // file 1
    EXPECT_EQ(first->showCards.size(), 1u);
    RemoveResource(Path(1));
    // Same file number: the kept record, without reading the (now missing) file.
    EXPECT_EQ(mgr().GetLevelData(1).get(), first.get());
    EXPECT_EQ(mgr().GetLevelData(7).get(), first.get());
    // Loading file 3 replaces the kept record, so this must follow the checks on file 1, which can
    // no longer be read. LastLevel then holds the file number 3, not the requested 6.
    EXPECT_EQ(mgr().GetLevelData(6)->showCards.size(), 3u);
    EXPECT_EQ(mgr().LastLevel(), 3);
}

TEST_F(LevelMgrTest, AFailedLoadGivesAnEmptyLevelAndKeepsTheLastRecord) {
    WriteLevel(1, 2);
    // Four ways to fail: valid JSON that is an array instead of an object, JSON cut off midway, an
    // empty file, and file 5, which does not exist yet.
    WriteScrambled(Path(2), "[1, 2, 3]");
    WriteScrambled(Path(3), "{\"showCards\": [");
    WriteResource(Path(4), "");
    auto kept = mgr().GetLevelData(1);
    for (int n : {2, 3, 4, 5}) {
        engine::LogCapture log;
        auto level = mgr().GetLevelData(n);
        ASSERT_NE(level, nullptr);
        EXPECT_TRUE(level->showCards.empty());
        EXPECT_TRUE(level->bottomCards.empty());
        EXPECT_NE(level.get(), kept.get());
        EXPECT_TRUE(log.Contains("Level_" + std::to_string(n))) << n;
        EXPECT_GE(log.Count(engine::LogLevel::Error), 1u);
        EXPECT_EQ(mgr().LastLevel(), 1);
        EXPECT_EQ(mgr().KeptLevelData().get(), kept.get());
    }
    // Still the kept record for its own file, and a file that appears later is read.
    EXPECT_EQ(mgr().GetLevelData(1).get(), kept.get());
    WriteLevel(5, 5);
    EXPECT_EQ(mgr().GetLevelData(5)->showCards.size(), 5u);
    EXPECT_EQ(mgr().LastLevel(), 5);
}

TEST_F(LevelMgrTest, ALevelLargerThanATableCanShowIsRefused) {
    WriteLevel(1, Game::kMaxTableCards);
    // One card past the limit gets the whole level refused, not cut down to fit; exactly the limit
    // still loads.
    WriteLevel(2, Game::kMaxTableCards + 1);
    EXPECT_EQ(mgr().GetLevelData(1)->showCards.size(), static_cast<size_t>(Game::kMaxTableCards));
    engine::LogCapture log;
    EXPECT_TRUE(mgr().GetLevelData(2)->showCards.empty());
    EXPECT_TRUE(log.Contains("more than " + std::to_string(Game::kMaxTableCards)));
    EXPECT_EQ(mgr().LastLevel(), 1);
}

TEST_F(LevelMgrTest, AFailureBeforeAnyLoadKeepsNothing) {
    engine::LogCapture log;
    EXPECT_TRUE(mgr().GetLevelData(1)->showCards.empty());
    // LastLevel 0 and a null KeptLevelData mean that no load has succeeded yet.
    EXPECT_EQ(mgr().LastLevel(), 0);
    EXPECT_EQ(mgr().KeptLevelData(), nullptr);
}

// The shipped level files, as the asset build makes them.
class ShippedLevelsTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        const char* data = std::getenv("COVE_DATA");
        if (!data || !std::filesystem::exists(std::filesystem::path(data) / "Resources" / LevelMgr::kFolder))
            COVE_NEEDS_SHIPPED_DATA("no shipped level files (build the asset build first)");
        engine::Application::SetDataPath(data);
        engine::Resources::SetRoot("");
    }
    // The data path and resource root are static state that later tests would inherit if it were
    // not reset here.
    void TearDown() override {
        engine::Resources::SetRoot("");
        engine::Application::ResetForTests();
        test::EngineTest::TearDown();
    }
};

TEST_F(ShippedLevelsTest, EveryLevelOfTheMapLoadsWithAPlayableTable) {
    engine::LogCapture log;
    const int count = App::GamePrefs::Instance().maxLevel;
    for (int level = 1; level <= count; ++level) {
        auto data = LevelMgr::Instance().GetLevelData(level);
        // A failed load also returns a level, but leaves LastLevel on the previous number, so this
        // check stops at the first file that did not load.
        ASSERT_EQ(LevelMgr::Instance().LastLevel(), level) << "level " << level << " did not load";
        ASSERT_FALSE(data->showCards.empty()) << level;
        bool someUncovered = false;
        for (const auto& card : data->showCards) {
            someUncovered = someUncovered || card.upCards.empty();
            for (int up : card.upCards) {
                EXPECT_GE(up, 0) << level;
                EXPECT_LT(up, static_cast<int>(data->showCards.size())) << level;
            }
        }
        EXPECT_TRUE(someUncovered) << "level " << level << " has no card to start with";
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// Every level, dealt with none or all three boosters, fits a portrait and a tall phone screen:
// table and row inside the width, above the bottom edge and below the in-game bar.
TEST_F(ShippedLevelsTest, EveryLevelFitsTheScreen) {
    const Game::PileLayout row = Game::TablePileLayout();
    const int count = App::GamePrefs::Instance().maxLevel;
    float smallest = 1.0f;
    for (int level = 1; level <= count; ++level) {
        auto data = LevelMgr::Instance().GetLevelData(level);
        const int stock = data->bottomCards.empty()
                              ? Game::StockSize(static_cast<int>(data->showCards.size()), level)
                              : static_cast<int>(data->bottomCards.size());
        for (int boosters : {0, 3})
            for (float aspect : {9.0f / 16.0f, 9.0f / 19.5f}) {
                const auto content = Game::TableFitter::ContentOf(*data, {}, row, stock, boosters);
                const auto fit = Game::TableFitter::Fit(content, aspect);
                // orthographicSize is half the visible height, so w is half the width: h = 8 at
                // 9:16 gives w = 4.5. The top check gives up kTopShare of the full height 2h to
                // the bar.
                const float h = fit.orthographicSize;
                const float w = h * aspect;
                const auto& b = content.bounds;
                EXPECT_GE(b.x, fit.center.x - w) << level;
                EXPECT_LE(b.x + b.width, fit.center.x + w) << level;
                EXPECT_GE(b.y, fit.center.y - h) << level;
                EXPECT_LE(b.y + b.height, fit.center.y + h - Game::TableFitter::kTopShare * 2.0f * h + 1e-4f)
                    << level;
                // The share of the screen width that one world unit takes; the floor of 0.08
                // allows a view at most 1 / 0.08 = 12.5 units wide.
                smallest = std::min(smallest, 1.0f / (2.0f * w));
            }
    }
    // The largest layouts still show cards at a readable size.
    EXPECT_GE(smallest, 0.08f);
}

TEST_F(ShippedLevelsTest, TheShippedLevelBundleHoldsTheSameLevels) {
    if (!std::filesystem::exists(std::filesystem::path(engine::Application::streamingAssetsPath()) /
                                 "Android/res/level_velklevel_encrypt"))
        COVE_NEEDS_SHIPPED_DATA("no shipped bundles (the asset build makes them last)");
    const auto fromResources = LevelMgr::Instance().GetLevelData(37);
    // Without this reset the manager would answer 37 from its kept record and never read the
    // bundle.
    engine::SingletonRegistry::ResetAll();
    VelkResFrame::Mgr::ResMgr::LoadType = VelkResFrame::Mgr::LoadType::StreamingAssets;
    const auto fromBundle = LevelMgr::Instance().GetLevelData(37);
    VelkResFrame::Mgr::ResMgr::LoadType = VelkResFrame::Mgr::LoadType::Resources;
    // Two failed loads would both give empty levels and compare equal; LastLevel 37 shows that the
    // bundle load succeeded.
    EXPECT_EQ(LevelMgr::Instance().LastLevel(), 37);
    EXPECT_EQ(*fromBundle, *fromResources);
}

}  // namespace
