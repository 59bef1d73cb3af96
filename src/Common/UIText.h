#pragma once
// The windows' plain text, with the text key the window base localises it by and an optional
// underline: with `needUnderLine`, one solid quad per laid-out line is added under the text,
// underLineWidth × font size thick, hanging from the baseline and moved by underLineOffset, in
// lineColor. A line runs from its first character to its last one's end.
//
// Serialized fields: the toolkit text's, and "key", "needUnderLine", "lineColor",
// "underLineWidth", "underLineOffset".

#include <array>
#include <string>
#include <string_view>

#include "engine/ui/Text.h"

namespace Common {

class UIText final : public engine::ComponentT<UIText, engine::Text> {
public:
    static constexpr std::string_view kTypeName = "UIText";

    /// Text key for localisation.
    std::string key;

    [[nodiscard]] bool needUnderLine() const { return needUnderLine_; }
    void SetNeedUnderLine(bool on);
    [[nodiscard]] engine::Color lineColor() const { return lineColor_; }
    void SetLineColor(engine::Color color);
    /// Thickness as a fraction of the font size.
    [[nodiscard]] float underLineWidth() const { return underLineWidth_; }
    void SetUnderLineWidth(float width);
    /// Vertical shift of the underline from the baseline.
    [[nodiscard]] float underLineOffset() const { return underLineOffset_; }
    void SetUnderLineOffset(float offset);

    /// Index of the last character of `line` (a negative line counts as line 0): the next
    /// line's start minus 1, or for the last line the count of visible characters.
    [[nodiscard]] static int GetLineEndPosition(const engine::TextGenerator& generator, int line);

    void ReadFields(engine::FieldReader& reader) override;

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;

private:
    void AddUnderLines(engine::VertexHelper& vh);

    bool needUnderLine_ = false;
    engine::Color lineColor_ = engine::Color::white();
    float underLineWidth_ = 0.15f;
    float underLineOffset_ = -5.0f;
    /// Working storage for one underline quad.
    std::array<engine::UIVertex, 4> m_TempVerts{};
};

}  // namespace Common
