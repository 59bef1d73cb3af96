#pragma once
// The base of the layout groups: padding, child alignment and the list of children it arranges
// (active children that don't ignore layout, in sibling order). A group drives its children's
// anchors (top-left), positions and, where it controls them, sizes.
//
// Serialized fields: "padding" ([left, right, top, bottom] or an object), "childAlignment"
// (TextAnchor name).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
public:
    [[nodiscard]] const RectOffset& padding() const { return padding_; }
    void SetPadding(RectOffset p);
    [[nodiscard]] TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor a);

    // ILayoutElement
    void CalculateLayoutInputHorizontal() override;
    [[nodiscard]] float minWidth() const override { return totalMin_[0]; }
    [[nodiscard]] float preferredWidth() const override { return totalPreferred_[0]; }
    [[nodiscard]] float flexibleWidth() const override { return totalFlexible_[0]; }
    [[nodiscard]] float minHeight() const override { return totalMin_[1]; }
    [[nodiscard]] float preferredHeight() const override { return totalPreferred_[1]; }
    [[nodiscard]] float flexibleHeight() const override { return totalFlexible_[1]; }
    [[nodiscard]] int layoutPriority() const override { return 0; }

    /// The children arranged by the last horizontal input pass.
    [[nodiscard]] const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
    [[nodiscard]] RectTransform* rectTransform() const;

    /// Marks the layout for a rebuild.
    void SetDirty();

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnTransformChildrenChanged() override;
    void OnTransformParentChanged() override;
    void ReadFields(FieldReader& reader) override;

protected:
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    [[nodiscard]] float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    [[nodiscard]] float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    [[nodiscard]] float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    /// Where content of `requiredSpaceWithoutPadding` starts along the axis (from the left, or
    /// from the top), honouring padding and childAlignment.
    [[nodiscard]] float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    [[nodiscard]] float GetAlignmentOnAxis(int axis) const;
    /// Puts a child `pos` from the left (axis 0) or top (axis 1) edge, optionally with a size.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

    std::vector<RectTransform*> rectChildren_;
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;

private:
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

}  // namespace engine
