#pragma once
// Lays children out in a row (HorizontalLayoutGroup) or a column (VerticalLayoutGroup).
// Along the main axis children follow each other with `spacing`; with childControl on an axis
// the group sets their sizes (min..preferred, plus a share of the surplus by flexible size),
// without it they keep their own sizes and are only placed. childForceExpand makes every child
// flexible (at least 1), so surplus space is shared out; on the cross axis it stretches them.
//
// Serialized fields (besides LayoutGroup's): "spacing", "childForceExpandWidth",
// "childForceExpandHeight", "childControlWidth", "childControlHeight", "reverseArrangement".

#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    [[nodiscard]] float spacing() const { return spacing_; }
    void SetSpacing(float v);
    [[nodiscard]] bool childForceExpandWidth() const { return forceExpand_[0]; }
    [[nodiscard]] bool childForceExpandHeight() const { return forceExpand_[1]; }
    [[nodiscard]] bool childControlWidth() const { return control_[0]; }
    [[nodiscard]] bool childControlHeight() const { return control_[1]; }
    void SetChildForceExpandWidth(bool v);
    void SetChildForceExpandHeight(bool v);
    void SetChildControlWidth(bool v);
    void SetChildControlHeight(bool v);
    [[nodiscard]] bool reverseArrangement() const { return reverse_; }
    void SetReverseArrangement(bool v);

    void ReadFields(FieldReader& reader) override;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, float& min, float& preferred, float& flexible) const;
    float spacing_ = 0.0f;
    bool forceExpand_[2] = {true, true};
    bool control_[2] = {true, true};
    bool reverse_ = false;
};

class HorizontalLayoutGroup : public ComponentT<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    static constexpr std::string_view kTypeName = "HorizontalLayoutGroup";
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public ComponentT<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    static constexpr std::string_view kTypeName = "VerticalLayoutGroup";
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace engine
