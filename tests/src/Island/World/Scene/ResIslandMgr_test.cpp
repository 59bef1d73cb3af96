/*
 * Checks how resource paths are put together and what is remembered between look-ups. Each test
 * that reads files first writes small templates or atlases into the fixture's own folder, then
 * asks the static getters for them by name. Templates are found by a category or fixed folder plus
 * a name, and a miss gives null. Crop sprites go through a dictionary on the singleton that keeps
 * hits and misses alike, so the order of writing a file and asking for it decides the result.
 */
#include "src/Island/World/Scene/ResIslandMgr.h"

#include <gtest/gtest.h>

#include <vector>

#include "SceneResFixture.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace {

using Island::ConstructType;
using Island::ResIslandMgr;

class ResIslandMgrTest : public island_scene_test::SceneResTest {
protected:
    // The 32 × 16 sheet holds two 16 × 16 sprites side by side, the second starting at x = 16. The
    // names in the atlas file are the keys that GetCrop is asked for.
    void WriteCropAtlas() {
        WritePng("AtlasIsland/Crop.png", 32, 16);
        WriteResource("AtlasIsland/Crop.atlas.json", R"({"texture": "Crop", "sprites": [
            {"name": "Crop_1_1", "rect": [0, 0, 16, 16]},
            {"name": "Crop_1_2", "rect": [16, 0, 16, 16]}]})");
    }
};

