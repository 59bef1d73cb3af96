// Small scenes drawn through the software backend and compared with pictures kept under
// golden/. A change beyond a few levels per channel fails; to redo the pictures on purpose run
// with COVE_UPDATE_GOLDEN=1 and look at them before keeping them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "RenderFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Tilemap.h"
#include "engine/render/TilemapRenderer.h"

using namespace engine;

namespace {

// Largest difference per channel that still passes: 8 levels are accepted, 9 count as bad.
constexpr int kTolerance = 8;

std::string GoldenPath(const std::string& name) {
    return std::string(COVE_RENDER_GOLDEN_DIR) + "/" + name + ".png";
}

// Works in three stages: an optional rewrite of the picture, loading with size checks, then a
// comparison of each channel. A failed ASSERT or the skip returns from this helper alone, so a
// test's own pixel checks after the call still run, also while pictures are being redone.
void CompareGolden(const std::string& name, const ImageData& got) {
    ASSERT_FALSE(got.empty()) << name;
    const std::string path = GoldenPath(name);
    if (const char* update = std::getenv("COVE_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        ASSERT_TRUE(Screenshot::WritePng(got, path));
        GTEST_SKIP() << "wrote " << path;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing golden picture " << path;
    // The extra brackets around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto want = DecodeImage(bytes);
    ASSERT_TRUE(want.has_value()) << path;
    // Both sizes must match before the loop, which uses one index for both pictures.
    ASSERT_EQ(want->width, got.width) << name;
    ASSERT_EQ(want->height, got.height) << name;
    int bad = 0, worst = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < got.height; ++y)
        for (int x = 0; x < got.width; ++x)
            for (int c = 0; c < 4; ++c) {
                const size_t i = (static_cast<size_t>(y) * got.width + x) * 4 + c;
                const int d = std::abs(int(got.rgba[i]) - int(want->rgba[i]));
                worst = std::max(worst, d);
                if (d > kTolerance) {
                    // bad counts channels, not pixels, so one wrong pixel can add up to 4. Only
                    // the first position is kept for the message.
                    if (bad == 0) firstX = x, firstY = y;
                    ++bad;
                }
            }
    EXPECT_EQ(bad, 0) << name << ": " << bad << " channels differ by more than " << kTolerance << " (worst "
                      << worst << ", first at " << firstX << "," << firstY << ")";
}

/// A texture with a quadrant pattern: red, green / blue, white (top row first).
std::shared_ptr<Texture2D> Quadrants(int side = 16) {
    auto t = Texture2D::Create("quadrants", side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const bool right = x >= side / 2, top = y >= side / 2;  // y from the bottom
            t->SetPixel(
                x, y,
                top ? (right ? Color::green() : Color::red()) : (right ? Color::white() : Color::blue()));
        }
    t->Apply();
    return t;
}

/// A diamond tile picture: opaque inside |x|/w + |y|/h <= 1, clear outside.
std::shared_ptr<Texture2D> Diamond(int w, int h, Color inside, Color edge) {
    auto t = Texture2D::Create("diamond", w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Pixel centres are mapped to -1..1 and folded, which keeps the shape symmetric: for w
            // = 16, x = 0 and x = 15 both give 0.9375. In a 16 × 8 picture, x = 1, y = 3 gives
            // 0.8125 + 0.125 = 0.9375, inside the edge band; x = 0 in that row gives 1.0625 and is
            // left unwritten.
            const float fx = std::fabs((x + 0.5f) / w * 2 - 1), fy = std::fabs((y + 0.5f) / h * 2 - 1);
            const float d = fx + fy;
            if (d <= 1.0f) t->SetPixel(x, y, d > 0.8f ? edge : inside);
        }
    t->Apply();
    return t;
}

class GoldenTest : public test::RenderTest {};

TEST_F(GoldenTest, SpritesSortTintFlipAndSlice) {
    OrthoCamera(4.0f, Color::FromRGBA8(30, 107, 71));
    // Back to front by order, overlapping.
    AddSprite("red", Color::red(), {-1.0f, 1.0f, 0}, 0);
    // Created before yellow yet drawn after it, so the picture depends on the sorting order and
    // not on creation order.
    AddSprite("blue", Color::blue(), {0.0f, 0.5f, 0}, 2);
    auto* yellow = AddSprite("yellow", Color::white(), {-0.8f, 0.3f, 0}, 1);
    yellow->SetColor(Color(1, 1, 0, 0.5f));  // tinted, half transparent, between red and blue
    // Flipped: the red-green top row is mirrored to green-red.
    auto* quad = GameObject::Create("quad")->AddComponent<SpriteRenderer>();
    quad->SetSprite(Sprite::Create(Quadrants(), {0, 0, 16, 16}, {0.5f, 0.5f}, 8.0f));
    quad->SetFlipX(true);
    quad->transform()->SetPosition({2.0f, 2.0f, 0});
    // A nine-slice panel stretched wide: 4 px borders stay 4 px.
    auto border = Texture2D::Create("panel", 12, 12, Color::FromRGBA8(255, 246, 229));
    // The painted frame is 2 px wide, so it lies wholly inside the 4 px slice borders and keeps
    // its thickness when the panel is stretched.
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j)
            if (i < 2 || j < 2 || i >= 10 || j >= 10) border->SetPixel(i, j, Color::FromRGBA8(138, 90, 43));
    border->Apply();
    auto* panel = GameObject::Create("panel")->AddComponent<SpriteRenderer>();
    panel->SetSprite(Sprite::Create(border, {0, 0, 12, 12}, {0.5f, 0.5f}, 8.0f, {4, 4, 4, 4}));
    panel->SetDrawMode(SpriteDrawMode::Sliced);
    // The natural size is 12 / 8 = 1.5 units square, so only the width grows, to four times.
    panel->SetSize({6.0f, 1.5f});
    panel->transform()->SetPosition({0.0f, -2.8f, 0});
    const ImageData img = DrawFrame();
    CompareGolden("sprites", img);
    // A few points by hand, so the picture's meaning is pinned as well as its pixels.
    ExpectNear(At(img, 32, 28), {0, 0, 255, 255}, 2, "blue on top");
    ExpectNear(At(img, 43, 11), {0, 255, 0, 255}, 2, "flipped: green top-left");
    ExpectNear(At(img, 53, 11), {255, 0, 0, 255}, 2, "flipped: red top-right");
    ExpectNear(At(img, 24, 26), {255, 128, 0, 255}, 2, "half-transparent yellow over red");
}

TEST_F(GoldenTest, CardTurnedInPerspectiveShowsItsFrontOrBack) {
    auto* camGo = GameObject::Create("Camera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetOrthographic(false);
    // From 10 units away this shows 10 × tan 15° ≈ 2.68 units above and below the centre, enough
    // for a card 2.8 tall.
    cam->SetFieldOfView(30.0f);
    cam->SetBackgroundColor(Color::gray());
    auto face = std::make_shared<Material>();
    face->mainTexture = Quadrants();
    auto back = std::make_shared<Material>();
    back->color = Color::FromRGBA8(40, 80, 200);

    auto makeCard = [&](const char* name, float x, float turnY) {
        auto* card = GameObject::Create(name);
        card->transform()->SetPosition({x, 0, 0});
        card->transform()->SetLocalEulerAngles({0, turnY, 0});
        auto* front = GameObject::Create("Front", card->transform());
        front->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Quad(2.0f, 2.8f));
        front->AddComponent<MeshRenderer>()->SetSharedMaterial(face);
        auto* backSide = GameObject::Create("Back", card->transform());
        // The back lies in the same plane as the front but faces the other way, so the card's own
        // turn decides which of them the camera sees.
        backSide->transform()->SetLocalEulerAngles({0, 180, 0});
        backSide->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Quad(2.0f, 2.8f));
        backSide->AddComponent<MeshRenderer>()->SetSharedMaterial(back);
    };
    makeCard("turned", -1.3f, 50.0f);     // face still towards the camera, narrowed in perspective
    // -150 + 180 = 30, so the back quad is only 30° off facing the camera.
    makeCard("faceDown", 1.4f, -150.0f);  // past 90°: the back shows
    const ImageData img = DrawFrame();
    CompareGolden("card_perspective", img);
    ExpectNear(At(img, 46, 32), {40, 80, 200, 255}, 2, "back of the second card");
}

