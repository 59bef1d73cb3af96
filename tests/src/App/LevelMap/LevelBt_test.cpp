/*
 * Loads the main scene with progress past level 100, then redraws one button's number and inspects
 * the digit sprites for order, scale and centring.
 */
#include "src/App/LevelMap/LevelBt.h"

#include <string>
#include <vector>

#include "engine/render/TextMesh.h"
#include "src/App/LevelMap/MainSceneFixture.h"

namespace {

using namespace main_scene_test;
using LevelBtTest = MainSceneTest;

// Gathers the digit renderers by name prefix, since rfind at position 0 is a starts-with test.
// They come in child order, which the test reads as left to right.
std::vector<engine::SpriteRenderer*> Digits(LevelMap::LevelBt* bt) {
    std::vector<engine::SpriteRenderer*> out;
    engine::Transform* panel = bt->transform()->Find("Panel");
    for (int i = 0; i < panel->childCount(); ++i) {
        engine::GameObject* go = panel->GetChild(i)->gameObject();
        if (go->name().rfind("NumText", 0) == 0) out.push_back(go->GetComponent<engine::SpriteRenderer>());
    }
    return out;
}

TEST_F(LevelBtTest, LevelNumbersOfThreeDigitsAreDrawnAtHalfSizeAndCentred) {
    // Progress has to be set before Load, because the scene is built from it.
    GamePrefs::Instance().SetPassLevel(125);
    GamePrefs::Instance().SetCurLevel(120);
    Load();
    LevelMap::LevelBt* bt = Map().GetLevelBt(121);
    ASSERT_NE(bt, nullptr);
    // Copied before RefreshLevelText shrinks the digit, so the half-size check has the full scale
    // to compare with.
    const engine::Vector3 baseScale = bt->transform()->Find("Panel/NumText")->localScale();
    bt->RefreshLevelText();
    const auto digits = Digits(bt);
    ASSERT_EQ(digits.size(), 3u);
    const std::vector<std::string> names{"LevelNum_1", "LevelNum_2", "LevelNum_1"};
    float width = 0.0f;
    for (size_t i = 0; i < digits.size(); ++i) {
        ASSERT_NE(digits[i]->sprite(), nullptr);
        EXPECT_EQ(digits[i]->sprite()->name, names[i]);
        width += digits[i]->size().x * digits[i]->transform()->localScale().x;
    }
    for (const auto* digit : digits)
        EXPECT_NEAR(digit->transform()->localScale().x, baseScale.x * 0.5f, 1e-4f);
    const float left = digits.front()->transform()->localPosition().x;
    const float right = digits.back()->transform()->localPosition().x;
    // Both outer digits of 121 are a "1" of equal width, so centring puts them at mirrored
    // positions that add up to zero.
    EXPECT_NEAR(left + right, 0.0f, 1e-4f) << "centred on x = 0";
    EXPECT_LT(left, digits[1]->transform()->localPosition().x);
    EXPECT_GT(width, 0.0f);

    // Its road was drawn to the next button, and the number text shows the level.
    EXPECT_FALSE(bt->Paths().empty());
    auto* num = bt->transform()->Find("Num")->gameObject()->GetComponent<engine::TextMesh>();
    ASSERT_NE(num, nullptr);
    EXPECT_EQ(num->text(), "121");
}

}  // namespace
