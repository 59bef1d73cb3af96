#include "src/Common/UIText.h"

#include <algorithm>
#include <vector>

#include "engine/core/ComponentRegistry.h"

namespace Common {

void UIText::SetNeedUnderLine(bool on) {
    needUnderLine_ = on;
    SetVerticesDirty();
}

void UIText::SetLineColor(engine::Color color) {
    lineColor_ = color;
    SetVerticesDirty();
}

void UIText::SetUnderLineWidth(float width) {
    underLineWidth_ = width;
    SetVerticesDirty();
}

void UIText::SetUnderLineOffset(float offset) {
    underLineOffset_ = offset;
    SetVerticesDirty();
}

int UIText::GetLineEndPosition(const engine::TextGenerator& generator, int line) {
    line = std::max(line, 0);
    if (line + 1 < generator.lineCount())
        return generator.lines()[static_cast<size_t>(line) + 1].startCharIdx - 1;
    return generator.characterCountVisible();
}

void UIText::OnPopulateMesh(engine::VertexHelper& vh) {
    engine::Text::OnPopulateMesh(vh);
    if (needUnderLine_ && !text().empty()) AddUnderLines(vh);
}

void UIText::AddUnderLines(engine::VertexHelper& vh) {
    engine::TextGenerator& gen = cachedTextGenerator();
    const auto& lines = gen.lines();
    const auto& chars = gen.characters();
    if (lines.empty() || chars.empty()) return;
    const float ppu = pixelsPerUnit();
    const int lastChar = static_cast<int>(chars.size()) - 1;

    struct Span {
        engine::Vector2 origin;
        float length = 0.0f;
        bool endsInBreak = false;
    };
    std::vector<Span> spans;
    float charWidth = 0.0f;
    for (int line = 0; line < static_cast<int>(lines.size()); ++line) {
        const int start = std::clamp(lines[static_cast<size_t>(line)].startCharIdx, 0, lastChar);
        const int end = std::clamp(GetLineEndPosition(gen, line), start, lastChar);
        Span span;
        span.origin = chars[static_cast<size_t>(start)].cursorPos / ppu;
        for (int i = start; i <= end; ++i) {
            const float distance =
                engine::Vector2::Distance(span.origin, chars[static_cast<size_t>(i)].cursorPos / ppu);
            if (charWidth == 0.0f && distance > 0.0f) charWidth = distance;
            span.length = std::max(span.length, distance);
        }
        // A line ended by "\n" reaches to the break, which already sits after its last character.
        span.endsInBreak = end > start && chars[static_cast<size_t>(end)].charWidth == 0.0f;
        spans.push_back(span);
    }
    // A line ends at its last character's left edge, except the last one, which runs to the
    // end-of-text position: the others get one character's width more.
    for (size_t i = 0; i + 1 < spans.size(); ++i)
        if (!spans[i].endsInBreak) spans[i].length += charWidth;

    // Best fit may have laid the text out smaller than its font size.
    const int size = gen.fontSizeUsedForBestFit() > 0 ? gen.fontSizeUsedForBestFit() : fontSize();
    const float thickness = underLineWidth_ * static_cast<float>(size);
    const engine::Vector3 shift{0.0f, underLineOffset_, 0.0f};
    vh.SetTexture(nullptr);
    for (const Span& span : spans) {
        // Cursor positions sit on the baseline: the quad hangs below it, so the line runs under
        // the glyphs (CJK glyphs reach down to the baseline) rather than through them.
        const float x = span.origin.x, y = span.origin.y - thickness;
        const engine::Vector3 corners[4] = {{x, y + thickness, 0.0f},
                                            {x + span.length, y + thickness, 0.0f},
                                            {x + span.length, y, 0.0f},
                                            {x, y, 0.0f}};
        for (size_t c = 0; c < 4; ++c) {
            m_TempVerts[c].position = corners[c] + shift;
            m_TempVerts[c].color = lineColor_;
            m_TempVerts[c].uv = {};
        }
        vh.AddUIVertexQuad(m_TempVerts.data());
    }
    vh.UseMainTexture();
}

void UIText::ReadFields(engine::FieldReader& reader) {
    engine::Text::ReadFields(reader);
    reader.Read("key", key);
    reader.Read("needUnderLine", needUnderLine_);
    reader.Read("lineColor", lineColor_);
    reader.Read("underLineWidth", underLineWidth_);
    reader.Read("underLineOffset", underLineOffset_);
    SetVerticesDirty();
}

}  // namespace Common