TEST_F(GoldenTest, LinesWithWidthColourAndCorners) {
    OrthoCamera(4.0f, Color::white());
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositions({{-3, -2.5f, 0}, {-1, 2, 0}, {1, -2, 0}, {3, 2.5f, 0}});
    line->SetStartWidth(0.2f);
    line->SetEndWidth(0.9f);
    line->SetStartColor(Color::red());
    line->SetEndColor(Color::blue());
    line->SetNumCornerVertices(3);
    auto* loop = GameObject::Create("Loop")->AddComponent<LineRenderer>();
    loop->SetPositions({{-1, 2.8f, 0}, {1, 2.8f, 0}, {1, 3.6f, 0}, {-1, 3.6f, 0}});
    loop->SetLoop(true);
    // Equal widths and colours at both ends leave no step where the loop closes.
    loop->SetStartWidth(0.15f);
    loop->SetEndWidth(0.15f);
    loop->SetStartColor(Color::FromRGBA8(34, 34, 34));
    loop->SetEndColor(Color::FromRGBA8(34, 34, 34));
    CompareGolden("lines", DrawFrame());
}

TEST_F(GoldenTest, IsometricTilemapOverlapsFromTheBack) {
    OrthoCamera(4.0f, Color::FromRGBA8(58, 167, 224));
    auto* gridGo = GameObject::Create("Grid");
    auto* grid = gridGo->AddComponent<Grid>();
    grid->SetCellLayout(GridLayout::Isometric);
    // The diamond is 16 × 8 px at 8 px per unit, so it measures 2 × 1 units and fills one cell.
    grid->SetCellSize({2, 1, 0});
    auto* mapGo = GameObject::Create("Ground", gridGo->transform());
    auto* map = mapGo->AddComponent<Tilemap>();
    mapGo->AddComponent<TilemapRenderer>();
    auto grass = std::make_shared<Tile>();
    // One white diamond picture, coloured per tile.
    grass->sprite = Sprite::Create(Diamond(16, 8, Color::white(), Color::FromRGBA8(180, 180, 180)),
                                   {0, 0, 16, 8}, {0.5f, 0.5f}, 8.0f);
    // The tile colour multiplies the picture, so one white diamond serves both kinds and its grey
    // edge comes out as a darker shade of the tile.
    grass->color = Color::FromRGBA8(123, 201, 80);
    auto sand = std::make_shared<Tile>();
    sand->sprite = grass->sprite;
    sand->color = Color::FromRGBA8(242, 211, 155);
    // Odd negative sums give -1 under %, so the comparison is with 0: (-1, 0) is sand, just as (1,
    // 0) is.
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y) map->SetTile({x, y, 0}, (x + y) % 2 == 0 ? grass : sand);
    map->SetTile({1, -2, 0}, sand);
    // Moved after the tiles are set, and on the map rather than the grid, so the drawn tiles have
    // to follow the map's own transform.
    mapGo->transform()->SetPosition({0, -1.0f, 0});
    CompareGolden("tilemap_iso", DrawFrame());
}

