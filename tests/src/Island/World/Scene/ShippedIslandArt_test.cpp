// The island's shipped art as a player meets it: an icon for every item in its family's hue, the
// island coin, and the reward popup template working with the effect pool.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/animation/RegisterAnimation.h"
#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "src/Island/World/Data/BpItemType.h"
#include "src/Island/World/Scene/BaseFx.h"
#include "src/Island/World/Scene/FxControl.h"
#include "src/Island/World/Scene/Fx_CropReward.h"
#include "src/Island/World/Scene/ResAtlasMgr.h"
#include "src/Island/World/Scene/ResIslandMgr.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using Island::BpItemName;
using Island::BpItemType;
using Island::kBpImgAtlas;
using Island::ResAtlasMgr;

// Runs against the built game data instead of files written by the test, so it needs the COVE_DATA
// folder and skips when the atlases have not been built.
class ShippedIslandArt : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const char* data = std::getenv("COVE_DATA");
        // The null check comes first because a path cannot be made from a null pointer. Skipping
        // here leaves SetUp at once and the test body does not run, but TearDown still does, so
        // TearDown must work without the registrations below.
        if (!data || !fs::exists(fs::path(data) / "Resources/AtlasEncrypt/BpImg.txt"))
            GTEST_SKIP() << "no shipped island atlases (build island_atlases first)";
        engine::RegisterRenderComponents();
        engine::RegisterAnimationComponents();
        engine::ComponentRegistry::Register<Island::BaseFx>();
        engine::ComponentRegistry::Register<Island::Fx_CropReward>();
        engine::ComponentRegistry::Register<Island::FxControl>();
        engine::Application::SetDataPath(data);
        engine::Resources::SetRoot("");
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Application::ResetForTests();
        engine::Resources::SetRoot("");
    }
};

struct Rgb {
    int r, g, b;
};

// The badge colour of an item's family.
Rgb FamilyHue(int value) {
    // Integer division turns a value into its family: 1105 / 100 is 11 and 3102 / 100 is 31, while
    // 2007 / 1000 is 2. The values 1, 2 and 1001 are in none of these ranges and have to be named,
    // or they would fall through to the last colour.
    if (value == 1) return {0xB9, 0x80, 0x4A};         // wood
    if (value == 2) return {0x9A, 0xA8, 0xB4};         // stone
    if (value == 1001) return {0x3A, 0xA7, 0xE0};      // water
    if (value / 100 == 11) return {0x8F, 0xA1, 0xB1};  // tools: grey steel
    if (value / 1000 == 2) return {0x7B, 0xC9, 0x50};  // crops: green
    if (value / 100 == 30) return {0xFF, 0xEF, 0xC9};  // animal goods: cream
    if (value / 100 == 31) return {0xE8, 0x69, 0x5A};  // meats: red
    if (value / 1000 == 4) return {0x3A, 0xA7, 0xE0};  // fish: blue
    if (value / 1000 == 5) return {0xF5, 0xA6, 0x23};  // dishes: orange
    // Whatever matched no test above ends here, so an item in a new number range is expected to be
    // parchment until it gets a line of its own.
    return {0xEB, 0xD9, 0xAE};                         // recipes: parchment
}

