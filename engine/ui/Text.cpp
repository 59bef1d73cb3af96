/*
 * Turns a string and its font settings into textured quads, and reports the size the text would
 * like to have. The setters here go through Changed, which raises version_ and marks mesh and
 * layout dirty; the layout and the two preferred sizes compare that number with the one they were
 * made for and are redone on demand. OnPopulateMesh draws the runs of the cached layout. Measuring
 * uses measure_ and not generator_, because a generator holds just the result of its last call.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"

namespace engine {

// The caches and their version numbers keep their defaults: version_ starts at 1 and the stored
// versions at 0, so the copy does its own layout on first use.
Text::Text(const Text& other)
    : ComponentT<Text, MaskableGraphic>(other),
      text_(other.text_),
      font_(other.font_),
      fontSize_(other.fontSize_),
      fontStyle_(other.fontStyle_),
      lineSpacing_(other.lineSpacing_),
      richText_(other.richText_),
      alignment_(other.alignment_),
      alignByGeometry_(other.alignByGeometry_),
      hOverflow_(other.hOverflow_),
      vOverflow_(other.vOverflow_),
      bestFit_(other.bestFit_),
      bestFitMin_(other.bestFitMin_),
      bestFitMax_(other.bestFitMax_) {}

void Text::Changed() {
    ++version_;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetText(std::string value) {
    if (text_ == value) return;
    text_ = std::move(value);
    Changed();
}

std::shared_ptr<Font> Text::font() const {
    return font_ ? font_ : Font::Default();
}

void Text::SetFont(std::shared_ptr<Font> f) {
    if (font_ == f) return;
    font_ = std::move(f);
    Changed();
}

void Text::SetFontSize(int size) {
    size = std::clamp(size, 0, 1000);
    if (fontSize_ == size) return;
    fontSize_ = size;
    Changed();
}

#define COVE_TEXT_SETTER(Name, Type, member) \
    void Text::Name(Type v) {                \
        if (member == v) return;             \
        member = v;                          \
        Changed();                           \
    }
COVE_TEXT_SETTER(SetFontStyle, FontStyle, fontStyle_)
COVE_TEXT_SETTER(SetLineSpacing, float, lineSpacing_)
COVE_TEXT_SETTER(SetSupportRichText, bool, richText_)
COVE_TEXT_SETTER(SetAlignment, TextAnchor, alignment_)
COVE_TEXT_SETTER(SetHorizontalOverflow, HorizontalWrapMode, hOverflow_)
COVE_TEXT_SETTER(SetVerticalOverflow, VerticalWrapMode, vOverflow_)
COVE_TEXT_SETTER(SetResizeTextForBestFit, bool, bestFit_)
COVE_TEXT_SETTER(SetResizeTextMinSize, int, bestFitMin_)
COVE_TEXT_SETTER(SetResizeTextMaxSize, int, bestFitMax_)
#undef COVE_TEXT_SETTER

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
    TextGenerationSettings s;
    s.font = font();
    s.fontSize = fontSize_;
    s.fontStyle = fontStyle_;
    s.lineSpacing = lineSpacing_;
    s.richText = richText_;
    s.textAnchor = alignment_;
    // The rect is placed so that the pivot is the local origin: a pivot of (0.5, 0.5) and extents
    // of 100 x 40 give x = -50, y = -20. Without a rect transform the centre is used.
    Vector2 pivot = rectTransform() ? rectTransform()->pivot() : Vector2{0.5f, 0.5f};
    s.rect = {-pivot.x * extents.x, -pivot.y * extents.y, extents.x, extents.y};
    s.horizontalOverflow = hOverflow_;
    s.verticalOverflow = vOverflow_;
    s.resizeTextForBestFit = bestFit_;
    s.resizeTextMinSize = bestFitMin_;
    s.resizeTextMaxSize = bestFitMax_;
    s.color = color_;
    return s;
}

TextGenerator& Text::cachedTextGenerator() {
    Rect r = rectTransform() ? rectTransform()->rect() : Rect{};
    // The colour is part of the test because the layout stores a colour in every run; version_
    // alone covers only what goes through Changed.
    if (generatorVersion_ != version_ || !(generatorRect_ == r) || !(generatorColor_ == color_)) {
        generatorVersion_ = version_;
        generatorRect_ = r;
        generatorColor_ = color_;
        generator_.Populate(text_, GetGenerationSettings(r.size()));
    }
    return generator_;
}

float Text::preferredWidth() const {
    if (widthVersion_ != version_) {
        widthVersion_ = version_;
        // Zero extents do no harm, since GetPreferredWidth turns wrapping off before it lays the
        // text out.
        TextGenerationSettings s = GetGenerationSettings({0, 0});
        preferredWidth_ = measure_.GetPreferredWidth(text_, s);
    }
    return preferredWidth_;
}

float Text::preferredHeight() const {
    float width = rectTransform() ? rectTransform()->rect().width : 0.0f;
    // Wrapping makes the height depend on the width, so a resized rect needs a new measurement
    // even when the text is the same.
    if (heightVersion_ != version_ || heightForWidth_ != width) {
        heightVersion_ = version_;
        heightForWidth_ = width;
        TextGenerationSettings s = GetGenerationSettings({width, 0});
        preferredHeight_ = measure_.GetPreferredHeight(text_, s);
    }
    return preferredHeight_;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    std::shared_ptr<Font> f = font();
    if (!f || text_.empty()) return;
    TextGenerator& gen = cachedTextGenerator();
    float px = pixelScale() > 0.0f ? pixelScale() : 1.0f;
    for (const TextDrawRun& run : gen.runs()) {
        // Glyphs are rasterised in screen pixels and scaled back to local units below: size 14 at
        // a scale of 2 is drawn at 28 pixels, and a texture 56 pixels wide covers 28 units.
        int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(run.size) * px)));
        std::shared_ptr<Texture2D> tex = f->Rasterize(run.text, pixelSize, run.style);
        if (!tex || tex->width() <= 0 || tex->height() <= 0) continue;
        float w = static_cast<float>(tex->width()) / px;
        float h = static_cast<float>(tex->height()) / px;
        // The baseline plus the ascent gives the top edge; the quad hangs down from there by the
        // texture's height.
        float top = run.baseline + f->Ascent(run.size);
        vh.SetTexture(tex);
        AddRectQuad(vh, Rect{run.x, top - h, w, h}, Rect{0, 0, 1, 1}, run.color);
    }
    vh.UseMainTexture();
}

void Text::ReadFields(FieldReader& reader) {
    MaskableGraphic::ReadFields(reader);
    reader.Read("text", text_);
    reader.ReadAsset("font", font_);
    reader.Read("fontSize", fontSize_);
    fontSize_ = std::clamp(fontSize_, 0, 1000);
    reader.ReadEnum("fontStyle", fontStyle_, {"Normal", "Bold", "Italic", "BoldAndItalic"});
    reader.Read("lineSpacing", lineSpacing_);
    reader.Read("supportRichText", richText_);
    reader.ReadEnum("alignment", alignment_, TextAnchorNames());
    reader.Read("alignByGeometry", alignByGeometry_);
    reader.ReadEnum("horizontalOverflow", hOverflow_, {"Wrap", "Overflow"});
    reader.ReadEnum("verticalOverflow", vOverflow_, {"Truncate", "Overflow"});
    reader.Read("resizeTextForBestFit", bestFit_);
    reader.Read("resizeTextMinSize", bestFitMin_);
    reader.Read("resizeTextMaxSize", bestFitMax_);
    // The fields were written without their setters, so one call here invalidates the caches for
    // all of them.
    Changed();
}

}  // namespace engine
