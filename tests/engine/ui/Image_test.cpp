/*
 * Checks the triangles an Image produces for filled, sliced, aspect-fitted and plain drawing,
 * along with the sizes it derives from its sprite. Each test starts from the fixture's 100 x 100
 * Image with a 64 x 64 sprite, changes some properties and reads the result back. Mesh positions
 * are relative to the centred pivot, so the untouched rect spans -50 to 50 on both axes. Two
 * helpers reduce a mesh to area and bounds, so one table can cover many fill shapes without fixing
 * their triangulation.
 */
#include <cmath>
#include <set>
#include <vector>

#include "UiFixture.h"

using namespace engine;

namespace {

// Adds half the absolute cross product of each index triple, so winding does not matter and z is
// ignored. Overlapping triangles count twice and would push the total too high.
float MeshArea(const VertexHelper& vh) {
    const auto& v = vh.vertices();
    const auto& idx = vh.indices();
    float area = 0.0f;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        Vector3 a = v[static_cast<size_t>(idx[i])].position, b = v[static_cast<size_t>(idx[i + 1])].position,
                c = v[static_cast<size_t>(idx[i + 2])].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// Walks the vertices, not the indices, so a vertex that no triangle uses still widens the result.
// An empty mesh returns the start values as an inverted rect, which is why the fill test skips
// that case.
Rect MeshBounds(const VertexHelper& vh) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const UIVertex& v : vh.vertices()) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

std::shared_ptr<Sprite> MakeSprite(int w, int h, SpriteBorder border = {}) {
    auto tex = Texture2D::Create("tex", w, h, Color::white());
    return Sprite::Create(tex, Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}, 100.0f,
                          border);
}

class ImageTest : public test::UiTest {
protected:
    Image* image = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        image = MakeImage("Img", nullptr, {0, 0}, {100, 100});
        image->SetSprite(MakeSprite(64, 64));
    }
};

// The meaning of origin depends on the method: 1 is the right edge for Horizontal and the top for
// Vertical, while Radial360 takes 0 as the bottom and 2 as the top.
struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float area;   // fraction of the rect
    Rect bounds;  // in the 100 × 100 rect centred on the pivot; ignored when area is 0
};

TEST_F(ImageTest, FilledGeometryAtItsEndValues) {
    using M = Image::FillMethod;
    // Bounds alone cannot tell these shapes apart. Half a Radial90 fill is the triangle on one
    // side of the diagonal, whose bounds are still the full rect, so its area of 0.5 is what
    // separates it from a full fill.
    const std::vector<FillCase> cases = {
        {"horizontal empty", M::Horizontal, 0, true, 0.0f, 0.0f, {}},
        {"horizontal half from left", M::Horizontal, 0, true, 0.5f, 0.5f, Rect::MinMax(-50, -50, 0, 50)},
        {"horizontal half from right", M::Horizontal, 1, true, 0.5f, 0.5f, Rect::MinMax(0, -50, 50, 50)},
        {"horizontal full", M::Horizontal, 0, true, 1.0f, 1.0f, Rect::MinMax(-50, -50, 50, 50)},
        {"vertical quarter from top", M::Vertical, 1, true, 0.25f, 0.25f, Rect::MinMax(-50, 25, 50, 50)},
        {"radial360 empty", M::Radial360, 2, true, 0.0f, 0.0f, {}},
        {"radial360 quarter from top clockwise", M::Radial360, 2, true, 0.25f, 0.25f,
         Rect::MinMax(0, 0, 50, 50)},
        {"radial360 half from top clockwise", M::Radial360, 2, true, 0.5f, 0.5f,
         Rect::MinMax(0, -50, 50, 50)},
        {"radial360 half from top anticlockwise", M::Radial360, 2, false, 0.5f, 0.5f,
         Rect::MinMax(-50, -50, 0, 50)},
        {"radial360 quarter from bottom clockwise", M::Radial360, 0, true, 0.25f, 0.25f,
         Rect::MinMax(-50, -50, 0, 0)},
        {"radial360 full", M::Radial360, 0, true, 1.0f, 1.0f, Rect::MinMax(-50, -50, 50, 50)},
        {"radial180 half from bottom", M::Radial180, 0, true, 0.5f, 0.5f, Rect::MinMax(-50, -50, 0, 50)},
        {"radial90 half from bottom-left", M::Radial90, 0, true, 0.5f, 0.5f, Rect::MinMax(-50, -50, 50, 50)},
        {"radial90 full", M::Radial90, 0, true, 1.0f, 1.0f, Rect::MinMax(-50, -50, 50, 50)},
    };
    image->SetType(Image::Type::Filled);
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        const VertexHelper& mesh = image->GetMesh();
        // The full rect is 100 x 100 = 10000 square units, so a quarter fill has to come to 2500.
        EXPECT_NEAR(MeshArea(mesh), c.area * 10000.0f, 1.0f);
        if (c.area == 0.0f) {
            EXPECT_EQ(mesh.currentIndexCount(), 0);
            continue;
        }
        Rect b = MeshBounds(mesh);
        EXPECT_NEAR(b.xMin(), c.bounds.xMin(), 0.01f);
        EXPECT_NEAR(b.xMax(), c.bounds.xMax(), 0.01f);
        EXPECT_NEAR(b.yMin(), c.bounds.yMin(), 0.01f);
        EXPECT_NEAR(b.yMax(), c.bounds.yMax(), 0.01f);
    }
}

