/*
 * Collects the children a layout group arranges, and turns padding and alignment into offsets for
 * placing them. In a rebuild the horizontal input pass has to run first, because it refills the
 * child list that later steps rely on. SetLayoutInputForAxis stores the totals that the size
 * getters report. Setting changes and hierarchy callbacks end in a mark for the rebuilder, and an
 * enabled group is also on its watch list.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiCast.h"

namespace engine {

RectTransform* LayoutGroup::rectTransform() const {
    return ui_detail::RectOf(gameObject());
}

void LayoutGroup::SetPadding(RectOffset p) {
    if (padding_ == p) return;
    padding_ = p;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor a) {
    if (childAlignment_ == a) return;
    childAlignment_ = a;
    SetDirty();
}

// The list holds raw pointers and is refilled only here, so after a child is destroyed or moved
// away it stays stale until the next horizontal pass.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    for (const auto& child : gameObject()->children()) {
        RectTransform* rt = ui_detail::RectOf(child.get());
        if (!rt || !child->activeInHierarchy() || LayoutUtility::IgnoresLayout(rt)) continue;
        rectChildren_.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? AnchorColumn(childAlignment_) : AnchorRowFromTop(childAlignment_);
}

// With a width of 200, padding of 10 on both sides, content of 100 and an alignment of 0.5,
// required is 120, surplus is 80 and the start is 10 + 40 = 50. Content of 220 gives a surplus of
// -40 and a start of -10, so it overflows on both sides.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding +
                     static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    float available = rectTransform()->rect().size().x;
    if (axis == 1) available = rectTransform()->rect().size().y;
    float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

// Passes the child's sizeDelta back as its size, which matches the real size only while the
// child's anchors coincide on this axis.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    if (!child) return;
    float size = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
    RectTransformUtility::SetInsetAndSizeFromParentEdge(
        child, axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    if (!child) return;
    RectTransformUtility::SetInsetAndSizeFromParentEdge(
        child, axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

void LayoutGroup::SetDirty() {
    if (GameObject* go = gameObject())
        if (RectTransform* rt = go->rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void LayoutGroup::OnEnable() {
    LayoutRebuilder::Watch(this);
    SetDirty();
}

void LayoutGroup::OnDisable() {
    LayoutRebuilder::Unwatch(this);
    // The parent may lay this object out differently now.
    if (auto* parent = dynamic_cast<RectTransform*>(transform()->parent()))
        LayoutRebuilder::MarkLayoutForRebuild(parent);
}

// If a rebuild's own resizing raises this callback, the mark is dropped because the rebuilder
// ignores marks while it works, so a group can't keep re-queuing itself.
void LayoutGroup::OnRectTransformDimensionsChange() {
    SetDirty();
}
void LayoutGroup::OnTransformChildrenChanged() {
    SetDirty();
}
void LayoutGroup::OnTransformParentChanged() {
    SetDirty();
}

void LayoutGroup::ReadFields(FieldReader& reader) {
    ReadRectOffset(reader, "padding", padding_);
    reader.ReadEnum("childAlignment", childAlignment_, TextAnchorNames());
}

}  // namespace engine
