#pragma once
// The transform of UI objects: a rectangle placed by anchors (fractions of the parent's
// rectangle), a pivot, an anchored position (pivot relative to the anchor reference point) and
// a size delta (size beyond the anchors' span).

#include "engine/core/Transform.h"

namespace engine {

class RectTransform : public ComponentT<RectTransform, Transform> {
public:
    static constexpr std::string_view kTypeName = "RectTransform";
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    [[nodiscard]] Vector2 anchorMin() const { return anchorMin_; }
    [[nodiscard]] Vector2 anchorMax() const { return anchorMax_; }
    [[nodiscard]] Vector2 pivot() const { return pivot_; }
    [[nodiscard]] Vector2 anchoredPosition() const { return anchoredPosition_; }
    [[nodiscard]] Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);

    /// Distances of the lower-left / upper-right corners from their anchors.
    [[nodiscard]] Vector2 offsetMin() const;
    [[nodiscard]] Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    /// The rectangle in local space: (-pivot * size, size).
    [[nodiscard]] Rect rect() const;
    [[nodiscard]] Vector2 size() const { return rect().size(); }
    /// Keeps the anchors and sets the size along one axis.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;

    [[nodiscard]] Vector3 localPosition() const override;
    void SetLocalPosition(Vector3 p) override;

private:
    /// The parent's rectangle in its own space, or a zero rectangle when it has none.
    [[nodiscard]] Rect ParentRect() const;
    void DimensionsChanged();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
