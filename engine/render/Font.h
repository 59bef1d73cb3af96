#pragma once
// Fonts (SDL2_ttf underneath, working without any display): measuring for layout and
// rasterising runs of text into white textures that are tinted when drawn. The default font is
// WenQuanYi Micro Hei, which covers Chinese and Latin text.

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Font {
public:
    /// The shared default font; a missing font file is logged once and measures as zero.
    static std::shared_ptr<Font> Default();
    /// nullptr (and a log line) when the file can't be opened.
    static std::shared_ptr<Font> Load(const std::string& path);

    virtual ~Font() = default;
    [[nodiscard]] virtual const std::string& path() const = 0;
    /// Distance between baselines of two lines at this pixel size.
    [[nodiscard]] virtual float LineHeight(int pixelSize) const = 0;
    [[nodiscard]] virtual float Ascent(int pixelSize) const = 0;
    /// Width in pixels of a UTF-8 run on one line.
    [[nodiscard]] virtual float MeasureWidth(std::string_view utf8, int pixelSize,
                                             FontStyle style = FontStyle::Normal) const = 0;
    /// The run drawn white on transparent, one line high; cached by (text, size, style).
    [[nodiscard]] virtual std::shared_ptr<Texture2D> Rasterize(std::string_view utf8, int pixelSize,
                                                               FontStyle style = FontStyle::Normal) const = 0;
};

}  // namespace engine
