/*
 * Checks how the card game's art lookups turn an enum value or a bare name into a loaded asset.
 * Each test first writes small textures, atlases or templates into the test's resources, then asks
 * for them through ResGameMgr and compares what comes back. Card bodies go through the shared
 * instance and its dictionary, while sprites, prefabs and materials come from static calls.
 * Lookups that fail must give null, and for card bodies and prefabs the tests also look for the
 * attempted path in the log.
 */
#include "src/App/Game/ResGameMgr.h"

#include <gtest/gtest.h>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "src/App/AppFixture.h"

namespace {

using Game::GoodsType;
using Game::MapPriceType;
using Game::MyCardSpecialType;
using Game::ResGameMgr;

class ResGameMgrTest : public app_test::AppTest {
protected:
    // Goods icons carry an "Icon" suffix after the enum name, but the Ads sprite does not, so the
    // two naming schemes are both covered by one sheet.
    void WriteGoodsAtlas() {
        WritePng("Atlas/Goods.png", 64, 32);
        WriteResource("Atlas/Goods.atlas.json", R"({"texture": "Goods", "sprites": [
            {"name": "CoinIcon", "rect": [0, 0, 16, 16]},
            {"name": "DiamondIcon", "rect": [16, 0, 16, 16]},
            {"name": "Ads", "rect": [32, 0, 32, 32]}]})");
    }
};

TEST_F(ResGameMgrTest, CardBodiesAreLoadedOncePerKind) {
    WritePng("Img/CardTex/Card_Body_Wild.png", 20, 28);
    WritePng("Img/CardTex/Card_Body_Clear_3.png", 20, 28);
    ResGameMgr& mgr = ResGameMgr::Instance();
    auto wild = mgr.GetCardBodySkin(MyCardSpecialType::Wild);
    ASSERT_NE(wild, nullptr);
    EXPECT_EQ(wild->width(), 20);
    // With the file gone, the next lookup can only return the same texture if it was kept from the
    // first call.
    RemoveResource("Img/CardTex/Card_Body_Wild.png");
    EXPECT_EQ(mgr.GetCardBodySkin(MyCardSpecialType::Wild), wild);
    EXPECT_NE(mgr.GetCardBodySkin(MyCardSpecialType::Clear_3), nullptr);
    // Asking for Wild twice adds one entry, so Wild and Clear_3 make two. The exact count also
    // needs the dictionary to be empty when the test starts.
    EXPECT_EQ(mgr.cardBodySkinDic.size(), 2u);
}

TEST_F(ResGameMgrTest, AMissingBodyIsNoneAndTriedAgain) {
    engine::LogCapture log;
    ResGameMgr& mgr = ResGameMgr::Instance();
    // 42 has no enumerator, so the number itself ends up in the path, as the logged Card_Body_42
    // shows.
    EXPECT_EQ(mgr.GetCardBodySkin(static_cast<MyCardSpecialType>(42)), nullptr);
    EXPECT_TRUE(log.Contains("Img/CardTex/Card_Body_42"));
    EXPECT_EQ(mgr.GetCardBodySkin(MyCardSpecialType::Lock), nullptr);
    // The failed Lock lookup just above must not be remembered as a result, or this newly written
    // file would never be found.
    WritePng("Img/CardTex/Card_Body_Lock.png", 4, 4);
    EXPECT_NE(mgr.GetCardBodySkin(MyCardSpecialType::Lock), nullptr);
}

TEST_F(ResGameMgrTest, GoodsAndPriceIconsComeFromTheGoodsAtlas) {
    WriteGoodsAtlas();
    auto coin = ResGameMgr::GetGoodsSprite(GoodsType::Coin);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->name, "CoinIcon");
    EXPECT_EQ(ResGameMgr::GetGoodsSprite(GoodsType::Diamond)->name, "DiamondIcon");
    // Compares pointers, not names: the price lookup has to hand back the very sprite that the
    // goods lookup gave.
    EXPECT_EQ(ResGameMgr::GetMapPriceSprite(MapPriceType::Coin), coin);
    EXPECT_EQ(ResGameMgr::GetMapPriceSprite(MapPriceType::Diamond)->name, "DiamondIcon");
    EXPECT_EQ(ResGameMgr::GetMapPriceSprite(MapPriceType::Ads)->name, "Ads");
    EXPECT_EQ(ResGameMgr::GetMapPriceSprite(MapPriceType::Free), nullptr);
    EXPECT_EQ(ResGameMgr::GetMapPriceSprite(MapPriceType::Money), nullptr);
    EXPECT_EQ(ResGameMgr::GetMapPriceSprite(static_cast<MapPriceType>(99)), nullptr);
    EXPECT_EQ(ResGameMgr::GetGoodsSprite(static_cast<GoodsType>(5)), nullptr);  // "5Icon"
    EXPECT_EQ(ResGameMgr::LoadSpriteWithAtlas("Goods", "Ads")->name, "Ads");
    // No map art was written for this test, so the lookup has to come back null.
    EXPECT_EQ(ResGameMgr::GetMapSprite("Map1"), nullptr);
}

TEST_F(ResGameMgrTest, ItemsAreNewInstancesOfPrefabTemplates) {
    WriteResource("Prefab/Fx/Fx_Card_Key.prefab.json",
                  R"({"name": "Fx_Card_Key", "children": [{"name": "Lock_Key"}]})");
    WriteResource("Prefab/MapPoints_1.prefab.json", R"({"name": "MapPoints_1"})");
    WriteResource("Prefab/Mat/Mat_CardClip_Clear3.mat.json",
                  R"({"shader": "Clip", "floats": {"_Height": 1}})");
    auto* parent = engine::GameObject::Create("Card");
    // The second argument is a subfolder with its leading slash, giving Prefab/Fx/Fx_Card_Key.
    engine::GameObject* a = ResGameMgr::GetItem("Fx_Card_Key", "/Fx", parent->transform());
    engine::GameObject* b = ResGameMgr::GetItem("Fx_Card_Key", "/Fx");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->transform()->parent(), parent->transform());
    EXPECT_EQ(b->transform()->parent(), nullptr);
    EXPECT_NE(a->transform()->Find("Lock_Key"), nullptr);
    auto points = ResGameMgr::GetMapPoints("MapPoints_1");
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->name(), "MapPoints_1");

    auto mat = ResGameMgr::LoadMaterial("Mat_CardClip_Clear3");
    ASSERT_NE(mat, nullptr);
    EXPECT_FLOAT_EQ(mat->GetFloat("_Height"), 1.0f);

    // Capturing starts after the successful loads, so the path found in the log comes from the
    // miss below.
    engine::LogCapture log;
    EXPECT_EQ(ResGameMgr::GetItem("Fx_Card_None", "/Fx"), nullptr);
    EXPECT_TRUE(log.Contains("Prefab/Fx/Fx_Card_None"));
}

}  // namespace