// The mapping needs neither engine nor disk, so this is a plain test without the fixture. Values
// with no folder of their own, such as 0, 5 and 11, give an empty name.
TEST(ResIslandMgrFolders, CategoryFoldersAreMemberNames) {
    struct Case {
        int value;
        const char* folder;
    };
    const std::vector<Case> cases = {{1, "Building"}, {2, "Crop"}, {3, "Animal"}, {4, "Other"},
                                     {10, "Res"},     {0, ""},     {5, ""},       {11, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(ResIslandMgr::ConstructFolder(static_cast<ConstructType>(c.value)), c.folder) << c.value;
}

TEST_F(ResIslandMgrTest, ObjectTemplatesComeFromTheCategoryFolder) {
    WriteResource("MapObj/Obj/Animal/Meat_3001.prefab.json", R"({"name": "Meat_3001"})");
    WriteResource("MapObj/Obj/Other/TriggerCircle.prefab.json", R"({"name": "TriggerCircle"})");
    WriteResource("MapObj/Obj/Building/Kitchen.prefab.json", R"({"name": "Kitchen"})");
    auto meat = ResIslandMgr::GetObj(ConstructType::Animal, "Meat_" + std::to_string(3001));
    ASSERT_NE(meat, nullptr);
    EXPECT_EQ(meat->name(), "Meat_3001");
    EXPECT_NE(ResIslandMgr::GetObj(ConstructType::Other, "TriggerCircle"), nullptr);
    // A construction row's own folder and name.
    EXPECT_NE(ResIslandMgr::GetTileGame("Building", "Kitchen"), nullptr);

    // The capture starts after the successful look-ups, so what it holds comes from the two misses
    // below.
    engine::LogCapture log;
    // The name exists under Animal but is asked for under Crop. The category alone picks the
    // folder, and no other folder is searched.
    EXPECT_EQ(ResIslandMgr::GetObj(ConstructType::Crop, "Meat_3001"), nullptr);
    EXPECT_TRUE(log.Contains("MapObj/Obj/Crop/Meat_3001"));
    // A value without a member name still yields a path: the number takes the folder's place, so
    // the log shows which category was asked for.
    EXPECT_EQ(ResIslandMgr::GetObj(static_cast<ConstructType>(7), "Kitchen"), nullptr);
    EXPECT_TRUE(log.Contains("MapObj/Obj/7/Kitchen"));
}

TEST_F(ResIslandMgrTest, FixedFolders) {
    WriteResource("MapObj/TileBase/Ground/Green_8_8.prefab.json", R"({"name": "Green_8_8"})");
    WriteResource("MapObj/TileBase/Region/Region_Tree_1.prefab.json", R"({"name": "Region_Tree_1"})");
    WriteResource("MapObj/Fx/Fx_ObjReward.prefab.json", R"({"name": "Fx_ObjReward"})");
    WriteResource("MapObj/Obj/Robot/Robot_1.prefab.json", R"({"name": "Robot_1"})");
    EXPECT_NE(ResIslandMgr::GetGround("Green_8_8"), nullptr);
    EXPECT_NE(ResIslandMgr::GetRegion("Region_Tree_1"), nullptr);
    EXPECT_NE(ResIslandMgr::GetFxPrefab("Fx_ObjReward"), nullptr);
    EXPECT_NE(ResIslandMgr::GetRobot("Robot_1"), nullptr);
    // The general loader takes folder and name apart and reaches the same template as GetFxPrefab
    // above.
    EXPECT_NE(ResIslandMgr::LoadAb<engine::Template>("MapObj/Fx", "Fx_ObjReward"), nullptr);
    EXPECT_EQ(ResIslandMgr::GetGround("Region_Tree_1"), nullptr);
}

TEST_F(ResIslandMgrTest, CropSpritesAreLoadedOnceAndKept) {
    WriteCropAtlas();
    auto first = ResIslandMgr::GetCrop("Crop_1_1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "Crop_1_1");
    // Gone from the disk and from the loader's caches, the kept sprite still answers.
    RemoveResource("AtlasIsland/Crop.png");
    RemoveResource("AtlasIsland/Crop.atlas.json");
    // The loader keeps decoded atlases as well. With that cache left full, the next look-up could
    // succeed without the kept sprite and would prove nothing about it.
    VelkResFrame::Mgr::ResMgr::spriteAtlasDic.clear();
    // The comparison is by pointer: the same sprite object comes back, not an equal one loaded
    // again. The single entry shows that asking twice adds nothing.
    EXPECT_EQ(ResIslandMgr::GetCrop("Crop_1_1"), first);
    EXPECT_EQ(ResIslandMgr::Instance().cropSpriteDic.size(), 1u);
}

TEST_F(ResIslandMgrTest, AMissingCropSpriteStaysNone) {
    EXPECT_EQ(ResIslandMgr::GetCrop("Crop_1_1"), nullptr);
    WriteCropAtlas();
    // The file exists now, but the earlier miss was stored as null and is returned without another
    // look at the disk. Crop_1_2 was not asked for before, so it loads: misses are kept per
    // sprite, not for the whole atlas.
    EXPECT_EQ(ResIslandMgr::GetCrop("Crop_1_1"), nullptr);
    EXPECT_NE(ResIslandMgr::GetCrop("Crop_1_2"), nullptr);
    // The key has to be present with a null value. It is checked first because at() throws on a
    // missing key.
    ASSERT_TRUE(ResIslandMgr::Instance().cropSpriteDic.contains("Crop_1_1"));
    EXPECT_EQ(ResIslandMgr::Instance().cropSpriteDic.at("Crop_1_1"), nullptr);
}

TEST_F(ResIslandMgrTest, WindowSpritesComeFromIslandAtlases) {
    WritePng("AtlasIsland/Icon.png", 16, 16);
    WriteResource("AtlasIsland/Icon.atlas.json",
                  R"({"texture": "Icon", "sprites": [{"name": "Coin", "rect": [0, 0, 16, 16]}]})");
    WritePng("AtlasIsland/UIConstruct.png", 16, 16);
    WriteResource("AtlasIsland/UIConstruct.atlas.json",
                  R"({"texture": "UIConstruct", "sprites": [{"name": "Kitchen", "rect": [0, 0, 16, 16]}]})");
    EXPECT_NE(ResIslandMgr::LoadSpriteWithAtlas("AtlasIsland", "Icon", "Coin"), nullptr);
    EXPECT_NE(ResIslandMgr::GetUIConstructIcon("Kitchen"), nullptr);
    // Coin exists in the Icon atlas, yet the construct look-up does not find it, since it reads
    // UIConstruct alone.
    EXPECT_EQ(ResIslandMgr::GetUIConstructIcon("Coin"), nullptr);
}

}  // namespace
