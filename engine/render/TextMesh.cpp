/*
 * Turns a text string into textured quads in the world. Text, style and font are first laid out in
 * zoom-independent layout pixels, and that result is cached until one of its inputs changes.
 * LocalRect scales the cached block to local units and places it by its anchor; bounds and Draw
 * both start from that rectangle, so box and picture agree. Draw then picks a raster size from the
 * on-screen scale and stretches each rasterised piece back to its layout size. TextMeshPro reuses
 * all of this and changes only the scale, the anchor point and how "alignment" is read.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderView.h"
#include "engine/render/RichText.h"
#include "engine/render/WorldGeometry.h"

namespace engine {

// Holds nothing that depends on the camera, transform, anchor or character size, so moving or
// zooming a text needs no new layout.
struct TextMesh::Layout {
    struct Piece {
        std::string text;
        FontStyle style;
        Color color;
        float x;     // layout pixels from the block's left edge
        float yTop;  // layout pixels down from the block's top edge
    };
    std::vector<Piece> pieces;
    float width = 0, height = 0;
};

namespace {

// Raster sizes come in steps, so a text being zoomed reuses a few rasters instead of making one
// per frame.
int QuantizeRasterSize(float pixels) {
    // Written as a negated test so that NaN also gives 0, which Draw takes as nothing to draw.
    if (!(pixels > 0.0f)) return 0;
    int p = static_cast<int>(std::lround(pixels));
    // Steps widen with size: 1 pixel up to 32, then 4, then 16, capped at 256. So 51 becomes 53 /
    // 4 * 4 = 52, 100 becomes 108 / 16 * 16 = 96, and 0.3 rounds to 0 but is raised to 4.
    if (p <= 32) return std::max(p, 4);
    if (p <= 96) return (p + 2) / 4 * 4;
    return std::min((p + 8) / 16 * 16, 256);
}

}  // namespace

std::shared_ptr<Font> TextMesh::font() const {
    return font_ ? font_ : Font::Default();
}

TextMesh::LayoutKey TextMesh::CurrentKey() const {
    // Filled by position, so the order must match the fields of LayoutKey.
    return {text_, LayoutSize(), lineSpacing_, alignment_, color_, richText_, fontStyle_, font().get()};
}

const TextMesh::Layout& TextMesh::CurrentLayout() const {
    // Compared field by field: making a key would copy the text every call.
    const LayoutKey& k = layoutKey_;
    // A new field that shapes the layout must join this comparison as well as LayoutKey and
    // CurrentKey, or edits to it would keep showing the old layout. LayoutSize() is compared
    // rather than fontSize_, so 0 and 16 count as equal.
    const bool same = layout_ && k.text == text_ && k.fontSize == LayoutSize() &&
                      k.lineSpacing == lineSpacing_ && k.alignment == alignment_ && k.color == color_ &&
                      k.richText == richText_ && k.style == fontStyle_ && k.font == font().get();
    if (!same) {
        layout_ = BuildLayout();
        layoutKey_ = CurrentKey();
    }
    return *layout_;
}

std::shared_ptr<const TextMesh::Layout> TextMesh::BuildLayout() const {
    auto built = std::make_shared<Layout>();
    Layout& layout = *built;
    const auto f = font();
    const int size = LayoutSize();
    const auto lines = ParseRichText(text_, color_, fontStyle_, richText_);
    const float lineHeight = f->LineHeight(size) * lineSpacing_;
    std::vector<float> widths;
    // All lines are measured before any is placed, because centring and right alignment need the
    // width of the widest one. With widths 100 and 60, the second line starts at 20 when centred
    // and at 40 when right-aligned.
    for (const TextLine& line : lines) {
        float w = 0;
        for (const TextRun& r : line) w += f->MeasureWidth(r.text, size, r.style);
        widths.push_back(w);
        layout.width = std::max(layout.width, w);
    }
    layout.height = lineHeight * static_cast<float>(lines.size());
    for (size_t l = 0; l < lines.size(); ++l) {
        float x = 0;
        if (alignment_ == TextAlignment::Center) x = (layout.width - widths[l]) * 0.5f;
        if (alignment_ == TextAlignment::Right) x = layout.width - widths[l];
        for (const TextRun& r : lines[l]) {
            // A run with its own colour still fades with the whole text: alpha 0.5 in the run and
            // 0.5 in color_ give 0.25. Other runs take color_ as it is, its alpha already
            // included.
            Color c = r.colored ? r.color.WithAlpha(r.color.a * color_.a) : color_;
            layout.pieces.push_back({r.text, r.style, c, x, lineHeight * static_cast<float>(l)});
            x += f->MeasureWidth(r.text, size, r.style);
        }
    }
    return built;
}

Rect TextMesh::LocalRect() const {
    const Layout& layout = CurrentLayout();
    const float u = UnitsPerPixel();
    const float w = layout.width * u, h = layout.height * u;
    const int a = static_cast<int>(anchor_);
    // Column and row (0 to 2) move the block left and up by that many halves of its size. For a 4
    // x 2 block at the origin, MiddleCenter (4) gives column 1, row 1, so left is -2, top is 1 and
    // the rectangle's y is -1.
    const int column = a % 3, row = a / 3;
    const Vector2 p = AnchorPoint();
    const float left = p.x - w * 0.5f * static_cast<float>(column);
    const float top = p.y + h * 0.5f * static_cast<float>(row);
    return {left, top - h, w, h};
}

Bounds TextMesh::bounds() const {
    const Transform* t = transform();
    if (!t) return {};
    if (text_.empty()) return Bounds(t->position(), {});
    const Rect r = LocalRect();
    const Matrix4x4& m = t->localToWorldMatrix();
    // All four corners are transformed, since under rotation any of them may be the outermost.
    Bounds b(m.MultiplyPoint({r.x, r.y, 0}), {});
    b.Encapsulate(m.MultiplyPoint({r.xMax(), r.y, 0}));
    b.Encapsulate(m.MultiplyPoint({r.x, r.yMax(), 0}));
    b.Encapsulate(m.MultiplyPoint({r.xMax(), r.yMax(), 0}));
    return b;
}

void TextMesh::Draw(const RenderView& view, DrawList& out) const {
    const Transform* t = transform();
    if (!t || text_.empty()) return;
    const auto f = font();
    const Layout& layout = CurrentLayout();
    if (layout.pieces.empty()) return;
    const float u = UnitsPerPixel();
    const int size = LayoutSize();
    const Rect block = LocalRect();
    const Matrix4x4& m = t->localToWorldMatrix();

    // On-screen pixels per layout pixel decide the raster size.
    const Vector3 scale = t->lossyScale();
    // Depth is taken at the object's origin, so the whole text shares one raster size even when it
    // is tilted away from the camera.
    const float depth = view.ToView(t->position()).z;
    const float screenPerLayout =
        view.PixelsPerUnit(depth) * u * std::max(std::fabs(scale.x), std::fabs(scale.y));
    // The larger axis scale decides, so a text stretched one way is not rasterised too coarsely;
    // fabs keeps mirrored objects visible.
    const int raster = QuantizeRasterSize(static_cast<float>(size) * screenPerLayout);
    if (raster <= 0) return;
    // Undoes the rounding to a raster step. Size 16 at 3.2 screen pixels each asks for 51.2 and
    // gets 52, so k is 16 / 52 and a 52-pixel-high texture again covers 16 layout pixels.
    const float k = static_cast<float>(size) / static_cast<float>(raster);  // layout px per raster px

    for (const Layout::Piece& p : layout.pieces) {
        if (p.text.empty()) continue;
        auto tex = f->Rasterize(p.text, raster, p.style);
        if (!tex) continue;
        const float x0 = block.x + p.x * u, x1 = x0 + static_cast<float>(tex->width()) * k * u;
        // Layout counts down from the top while local y goes up, hence the subtraction from yMax.
        const float y0 = block.yMax() - p.yTop * u, y1 = y0 - static_cast<float>(tex->height()) * k * u;
        const WorldVertex verts[4] = {
            {m.MultiplyPoint({x0, y0, 0}), {0, 0}, p.color},
            {m.MultiplyPoint({x1, y0, 0}), {1, 0}, p.color},
            {m.MultiplyPoint({x1, y1, 0}), {1, 1}, p.color},
            {m.MultiplyPoint({x0, y1, 0}), {0, 1}, p.color},
        };
        // Same corner order as the quads of SpriteRenderer::Draw: top-left, top-right,
        // bottom-right, then top-left, bottom-right, bottom-left.
        static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
        EmitWorldTriangles(view, out, verts, kQuad, tex, sharedMaterial());
    }
}

void TextMesh::ReadCommonFields(FieldReader& reader) {
    ReadRendererFields(reader);
    reader.Read("text", text_);
    int size = fontSize_;
    reader.Read("fontSize", size);
    // Goes through the setter so that a negative size becomes 0, which lays out at 16.
    SetFontSize(size);
    reader.Read("characterSize", characterSize_);
    reader.Read("lineSpacing", lineSpacing_);
    reader.ReadEnum("anchor", anchor_,
                    {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
                     "LowerLeft", "LowerCenter", "LowerRight"});
    // LocalRect and AnchorPoint do arithmetic on this value, so it has to stay within 0 to 8.
    if (static_cast<int>(anchor_) < 0 || static_cast<int>(anchor_) > 8) {
        reader.AddError("field 'anchor' out of range");
        anchor_ = TextAnchor::UpperLeft;
    }
    reader.Read("color", color_);
    reader.Read("richText", richText_);
    reader.ReadEnum("fontStyle", fontStyle_, {"Normal", "Bold", "Italic", "BoldAndItalic"});
    if (static_cast<int>(fontStyle_) < 0 || static_cast<int>(fontStyle_) > 3) {
        reader.AddError("field 'fontStyle' out of range");
        fontStyle_ = FontStyle::Normal;
    }
}

void TextMesh::ReadFields(FieldReader& reader) {
    ReadCommonFields(reader);
    reader.ReadEnum("alignment", alignment_, {"Left", "Center", "Right"});
    if (static_cast<int>(alignment_) < 0 || static_cast<int>(alignment_) > 2) {
        reader.AddError("field 'alignment' out of range");
        alignment_ = TextAlignment::Left;
    }
}

// Picks the point of the rectangle that matches the anchor, and LocalRect then puts the same point
// of the block there: LowerRight joins both lower-right corners. The rectangle only positions the
// text; its width plays no part in the layout, so long lines are not wrapped.
Vector2 TextMeshPro::AnchorPoint() const {
    const GameObject* go = gameObject();
    const RectTransform* rt = go ? go->rectTransform() : nullptr;
    if (!rt) return {};
    const Rect r = rt->rect();
    const int a = static_cast<int>(anchor_);
    const int column = a % 3, row = a / 3;
    return {r.x + r.width * 0.5f * static_cast<float>(column),
            r.yMax() - r.height * 0.5f * static_cast<float>(row)};
}

void TextMeshPro::ReadFields(FieldReader& reader) {
    // The combined names of rich world text set where the block sits and how lines align.
    static constexpr struct {
        std::string_view name;
        TextAnchor anchor;
        TextAlignment alignment;
    } kCombined[] = {
        {"TopLeft", TextAnchor::UpperLeft, TextAlignment::Left},
        {"Top", TextAnchor::UpperCenter, TextAlignment::Center},
        {"TopRight", TextAnchor::UpperRight, TextAlignment::Right},
        {"Left", TextAnchor::MiddleLeft, TextAlignment::Left},
        {"Center", TextAnchor::MiddleCenter, TextAlignment::Center},
        {"Right", TextAnchor::MiddleRight, TextAlignment::Right},
        {"BottomLeft", TextAnchor::LowerLeft, TextAlignment::Left},
        {"Bottom", TextAnchor::LowerCenter, TextAlignment::Center},
        {"BottomRight", TextAnchor::LowerRight, TextAlignment::Right},
    };
    // Must run before "alignment" is handled, so that a combined name overrides an "anchor" field
    // given beside it.
    ReadCommonFields(reader);
    if (const Json* a = reader.Raw("alignment")) {
        bool found = false;
        // Checked first because get<std::string>() throws on a value of another type. A non-string
        // or unknown name reports an error and leaves anchor_ and alignment_ unchanged.
        if (a->is_string())
            for (const auto& c : kCombined)
                if (c.name == a->get<std::string>()) {
                    anchor_ = c.anchor;
                    alignment_ = c.alignment;
                    found = true;
                }
        if (!found) reader.AddError("field 'alignment' should be one of TopLeft, Top, ..., BottomRight");
    }
}

}  // namespace engine
