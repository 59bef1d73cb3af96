// The shell's tables: the shop's red dots and the props icons as the game reads them, and the
// shipped rows checked against each other and against the content they name.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "src/App/AppFixture.h"
#include "src/App/Game/ResGameMgr.h"
#include "src/App/GamePrefs.h"
#include "src/App/TBL_AllProps.h"
#include "src/App/TBL_Purchase.h"
#include "src/App/TBL_Server.h"
#include "src/App/TBL_Shop.h"
#include "support/ShippedData.h"

namespace {

using App::TBL_Shop;

// Fixes the day at 1 May 2024, so that daily purchase counts belong to a known date and a test can
// begin a new day by calling SetToday again.
class ShellTablesTest : public app_test::AppTest {
protected:
    void SetUp() override {
        app_test::AppTest::SetUp();
        SetToday(2024, 5, 1);
    }
};

TEST_F(ShellTablesTest, TheShopDotWaitsForFreeRowsWithPurchasesLeftToday) {
    // The rows have to be written before the first Instance() below, since nothing else in this
    // test loads them.
    WriteScrambled("Table/TBL_Shop.txt", R"([
        {"Key": 1, "PurchaseType": 0, "PurchaseKey": 1, "GiftType": 1, "Show": true, "Limit": 9},
        {"Key": 2, "PurchaseType": 2, "GiftType": 2, "Show": true, "Limit": 1, "OtherRewardType": 1,
         "OtherRewardValue": 500},
        {"Key": 3, "PurchaseType": 2, "GiftType": 2, "Show": true, "Limit": 2}])");
    TBL_Shop& shop = TBL_Shop::Instance();
    // PurchaseType decides who gets in: rows 2 and 3 have type 2, while row 1 has type 0 and a
    // PurchaseKey and stays out.
    EXPECT_EQ(shop.redKeys, (std::vector<int>{2, 3}));
    EXPECT_TRUE(shop.PD_MainShopIconIsRedPoint());
    EXPECT_FALSE(shop.PD_IsRedPoint(1));  // not a free row
    EXPECT_FALSE(shop.PD_IsRedPoint(9));  // no such row

    App::GamePrefs& prefs = App::GamePrefs::Instance();
    // A count of 1 reaches row 2's Limit of 1, so its own dot goes out. Row 3 has used 0 of 2,
    // which is enough to keep the main icon lit.
    prefs.EveryDayShopBuyCount(2, true, 1);
    EXPECT_FALSE(shop.PD_IsRedPoint(2));
    EXPECT_TRUE(shop.PD_MainShopIconIsRedPoint());
    // Row 3 now stands at 2 of 2. With no free row left below its limit, the icon goes dark as
    // well.
    prefs.EveryDayShopBuyCount(3, true, 2);
    EXPECT_FALSE(shop.PD_MainShopIconIsRedPoint());

    // A new day counts again.
    SetToday(2024, 5, 2);
    // Nothing here resets the stored count of row 2; the change of date alone makes its purchase
    // available again.
    EXPECT_TRUE(shop.PD_IsRedPoint(2));
}

TEST_F(ShellTablesTest, WithoutFreeRowsThereIsNoDot) {
    WriteScrambled("Table/TBL_Shop.txt", R"([{"Key": 1, "PurchaseType": 0, "PurchaseKey": 1, "Limit": 9}])");
    EXPECT_TRUE(TBL_Shop::Instance().redKeys.empty());
    EXPECT_FALSE(TBL_Shop::Instance().PD_MainShopIconIsRedPoint());
    // Reloaded rows rebuild the list.
    TBL_Shop::Instance().RestartLoadData(R"([{"Key": 4, "PurchaseType": 2, "Limit": 1}])");
    // Row 4 names neither GiftType nor Show, so a row needs neither of them to enter the list.
    EXPECT_EQ(TBL_Shop::Instance().redKeys, (std::vector<int>{4}));
}

TEST_F(ShellTablesTest, AKindWithoutARowHasNoIcon) {
    WriteScrambled("Table/TBL_AllProps.txt",
                   R"([{"Key": 1, "AtlasName": "Goods", "SpriteName": "CoinIcon"}])");
    engine::LogCapture log;
    // The enum value serves as the row key: Diamond is looked up as row 2, the table holds only
    // row 1, and the result is null plus a log line naming the key. The capture has to exist
    // before this call to see that line.
    EXPECT_EQ(App::TBL_AllProps::Instance().GetPropsSprite(App::AllPropsType::Diamond), nullptr);
    EXPECT_TRUE(log.Contains("TBL_AllProps: no row 2"));
}