TEST_F(GoldenTest, MaterialEffects) {
    OrthoCamera(4.0f, Color::FromRGBA8(40, 40, 40));
    // Grey: the quadrant picture in luminance.
    auto* grey = GameObject::Create("grey")->AddComponent<SpriteRenderer>();
    grey->SetSprite(Sprite::Create(Quadrants(), {0, 0, 16, 16}, {0.5f, 0.5f}, 8.0f));
    grey->SetSharedMaterial(std::make_shared<Material>(shaders::kGrey));
    grey->transform()->SetPosition({-2.5f, 2.5f, 0});
    // Clip: two halves of one picture cut 0.25 above its centre.
    for (int overturn = 0; overturn < 2; ++overturn) {
        auto* half = GameObject::Create("half")->AddComponent<SpriteRenderer>();
        half->SetSprite(Sprite::Create(Quadrants(), {0, 0, 16, 16}, {0.5f, 0.5f}, 8.0f));
        auto clip = std::make_shared<Material>(shaders::kClip);
        // By the rule tested for ClipAlongLine, rate 0.25 and height 1 put the cut a quarter of
        // the way down: overturn 0 keeps the strip above it, overturn 1 the three quarters below.
        clip->SetFloat("_ClipRateY", 0.25f);
        clip->SetFloat("_Height", 1.0f);
        clip->SetFloat("_ClipOverturn", static_cast<float>(overturn));
        clip->color = Color(1, 1, 1, overturn ? 0.5f : 1.0f);
        half->SetMaterial(clip);
        half->transform()->SetPosition({0.5f + overturn * 2.2f, 2.5f - overturn * 0.5f, 0});
    }
    // Spotlight: a dark sheet over the lower half with a soft hole.
    auto* mask = GameObject::Create("mask")->AddComponent<SpriteRenderer>();
    mask->SetSprite(SolidSprite(Color::white(), 8, 4, 1.0f));
    mask->SetColor(Color::black());
    auto spot = std::make_shared<Material>(shaders::kGuideMask);
    // Centre and radius are fractions of the sheet: on 8 × 4 units the hole is centred at x = -4 +
    // 0.3 × 8 = -1.6, y = -2, and reaches 1.6 units sideways but 0.8 up and down.
    spot->SetVector("_CircleCenter", {0.3f, 0.5f, 0, 0});
    spot->SetFloat("_CircleRadius", 0.2f);
    spot->SetFloat("_Feather", 0.05f);
    spot->SetFloat("_BackgroundOpacity", 0.7f);
    mask->SetMaterial(spot);
    mask->transform()->SetPosition({0, -2, 0});
    // Created last but ordered beneath the sheet, so it shows through the hole.
    AddSprite("under", Color::yellow(), {-1.2f, -2, 0}, -1);
    const ImageData img = DrawFrame();
    CompareGolden("materials", img);
    // Grey of red (76), green (150), blue (29), white (255).
    ExpectNear(At(img, 9, 5), {76, 76, 76, 255}, 2, "grey red");
    ExpectNear(At(img, 15, 5), {150, 150, 150, 255}, 2, "grey green");
    ExpectNear(At(img, 9, 13), {29, 29, 29, 255}, 2, "grey blue");
}

}  // namespace
