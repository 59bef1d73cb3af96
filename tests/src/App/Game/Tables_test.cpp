// The card game's decoration and map tables: their rows as the game reads them, and the shipped
// rows checked against the content they name.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/Application.h"
#include "engine/assets/Template.h"
#include "src/App/AppFixture.h"
#include "src/App/Game/ResGameMgr.h"
#include "src/App/Game/TBL_Background.h"
#include "src/App/Game/TBL_Map.h"
#include "src/App/Game/TBL_Vehicle.h"
#include "src/VelkResFrame/ResMgr.h"
#include "support/ShippedData.h"

namespace {

using Game::TBL_Background;
using Game::TBL_Map;
using Game::TBL_Vehicle;

using TablesTest = app_test::AppTest;

// All three files are written before a table is first asked for a row.
TEST_F(TablesTest, RowsReadByKey) {
    WriteScrambled("Table/TBL_Vehicle.txt", R"([
        {"Key": 1, "Name": "Vehicle_1", "NeedCoin": 0, "CoinGrow": 0, "CoinGrowText": ""},
        {"Key": 2, "Name": "Vehicle_2", "NeedCoin": 3000, "CoinGrow": 15, "CoinGrowText": "Vehicle_CoinGrow"}])");
    WriteScrambled("Table/TBL_Background.txt", R"([{"Key": 1, "Name": "Bg_1", "NeedCoin": 0}])");
    WriteScrambled("Table/TBL_Map.txt",
                   R"([{"Key": 1, "MapName": "Map1", "MapPriceType": 3, "MapPriceType_Additional": 2,
                        "Price1": 5, "Price2": 10, "PurchaseKey": 0, "PointCount": 300}])");
    auto vehicle = TBL_Vehicle::Instance().GetData(2);
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(vehicle->Name, "Vehicle_2");
    EXPECT_EQ(vehicle->NeedCoin, 3000);
    // CoinGrow holds whole percent and CoinGrowValue gives the fraction, so 15 becomes 0.15.
    EXPECT_FLOAT_EQ(vehicle->CoinGrowValue(), 0.15f);
    EXPECT_FLOAT_EQ(TBL_Vehicle::Instance().GetData(1)->CoinGrowValue(), 0.0f);
    // An unknown key gives null, not an empty row, so callers have to check before using the
    // result.
    EXPECT_EQ(TBL_Vehicle::Instance().GetData(3), nullptr);
    EXPECT_EQ(TBL_Background::Instance().GetData(1)->Name, "Bg_1");
    auto map = TBL_Map::Instance().GetData(1);
    ASSERT_NE(map, nullptr);
    // The price types are plain numbers in the file and are read as enum values: 3 is Ads and 2 is
    // Diamond. Renumbering the enum would change the meaning of existing rows.
    EXPECT_EQ(map->MapPriceType, Game::MapPriceType::Ads);
    EXPECT_EQ(map->MapPriceType_Additional, Game::MapPriceType::Diamond);
    EXPECT_EQ(map->PointCount, 300);
}

// The shipped data folder, as the asset build writes it.
class ShippedTablesTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        const char* data = std::getenv("COVE_DATA");
        // The null test has to come first, because a path can't be built from a null pointer. The
        // vehicle table stands for the whole build: its presence is the sign that the folder is
        // usable.
        if (!data ||
            !std::filesystem::exists(std::filesystem::path(data) / "Resources/Table/TBL_Vehicle.txt"))
            COVE_NEEDS_SHIPPED_DATA("no shipped tables (build the asset build first)");
        engine::Application::SetDataPath(data);
        engine::Resources::SetRoot("");
    }
    // The data path and resource root are set through static calls and would outlast the test, so
    // both are reset before the base fixture is torn down.
    void TearDown() override {
        engine::Resources::SetRoot("");
        engine::Application::ResetForTests();
        test::EngineTest::TearDown();
    }
};

TEST_F(ShippedTablesTest, EveryPlayerStartsWithAFreeVehicleAndBackground) {
    // Key 1 is the default selection of both.
    ASSERT_NE(TBL_Vehicle::Instance().GetData(1), nullptr);
    ASSERT_NE(TBL_Background::Instance().GetData(1), nullptr);
    EXPECT_EQ(TBL_Vehicle::Instance().GetData(1)->NeedCoin, 0);
    EXPECT_EQ(TBL_Background::Instance().GetData(1)->NeedCoin, 0);
    EXPECT_GE(TBL_Vehicle::Instance().GetAllData().size(), 3u);
    EXPECT_GE(TBL_Background::Instance().GetAllData().size(), 3u);
    EXPECT_FALSE(TBL_Map::Instance().GetAllData().empty());
}

TEST_F(ShippedTablesTest, EveryRowNamesContentThatShips) {
    for (const auto& row : TBL_Vehicle::Instance().GetAllData()) {
        // The row's Name doubles as the sprite name in the UIAdorn atlas, so renaming one without
        // the other fails here. EXPECT lets one run report every bad row.
        EXPECT_NE(Game::ResGameMgr::LoadSpriteWithAtlas("UIAdorn", row->Name), nullptr) << row->Name;
        EXPECT_GE(row->CoinGrow, 0);
        // A vehicle that raises coins must name a text for it; one with no growth may leave the
        // text empty.
        if (row->CoinGrow != 0) {
            EXPECT_FALSE(row->CoinGrowText.empty()) << row->Key;
        }
    }
    for (const auto& row : TBL_Background::Instance().GetAllData()) {
        EXPECT_NE(Game::ResGameMgr::LoadSpriteWithAtlas("UIAdorn", row->Name), nullptr) << row->Name;
        // The scene prefab is found by Key, not by Name: key 2 needs a prefab BG2. Changing a
        // background's key therefore means renaming its prefab too.
        EXPECT_NE(VelkResFrame::Mgr::ResMgr::LoadAb<engine::Template>("Prefab/GameBg",
                                                                      "BG" + std::to_string(row->Key)),
                  nullptr)
            << row->Key;
    }
    for (const auto& row : TBL_Map::Instance().GetAllData())
        EXPECT_NE(Game::ResGameMgr::GetMapSprite(row->MapName), nullptr) << row->MapName;
}

}  // namespace
