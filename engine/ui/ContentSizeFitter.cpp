/*
 * Fits a rect to its own measured layout size, per axis, in two stages. Changing a fit mode,
 * enabling the component or a change of the rect's dimensions marks the rect for rebuild through
 * LayoutRebuilder; the resize itself happens when the layout pass calls SetLayoutHorizontal and
 * SetLayoutVertical.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

// Setting the mode it already has returns early, so no rebuild is requested for nothing.
void ContentSizeFitter::SetHorizontalFit(FitMode m) {
    if (fit_[0] == m) return;
    fit_[0] = m;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode m) {
    if (fit_[1] == m) return;
    fit_[1] = m;
    SetDirty();
}

void ContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
    RectTransform* rt = gameObject()->rectTransform();
    // An unconstrained axis keeps the size it has, so one axis can be fitted while the other is
    // left alone.
    if (!rt || fit_[axis] == FitMode::Unconstrained) return;
    float size = fit_[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                  size);
}

void ContentSizeFitter::SetDirty() {
    if (GameObject* go = gameObject())
        if (RectTransform* rt = go->rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void ContentSizeFitter::OnEnable() {
    LayoutRebuilder::Watch(this);
    SetDirty();
}

void ContentSizeFitter::OnDisable() {
    LayoutRebuilder::Unwatch(this);
}
void ContentSizeFitter::OnRectTransformDimensionsChange() {
    SetDirty();
}

void ContentSizeFitter::ReadFields(FieldReader& reader) {
    reader.ReadEnum("horizontalFit", fit_[0], {"Unconstrained", "MinSize", "PreferredSize"});
    reader.ReadEnum("verticalFit", fit_[1], {"Unconstrained", "MinSize", "PreferredSize"});
}

}  // namespace engine
