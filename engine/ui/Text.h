#pragma once
// A text drawn in a font (the default font, WenQuanYi Micro Hei, when none is set), laid out in
// the rect by TextGenerator: rich markup, wrapping, alignment, overflow and best fit. Each run of
// one style is rasterised at the size it has on screen and drawn as one textured quad.
//
// The cached generator holds the layout at the current rect, with lines and character cursor
// positions in local units (pixelsPerUnit() is 1), so widgets can place underlines.
//
// Serialized fields (besides Graphic's): "text", "font" (asset), "fontSize", "fontStyle"
// ("Normal" | "Bold" | "Italic" | "BoldAndItalic"), "lineSpacing", "supportRichText",
// "alignment" (TextAnchor name), "alignByGeometry", "horizontalOverflow" ("Wrap" | "Overflow"),
// "verticalOverflow" ("Truncate" | "Overflow"), "resizeTextForBestFit", "resizeTextMinSize",
// "resizeTextMaxSize".

#include <memory>
#include <string>

#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextGenerator.h"

namespace engine {

class Text : public ComponentT<Text, MaskableGraphic>, public PreferredSizeLayoutElement {
public:
    static constexpr std::string_view kTypeName = "Text";

    Text() = default;
    Text(const Text& other);

    [[nodiscard]] const std::string& text() const { return text_; }
    virtual void SetText(std::string value);
    /// The font in use: the one set, else the default font.
    [[nodiscard]] std::shared_ptr<Font> font() const;
    void SetFont(std::shared_ptr<Font> f);
    [[nodiscard]] int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    [[nodiscard]] FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style);
    [[nodiscard]] float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float v);
    [[nodiscard]] bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool v);
    [[nodiscard]] TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    [[nodiscard]] bool alignByGeometry() const { return alignByGeometry_; }
    void SetAlignByGeometry(bool v) { alignByGeometry_ = v; }
    [[nodiscard]] HorizontalWrapMode horizontalOverflow() const { return hOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    [[nodiscard]] VerticalWrapMode verticalOverflow() const { return vOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode m);
    [[nodiscard]] bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool v);
    [[nodiscard]] int resizeTextMinSize() const { return bestFitMin_; }
    void SetResizeTextMinSize(int v);
    [[nodiscard]] int resizeTextMaxSize() const { return bestFitMax_; }
    void SetResizeTextMaxSize(int v);

    /// Local units per layout unit; always 1 here (cursor positions are already local).
    [[nodiscard]] float pixelsPerUnit() const { return 1.0f; }
    /// Settings for laying the text out in a rect of `extents` placed by this rect's pivot.
    [[nodiscard]] TextGenerationSettings GetGenerationSettings(Vector2 extents) const;
    /// The layout at the current rect (redone when the text, a setting or the rect changed).
    TextGenerator& cachedTextGenerator();
    /// A generator free for measuring.
    TextGenerator& cachedTextGeneratorForLayout() { return layoutGenerator_; }

    // Layout: the preferred size of the text (the height at the current width).
    [[nodiscard]] float preferredWidth() const override;
    [[nodiscard]] float preferredHeight() const override;

    void ReadFields(FieldReader& reader) override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    void Changed();

private:
    std::string text_;
    std::shared_ptr<Font> font_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    float lineSpacing_ = 1.0f;
    bool richText_ = true;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool alignByGeometry_ = false;
    HorizontalWrapMode hOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode vOverflow_ = VerticalWrapMode::Truncate;
    bool bestFit_ = false;
    int bestFitMin_ = 10;
    int bestFitMax_ = 40;

    uint64_t version_ = 1;
    TextGenerator generator_;
    uint64_t generatorVersion_ = 0;
    Rect generatorRect_;
    Color generatorColor_;
    TextGenerator layoutGenerator_;
    mutable TextGenerator measure_;
    mutable uint64_t widthVersion_ = 0;
    mutable float preferredWidth_ = 0.0f;
    mutable uint64_t heightVersion_ = 0;
    mutable float heightForWidth_ = -1.0f;
    mutable float preferredHeight_ = 0.0f;
};

}  // namespace engine
