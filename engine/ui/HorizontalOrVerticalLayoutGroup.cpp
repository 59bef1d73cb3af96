/*
 * Measures and places children in a single row or column. Both directions share the same routines,
 * told apart by isVertical: along the layout direction sizes add up with spacing, while across it
 * the largest child decides. CalcAlongAxis must run before SetChildrenAlongAxis on the same axis,
 * because placing reads the totals that measuring stored. Both take their numbers from
 * GetChildSizes, so a child is placed by the same rules it was measured with.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::SetSpacing(float v) {
    if (spacing_ == v) return;
    spacing_ = v;
    SetDirty();
}

#define COVE_SETTER(Name, member)                        \
    void HorizontalOrVerticalLayoutGroup::Name(bool v) { \
        if (member == v) return;                         \
        member = v;                                      \
        SetDirty();                                      \
    }
// The arrays are indexed by axis: 0 is width, 1 is height.
COVE_SETTER(SetChildForceExpandWidth, forceExpand_[0])
COVE_SETTER(SetChildForceExpandHeight, forceExpand_[1])
COVE_SETTER(SetChildControlWidth, control_[0])
COVE_SETTER(SetChildControlHeight, control_[1])
COVE_SETTER(SetReverseArrangement, reverse_)
#undef COVE_SETTER

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, float& min,
                                                    float& preferred, float& flexible) const {
    // An uncontrolled child keeps its own size, so that size serves as both minimum and preferred.
    if (!control_[axis]) {
        min = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Gives each child a share of at least 1 in spare space; a child that asks for 2 keeps 2. For
    // an uncontrolled child only its slot grows, not the child.
    if (forceExpand_[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.0f;
    // True when the axis runs across the layout direction: the height of a row or the width of a
    // column.
    bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop added a spacing after every child, including the last. Children of 50 and 30 with
    // spacing 10 come to 100, less 10 makes 90. An empty group has none to take back.
    if (!alongOtherAxis && !rectChildren_.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    Vector2 rectSize = rectTransform()->rect().size();
    float size = axis == 0 ? rectSize.x : rectSize.y;
    float alignmentOnAxis = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical ^ (axis == 1);
    size_t n = rectChildren_.size();
    // Reversal changes only the order in which children are taken; positions still advance from
    // the left or top.
    auto childAt = [&](size_t i) { return rectChildren_[reverse_ ? n - 1 - i : i]; };
    if (alongOtherAxis) {
        float innerSize = size - static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
        for (size_t i = 0; i < n; ++i) {
            RectTransform* child = childAt(i);
            float min, preferred, flexible;
            GetChildSizes(child, axis, min, preferred, flexible);
            // A flexible child may fill the inner size, others stop at their preferred size. With
            // an inner size of 180, minimum 50 and preferred 100, the slot is 100, or 180 when
            // flexible. The outer max keeps hi from falling below min, which std::clamp requires.
            float hi = std::max(min, flexible > 0 ? size : preferred);
            float required = std::clamp(innerSize, min, hi);
            float start = GetStartOffset(axis, required);
            if (control_[axis]) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
                // Shifts the child within its slot by the alignment: a slot of 180, an own size of
                // 60 and an alignment of 0.5 move it by 60.
                SetChildAlongAxis(child, axis, start + (required - own) * alignmentOnAxis);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
    float itemFlexibleMultiplier = 0.0f;
    float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        // With no flexible child the whole block is aligned in the rect. The stored total includes
        // padding, which is taken off to get the size of the content alone.
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(
                axis, GetTotalPreferredSize(axis) -
                          static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical()));
        else if (GetTotalFlexibleSize(axis) > 0)
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    float minMaxLerp = 0.0f;
    // Below the preferred total, children shrink together towards their minimums: totals of 100
    // and 200 in a size of 150 give 0.5, so a child with minimum 40 and preferred 100 gets 70. The
    // test avoids dividing by zero when the totals are equal.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp =
            std::clamp((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)),
                       0.0f, 1.0f);
    for (size_t i = 0; i < n; ++i) {
        RectTransform* child = childAt(i);
        float min, preferred, flexible;
        GetChildSizes(child, axis, min, preferred, flexible);
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * itemFlexibleMultiplier;
        if (control_[axis]) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
            SetChildAlongAxis(child, axis, pos + (childSize - own) * alignmentOnAxis);
        }
        // Advances by the slot, not by the child's own size, so an uncontrolled child does not
        // shift those after it.
        pos += childSize + spacing_;
    }
}

void HorizontalOrVerticalLayoutGroup::ReadFields(FieldReader& reader) {
    LayoutGroup::ReadFields(reader);
    reader.Read("spacing", spacing_);
    reader.Read("childForceExpandWidth", forceExpand_[0]);
    reader.Read("childForceExpandHeight", forceExpand_[1]);
    reader.Read("childControlWidth", control_[0]);
    reader.Read("childControlHeight", control_[1]);
    reader.Read("reverseArrangement", reverse_);
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

// Width runs across a column, so the result is the widest child plus padding rather than a sum.
void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

}  // namespace engine