TEST_F(ImageTest, FillTextureFollowsTheCut) {
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Horizontal);
    image->SetFillAmount(0.5f);
    float maxU = 0.0f;
    // The kept half should show u from 0 to 0.5. Squeezing the whole texture into the smaller quad
    // would still reach 1.
    for (const UIVertex& v : image->GetMesh().vertices()) maxU = std::max(maxU, v.uv.x);
    EXPECT_FLOAT_EQ(maxU, 0.5f);
}

TEST_F(ImageTest, FillAmountIsClamped) {
    // NaN needs its own case because ordered comparisons with it are false, so a plain min/max
    // clamp can let it through.
    const std::vector<std::pair<float, float>> cases = {
        {1.5f, 1.0f}, {-2.0f, 0.0f}, {0.3f, 0.3f}, {NAN, 0.0f}};
    for (auto [in, out] : cases) {
        image->SetFillAmount(in);
        EXPECT_FLOAT_EQ(image->fillAmount(), out) << in;
    }
}

// The rect spans x -100 to 100 and y -150 to 150. Borders of 10 left, 20 bottom, 30 right and 40
// top put the inner edges at -90, -130, 70 and 110. Here v grows downwards, so the lower edge has
// v = 1 - 20/100 = 0.8.
TEST_F(ImageTest, SlicedKeepsBordersAndStretchesTheMiddle) {
    image->SetSprite(MakeSprite(100, 100, SpriteBorder{10, 20, 30, 40}));
    image->SetType(Image::Type::Sliced);
    image->rectTransform()->SetSizeDelta({200, 300});
    const VertexHelper& mesh = image->GetMesh();
    EXPECT_EQ(mesh.currentVertCount(), 9 * 4);
    std::set<float> xs, ys;
    for (const UIVertex& v : mesh.vertices()) {
        xs.insert(v.position.x);
        ys.insert(v.position.y);
        // Texture coordinates follow the same slices: x -90 is 10 px in, y -130 is 20 px up.
        if (v.position.x == -90.0f) {
            EXPECT_FLOAT_EQ(v.uv.x, 0.1f);
        }
        if (v.position.x == 70.0f) {
            EXPECT_FLOAT_EQ(v.uv.x, 0.7f);
        }
        if (v.position.y == -130.0f) {
            EXPECT_FLOAT_EQ(v.uv.y, 0.8f);
        }
        if (v.position.y == 110.0f) {
            EXPECT_FLOAT_EQ(v.uv.y, 0.4f);
        }
    }
    // These sets also back up the texture checks above, which are skipped for an edge that is not
    // exactly where expected.
    EXPECT_EQ(xs, (std::set<float>{-100, -90, 70, 100}));
    EXPECT_EQ(ys, (std::set<float>{-150, -130, 110, 150}));

    image->SetFillCenter(false);
    EXPECT_EQ(image->GetMesh().currentVertCount(), 8 * 4);
}

// The side borders want 10 + 30 = 40 units but get 20, so they are halved to 5 and 15 and meet at
// -10 + 5 = -5.
TEST_F(ImageTest, SlicedBordersShrinkInATooSmallRect) {
    image->SetSprite(MakeSprite(100, 100, SpriteBorder{10, 10, 30, 10}));
    image->SetType(Image::Type::Sliced);
    image->rectTransform()->SetSizeDelta({20, 100});
    std::set<float> xs;
    for (const UIVertex& v : image->GetMesh().vertices()) xs.insert(v.position.x);
    EXPECT_EQ(xs, (std::set<float>{-10, -5, 10}));  // 10:30 of 20 units, no middle column
}

// A 2:1 sprite in a square rect is limited by the width: 100 wide gives 50 high, centred as y -25
// to 25.
TEST_F(ImageTest, PreserveAspectFitsInsideTheRect) {
    image->SetSprite(MakeSprite(200, 100));
    image->SetPreserveAspect(true);
    Rect b = MeshBounds(image->GetMesh());
    EXPECT_EQ(b, Rect::MinMax(-50, -25, 50, 25));
}

TEST_F(ImageTest, NativeSizeAndPreferredSizeComeFromTheSprite) {
    image->SetSprite(MakeSprite(64, 32));
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->rect().size(), (Vector2{64, 32}));
    EXPECT_FLOAT_EQ(image->preferredWidth(), 64.0f);
    canvas->SetReferencePixelsPerUnit(50);  // the sprite's 100 px per unit is now 2 px per canvas unit
    EXPECT_FLOAT_EQ(image->preferredWidth(), 32.0f);
}

TEST_F(ImageTest, NoSpriteDrawsAPlainColourQuad) {
    image->SetSprite(nullptr);
    image->SetColor(Color::red());
    const VertexHelper& mesh = image->GetMesh();
    ASSERT_EQ(mesh.currentVertCount(), 4);
    EXPECT_EQ(mesh.vertices()[0].color, Color::red());
    EXPECT_EQ(image->mainTexture(), nullptr);
}

}  // namespace
