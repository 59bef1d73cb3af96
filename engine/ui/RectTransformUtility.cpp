/*
 * Places a rect against one edge of its parent and turns screen points into world or local points
 * of a rect. The three point queries build on each other: the containment test asks for the local
 * point, which asks for the world point on the rect's plane. A null or edge-on rect fails in that
 * innermost step, and the false is passed up.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace engine::RectTransformUtility {

void SetInsetAndSizeFromParentEdge(RectTransform* rect, RectTransform::Edge edge, float inset, float size) {
    if (!rect) return;
    int axis = (edge == RectTransform::Edge::Top || edge == RectTransform::Edge::Bottom) ? 1 : 0;
    bool end = edge == RectTransform::Edge::Top || edge == RectTransform::Edge::Right;
    float anchor = end ? 1.0f : 0.0f;
    Vector2 amin = rect->anchorMin(), amax = rect->anchorMax();
    if (axis == 0) {
        amin.x = amax.x = anchor;
    } else {
        amin.y = amax.y = anchor;
    }
    rect->SetAnchors(amin, amax);
    // With both anchors of this axis at one spot the parent's size no longer counts, so the size
    // delta is the size itself. That is why the anchors are set first.
    Vector2 sd = rect->sizeDelta();
    if (axis == 0)
        sd.x = size;
    else
        sd.y = size;
    rect->SetSizeDelta(sd);
    Vector2 pos = rect->anchoredPosition();
    float pivot = axis == 0 ? rect->pivot().x : rect->pivot().y;
    // The pivot's position relative to the anchored edge. With inset 10, size 100 and pivot 0.5,
    // the left edge gives 60 and the right edge -60.
    float v = end ? -inset - size * (1.0f - pivot) : inset + size * pivot;
    if (axis == 0)
        pos.x = v;
    else
        pos.y = v;
    rect->SetAnchoredPosition(pos);
}

bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Component*,
                                        Vector3& worldPoint) {
    if (!rect) return false;
    // The ray along z through the screen point meets the rect's plane.
    const Matrix4x4& m = rect->localToWorldMatrix();
    Vector3 origin = m.GetPosition();
    Vector3 normal = Vector3::Cross(m.MultiplyVector(Vector3::right()), m.MultiplyVector(Vector3::up()));
    if (std::fabs(normal.z) < 1e-9f) return false;
    Vector3 p{screenPoint.x, screenPoint.y, 0.0f};
    // The normal is not of unit length, but its length cancels in this division. A rect lying flat
    // at z = 5 gives t = 5.
    float t = Vector3::Dot(origin - p, normal) / normal.z;
    worldPoint = {p.x, p.y, t};
    return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                        const Component* camera, Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    Vector3 local = rect->InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Component* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    Rect r = rect->rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 WorldToScreenPoint(const Component*, Vector3 worldPoint) {
    return {worldPoint.x, worldPoint.y};
}

}  // namespace engine::RectTransformUtility