TEST_F(ShippedIslandArt, EveryItemHasAnIconInItsFamilyHue) {
    const auto* atlas = ResAtlasMgr::Instance().GetAtlas(kBpImgAtlas);
    ASSERT_NE(atlas, nullptr);
    // Equal counts rule out extra icons, and the loop below rules out missing ones. Together they
    // tie the atlas to the item list one to one.
    EXPECT_EQ(atlas->atlasDic().size(), static_cast<size_t>(Island::kBpItemTypeCount));
    for (BpItemType type : Island::AllBpItemTypes()) {
        const std::string name = BpItemName(type);
        SCOPED_TRACE(name);
        auto icon = ResAtlasMgr::Instance().LoadSprite(kBpImgAtlas, name);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->rect.width, 128.0f);
        EXPECT_EQ(icon->rect.height, 128.0f);
        EXPECT_EQ(icon->pivot, (engine::Vector2{0.5f, 0.5f}));
        // The badge body left of the glyph, halfway down.
        const auto& image = icon->texture->image();
        // The rect is the icon's place on the shared sheet, so the sample point is offset from it:
        // 24 pixels in from the left and 64 down, half of the 128 checked above. An icon at (128,
        // 0) is sampled at (152, 64).
        const size_t x = static_cast<size_t>(icon->rect.x) + 24;
        const size_t y = static_cast<size_t>(icon->rect.y) + 64;
        // Pixels lie row by row with four bytes each, so the index uses the width of the whole
        // sheet, not of the icon.
        const uint8_t* px = &image.rgba[(y * static_cast<size_t>(image.width) + x) * 4];
        const Rgb want = FamilyHue(static_cast<int>(type));
        // Each colour channel may differ by up to 8, but the alpha must be exactly 255: the point
        // has to lie on the solid badge, not on a soft edge.
        EXPECT_NEAR(px[0], want.r, 8);
        EXPECT_NEAR(px[1], want.g, 8);
        EXPECT_NEAR(px[2], want.b, 8);
        EXPECT_EQ(px[3], 255);
    }
}

TEST_F(ShippedIslandArt, IconsOfOneAtlasShareOneSheet) {
    // The unknown name stands in the middle on purpose. The result keeps one slot per name with
    // null for a miss, so the caller can match icons to names by index.
    const std::vector<std::string> names = {"Wood", "NoSuchItem", "Fish_55"};
    auto icons = ResAtlasMgr::Instance().LoadSprites(kBpImgAtlas, names);
    ASSERT_EQ(icons.size(), 3u);
    ASSERT_NE(icons[0], nullptr);
    EXPECT_EQ(icons[1], nullptr);
    ASSERT_NE(icons[2], nullptr);
    EXPECT_EQ(icons[0]->texture, icons[2]->texture);
    // Decoded once: later look-ups hand out the same sprites.
    EXPECT_EQ(ResAtlasMgr::Instance().LoadSprite(kBpImgAtlas, "Wood"), icons[0]);
}

TEST_F(ShippedIslandArt, TheIslandCoinIsInTheIconAtlas) {
    auto coin = Island::ResIslandMgr::LoadSpriteWithAtlas("AtlasIsland", "Icon", "Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_GE(coin->rect.width, 96.0f);
}

TEST_F(ShippedIslandArt, TheRewardPopupShowsAnItemIcon) {
    auto* pool = engine::GameObject::Create("FxControl")->AddComponent<Island::FxControl>();
    Island::BaseFx* fx = pool->GetItem(Island::FxName::Fx_ObjReward);
    ASSERT_NE(fx, nullptr);
    // The pool hands the popup out inactive. The caller has to give it an icon and an amount
    // through Init before it shows anything.
    EXPECT_FALSE(fx->gameObject()->activeSelf());
    auto icon = ResAtlasMgr::Instance().LoadSprite(kBpImgAtlas, "Crop_3");
    fx->Init(icon, 3);
    // The popup gets 30 frames to play before it is inspected, since the height checked at the end
    // is reached over time.
    Frames(30);
    // The pool returns the base type. The cast succeeds only if the shipped template really
    // carries the reward component.
    auto* reward = dynamic_cast<Island::Fx_CropReward*>(fx);
    ASSERT_NE(reward, nullptr);
    ASSERT_NE(reward->img(), nullptr);
    EXPECT_EQ(reward->img()->sprite(), icon);
    ASSERT_NE(reward->text(), nullptr);
    // Init was given the plain number 3; the popup adds the plus sign itself.
    EXPECT_EQ(reward->text()->text(), "+3");
    // It rises above where it was put, in front of it.
    engine::Transform* point = fx->transform()->Find("Point");
    ASSERT_NE(point, nullptr);
    // The movement is read from the child "Point" in local coordinates, so the result does not
    // depend on where the popup itself was placed.
    EXPECT_GT(point->localPosition().y, 0.8f);
    EXPECT_LT(point->localPosition().z, 0.0f);
}

}  // namespace
