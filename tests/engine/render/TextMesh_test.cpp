/*
 * Checks how world-space text is measured, anchored and turned into draw commands. Expected sizes
 * come from the same default Font the components use, scaled to world units, so the tests hold for
 * whatever metrics that font has. One test renders a frame and reads colours and corner positions
 * from the pipeline's last DrawList; the others only compare local rectangles and bounds.
 */
#include "engine/render/TextMesh.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/RectTransform.h"

using namespace engine;

namespace {

class TextMeshTest : public test::RenderTest {
protected:
    // Character size 0.1 makes one font pixel 0.01 units, a tenth of the character size. The
    // expected values below use that same 0.01.
    TextMesh* Make(const std::string& text) {
        auto* tm = GameObject::Create("Text")->AddComponent<TextMesh>();
        tm->SetText(text);
        tm->SetFontSize(40);
        tm->SetCharacterSize(0.1f);  // 40 px of font = 0.4 units
        return tm;
    }
};

// The anchor names the point of the block that sits on the origin: for LowerRight the block
// reaches from −width to 0 across and from 0 up to lineH.
TEST_F(TextMeshTest, AnchorPlacesTheBlockAroundTheOrigin) {
    TextMesh* tm = Make("金币 100");
    const float lineH = Font::Default()->LineHeight(40) * 0.01f;
    const float width = Font::Default()->MeasureWidth("金币 100", 40) * 0.01f;
    struct Case {
        TextAnchor anchor;
        float left, top;
    } cases[] = {
        {TextAnchor::UpperLeft, 0, 0},
        {TextAnchor::MiddleCenter, -width / 2, lineH / 2},
        {TextAnchor::LowerRight, -width, lineH},
    };
    for (const Case& c : cases) {
        tm->SetAnchor(c.anchor);
        const Rect r = tm->LocalRect();
        EXPECT_NEAR(r.x, c.left, 1e-4f);
        EXPECT_NEAR(r.yMax(), c.top, 1e-4f);
        EXPECT_NEAR(r.width, width, 1e-4f);
        EXPECT_NEAR(r.height, lineH, 1e-4f);
    }
    tm->transform()->SetPosition({5, 5, 0});
    EXPECT_TRUE(tm->bounds().Contains({5, 5, 0}));
}

TEST_F(TextMeshTest, LinesAndRichColoursBecomeRunsOnScreen) {
    OrthoCamera(4.0f);
    TextMesh* tm = Make("第一行\n<color=#FFC83D>12</color>34");
    tm->SetColor(Color(1, 1, 1, 0.5f));
    tm->SetAnchor(TextAnchor::MiddleCenter);
    tm->SetAlignment(TextAlignment::Center);
    auto& pipeline = RenderPipeline::Instance();
    pipeline.RenderFrame();
    std::vector<const DrawCommand*> runs;
    // Text runs carry a texture, so this filter leaves out commands that have none.
    for (const auto& cmd : pipeline.lastFrame().commands())
        if (cmd.texture) runs.push_back(&cmd);
    ASSERT_EQ(runs.size(), 3u);
    // The tag's colour keeps the text's own alpha.
    EXPECT_EQ(runs[1]->vertices[0].color, Color::FromRGBA8(0xFF, 0xC8, 0x3D).WithAlpha(0.5f));
    EXPECT_EQ(runs[2]->vertices[0].color, Color(1, 1, 1, 0.5f));
    // The second line is below the first and centred: its runs straddle the middle.
    EXPECT_GT(runs[1]->vertices[0].position.y, runs[0]->vertices[0].position.y);
    // 32 is the middle of the screen in pixels. The left corner of "12" lies before it and the
    // right corner of "34" after it.
    EXPECT_LT(runs[1]->vertices[0].position.x, 32.0f);
    EXPECT_GT(runs[2]->vertices[1].position.x, 32.0f);
    // Rasterised at the size the text has on the screen: 0.4 units × 8 px per unit.
    EXPECT_NEAR(static_cast<float>(runs[0]->texture->height()), 0.4f * 8 * 1.25f, 4.0f);
}

TEST_F(TextMeshTest, RichWorldTextAlignsInItsRectangle) {
    auto* go = GameObject::Create("Label", nullptr, true);
    // The rectangle is centred on the object, so 4 × 2 spans −2 to 2 across and −1 to 1 upwards,
    // which gives the upper-left corner (−2, 1) expected below.
    go->rectTransform()->SetSizeDelta({4, 2});
    auto* tmp = go->AddComponent<TextMeshPro>();
    tmp->SetText("Hi");
    EXPECT_EQ(tmp->TypeName(), "TextMeshPro");
    EXPECT_EQ(tmp->anchor(), TextAnchor::MiddleCenter);
    Rect r = tmp->LocalRect();
    EXPECT_NEAR(r.center().x, 0.0f, 1e-4f);
    EXPECT_NEAR(r.center().y, 0.0f, 1e-4f);
    tmp->SetAnchor(TextAnchor::UpperLeft);
    r = tmp->LocalRect();
    EXPECT_NEAR(r.x, -2.0f, 1e-4f);
    EXPECT_NEAR(r.yMax(), 1.0f, 1e-4f);
    // Font size 36 at a tenth of a unit per pixel.
    EXPECT_NEAR(r.height, Font::Default()->LineHeight(36) * 0.1f, 1e-4f);
}

}  // namespace
