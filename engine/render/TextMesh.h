#pragma once
// World-space text. TextMesh is the plain text mesh; TextMeshPro the rich world text. Both take
// the rich-text colour and style tags of RichText.h (TextMesh when richText is on).
//
// Size: one pixel of the font at fontSize is characterSize / 10 world units (TextMeshPro:
// characterSize is 1, so a font size of 10 gives text about one unit high). The text is
// rasterised at the size it has on the screen, so it stays sharp under any zoom.
//
// Placement: `anchor` puts that point of the text block at the object's origin (TextMeshPro on
// an object with a RectTransform aligns the block inside the rectangle instead); `alignment`
// lines shorter lines up inside the block.

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextAnchor.h"

namespace engine {

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

class TextMesh : public RendererT<TextMesh> {
public:
    static constexpr std::string_view kTypeName = "TextMesh";

    [[nodiscard]] const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    /// Pixel size the font is laid out at; 0 means 16.
    [[nodiscard]] int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size < 0 ? 0 : size; }
    [[nodiscard]] float characterSize() const { return characterSize_; }
    void SetCharacterSize(float s) { characterSize_ = s; }
    [[nodiscard]] float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s) { lineSpacing_ = s; }
    [[nodiscard]] TextAnchor anchor() const { return anchor_; }
    void SetAnchor(TextAnchor a) { anchor_ = a; }
    [[nodiscard]] TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment a) { alignment_ = a; }
    [[nodiscard]] Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    [[nodiscard]] bool richText() const { return richText_; }
    void SetRichText(bool v) { richText_ = v; }
    [[nodiscard]] FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle s) { fontStyle_ = s; }
    /// The default font when unset.
    [[nodiscard]] std::shared_ptr<Font> font() const;
    void SetFont(std::shared_ptr<Font> f) { font_ = std::move(f); }

    /// The text block in the object's own space (world units before its transform).
    [[nodiscard]] Rect LocalRect() const;
    [[nodiscard]] Bounds bounds() const override;
    [[nodiscard]] bool HasContent() const override { return !text_.empty(); }
    void Draw(const RenderView& view, DrawList& out) const override;

    void ReadFields(FieldReader& reader) override;

protected:
    [[nodiscard]] int LayoutSize() const { return fontSize_ > 0 ? fontSize_ : 16; }
    /// World units per layout pixel.
    [[nodiscard]] virtual float UnitsPerPixel() const { return characterSize_ * 0.1f; }
    /// Where the anchor point of the block goes, in the object's own space.
    [[nodiscard]] virtual Vector2 AnchorPoint() const { return {}; }

    /// Every field but "alignment", whose names differ between the two.
    void ReadCommonFields(FieldReader& reader);

    struct Layout;
    /// The laid-out runs, redone only when something that shapes them changed.
    [[nodiscard]] const Layout& CurrentLayout() const;

    std::string text_;
    int fontSize_ = 0;
    float characterSize_ = 1.0f;
    float lineSpacing_ = 1.0f;
    TextAnchor anchor_ = TextAnchor::UpperLeft;
    TextAlignment alignment_ = TextAlignment::Left;
    Color color_ = Color::white();
    bool richText_ = true;
    FontStyle fontStyle_ = FontStyle::Normal;
    std::shared_ptr<Font> font_;

private:
    [[nodiscard]] std::shared_ptr<const Layout> BuildLayout() const;
    struct LayoutKey {
        std::string text;
        int fontSize;
        float lineSpacing;
        TextAlignment alignment;
        Color color;
        bool richText;
        FontStyle style;
        const Font* font;
        bool operator==(const LayoutKey&) const = default;
    };
    [[nodiscard]] LayoutKey CurrentKey() const;
    mutable std::shared_ptr<const Layout> layout_;  // shared by copies: it never changes once made
    mutable LayoutKey layoutKey_{};
};

class TextMeshPro final : public ComponentT<TextMeshPro, TextMesh> {
public:
    static constexpr std::string_view kTypeName = "TextMeshPro";
    TextMeshPro() {
        fontSize_ = 36;
        anchor_ = TextAnchor::MiddleCenter;
        alignment_ = TextAlignment::Center;
    }
    /// Fields as TextMesh; "alignment" also takes the combined names ("TopLeft", "Center",
    /// "BottomRight"...), which set both anchor and alignment.
    void ReadFields(FieldReader& reader) override;

protected:
    [[nodiscard]] float UnitsPerPixel() const override { return 0.1f; }
    [[nodiscard]] Vector2 AnchorPoint() const override;
};

}  // namespace engine
