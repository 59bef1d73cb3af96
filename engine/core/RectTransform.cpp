/*
 * Works out a UI rectangle from its parent's rectangle, its anchors, pivot, anchored position and
 * size delta. Size and position are derived on demand, so asking for either walks up through the
 * RectTransform parents. Setters that can alter the size go through DimensionsChanged, which
 * dirties the cached matrices and then tells the components below, while a pure move only dirties
 * the matrices.
 */
#include "engine/core/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine {

Rect RectTransform::ParentRect() const {
    if (auto* p = dynamic_cast<RectTransform*>(parent())) return p->rect();
    return {};
}

Rect RectTransform::rect() const {
    Rect pr = ParentRect();
    // Anchors 0 to 1 on a parent 200 wide span 200, so a sizeDelta of -20 gives width 180, and
    // pivot 0.5 puts the left edge at -90.
    Vector2 size = Vector2::Scale(anchorMax_ - anchorMin_, pr.size()) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// Only z comes from the stored localPosition_; x and y follow from the anchors, so they shift when
// the parent's rectangle does.
Vector3 RectTransform::localPosition() const {
    Rect pr = ParentRect();
    Vector2 amin = pr.min() + Vector2::Scale(anchorMin_, pr.size());
    Vector2 amax = pr.min() + Vector2::Scale(anchorMax_, pr.size());
    Vector2 p = amin + Vector2::Scale(amax - amin, pivot_) + anchoredPosition_;
    return {p.x, p.y, localPosition_.z};
}

void RectTransform::SetLocalPosition(Vector3 p) {
    Rect pr = ParentRect();
    Vector2 amin = pr.min() + Vector2::Scale(anchorMin_, pr.size());
    Vector2 amax = pr.min() + Vector2::Scale(anchorMax_, pr.size());
    // Inverse of localPosition(): subtracting the anchor reference point leaves the anchored
    // position that reproduces p.
    anchoredPosition_ = Vector2{p.x, p.y} - (amin + Vector2::Scale(amax - amin, pivot_));
    localPosition_.z = p.z;
    MarkDirty();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    if (anchorMin_ == v) return;
    anchorMin_ = v;
    DimensionsChanged();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    if (anchorMax_ == v) return;
    anchorMax_ = v;
    DimensionsChanged();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (anchorMin_ == min && anchorMax_ == max) return;
    anchorMin_ = min;
    anchorMax_ = max;
    DimensionsChanged();
}

void RectTransform::SetPivot(Vector2 v) {
    if (pivot_ == v) return;
    pivot_ = v;
    DimensionsChanged();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    if (anchoredPosition_ == v) return;
    anchoredPosition_ = v;
    MarkDirty();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (sizeDelta_ == v) return;
    sizeDelta_ = v;
    DimensionsChanged();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // Moves the lower-left corner and leaves the upper-right one fixed. With width 100, pivot 0.5
    // and position 0, changing x from -50 to -30 gives offset 20, width 80 and position 10, so the
    // right edge stays at 50.
    Vector2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += Vector2::Scale(offset, Vector2::one() - pivot_);
    DimensionsChanged();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += Vector2::Scale(offset, pivot_);
    DimensionsChanged();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 parentSize = ParentRect().size();
    Vector2 sd = sizeDelta_;
    if (axis == Axis::Horizontal)
        sd.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    else
        sd.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(sd);
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    Rect r = rect();
    const Matrix4x4& m = localToWorldMatrix();
    out[0] = m.MultiplyPoint({r.xMin(), r.yMin(), 0});
    out[1] = m.MultiplyPoint({r.xMin(), r.yMax(), 0});
    out[2] = m.MultiplyPoint({r.xMax(), r.yMax(), 0});
    out[3] = m.MultiplyPoint({r.xMax(), r.yMin(), 0});
}

static void NotifyDimensions(GameObject* go) {
    for (const auto& c : go->components())
        if (c->IsAwake() && !c->IsDestroying()) c->OnRectTransformDimensionsChange();
    // The walk stops at a child without a RectTransform, and nothing below that child is notified.
    for (const auto& child : go->children())
        if (child->rectTransform()) NotifyDimensions(child.get());
}

void RectTransform::DimensionsChanged() {
    // Matrices are dirtied before the callbacks run, so a callback that reads a world matrix gets
    // the new layout.
    MarkDirty();
    if (GameObject* go = gameObject()) NotifyDimensions(go);
}

}  // namespace engine