// The shipped data folder, as the asset build writes it.
class ShippedShellTablesTest : public app_test::AppTest {
protected:
    void SetUp() override {
        app_test::AppTest::SetUp();
        const char* data = std::getenv("COVE_DATA");
        // The null check must come first, because a path can't be built from a null pointer. One
        // table file stands for the whole folder.
        if (!data || !std::filesystem::exists(std::filesystem::path(data) / "Resources/Table/TBL_Shop.txt"))
            COVE_NEEDS_SHIPPED_DATA("no shipped tables (build the asset build first)");
        // Both calls come after the base SetUp, so that its resource settings don't replace the
        // ones made here.
        engine::Application::SetDataPath(data);
        engine::Resources::SetRoot("");
    }
    // GoogleTest runs TearDown even when SetUp was skipped, so these steps must also work if the
    // data path was never set.
    void TearDown() override {
        engine::Resources::SetRoot("");
        engine::Application::ResetForTests();
        app_test::AppTest::TearDown();
    }
};

TEST_F(ShippedShellTablesTest, TheServerRowsAreSecureAddresses) {
    for (int key : {App::TBL_Server::kAssetBaseRow, App::TBL_Server::kTimeRow, App::TBL_Server::kPrivacyRow,
                    App::TBL_Server::kAdPacingRow}) {
        const std::string url = App::TBL_Server::Instance().GetUrl(key);
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test; an empty address fails it too.
        EXPECT_EQ(url.rfind("https://", 0), 0u) << key << ": " << url;
    }
}

TEST_F(ShippedShellTablesTest, EveryGoodsKindHasAnIconThatShips) {
    // The range is fixed, so a sixth kind is checked only once the bound is raised.
    for (int key = 1; key <= 5; ++key) {
        EXPECT_NE(App::TBL_AllProps::Instance().GetPropsSprite(static_cast<App::AllPropsType>(key)), nullptr)
            << key;
    }
}

TEST_F(ShippedShellTablesTest, PurchasesAndShopRowsFitTogether) {
    std::set<std::string> products;
    for (const auto& row : App::TBL_Purchase::Instance().GetAllData()) {
        // insert reports false in second when the product is already in the set, which catches two
        // rows selling the same product.
        EXPECT_TRUE(products.insert(row->Product).second) << "product " << row->Product << " twice";
        EXPECT_FALSE(row->Product.empty()) << row->Key;
        // Only the sum counts, so a row may leave four of its rewards at zero.
        EXPECT_GT(row->Reward1 + row->Reward2 + row->Reward3 + row->Reward4 + row->Reward5, 0) << row->Key;
    }
    const auto& shop = App::TBL_Shop::Instance();
    // Stops here on an empty table, since the loop below would then pass without checking a row.
    ASSERT_FALSE(shop.GetAllData().empty());
    EXPECT_FALSE(shop.redKeys.empty()) << "the shop offers something free every day";
    bool limited = false;
    for (const auto& row : shop.GetAllData()) {
        SCOPED_TRACE(row->Key);
        // A row gets its content in one of two ways: a nonzero PurchaseKey must name an existing
        // purchase row, and a zero key means the row must carry its own reward type and a positive
        // value.
        if (row->PurchaseKey != 0) {
            EXPECT_NE(App::TBL_Purchase::Instance().GetData(row->PurchaseKey), nullptr);
        } else {
            EXPECT_NE(row->OtherRewardType, App::OtherShopRewardType::None);
            EXPECT_GT(row->OtherRewardValue, 0);
        }
        // The check above accepts a zero key for all types; a row that is sold as a purchase must
        // not use that way out.
        if (row->PurchaseType == App::PurchaseType::Purchase) {
            EXPECT_NE(row->PurchaseKey, 0);
        }
        EXPECT_GT(row->Limit, 0);
        if (row->GiftType == App::GiftType::LimitedGift) {
            limited = true;
            EXPECT_FALSE(row->Show) << "limited rows start folded";
        }
        EXPECT_NE(Game::ResGameMgr::LoadSpriteWithAtlas(row->AtlasName, row->Icon), nullptr) << row->Icon;
        // Ad rows need two more sprites from their own atlas, so moving such a row to another
        // atlas requires Price and FreeBt there too.
        if (row->PurchaseType == App::PurchaseType::Ad) {
            EXPECT_NE(Game::ResGameMgr::LoadSpriteWithAtlas(row->AtlasName, "Price"), nullptr);
            EXPECT_NE(Game::ResGameMgr::LoadSpriteWithAtlas(row->AtlasName, "FreeBt"), nullptr);
        }
    }
    EXPECT_TRUE(limited);
}

}  // namespace
