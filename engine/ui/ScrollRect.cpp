/*
 * Moves a content rect inside a view rect by drag, wheel, glide and spring. Both rects are
 * measured in the view's local space and cached by UpdateBounds, and the offset that would bring
 * the content back inside is worked out from those cached boxes, so they must be refreshed after
 * each move or layout change. Drag and wheel events move the content at once, while LateUpdate
 * applies glide and spring, derives the velocity during a drag and reports changes. Position
 * writes from these paths go through SetContentAnchoredPosition, which holds a locked axis still;
 * setting a normalized position writes to the rect directly.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiUtil.h"

namespace engine {

namespace {

float Get(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void Put(Vector2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

// Critically damped spring towards `target` (the original engine's SmoothDamp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps the division below finite when the elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // A cheap approximation of e to the power of -x, which stays between 0 and 1 for any x from 0
    // up, so a long frame doesn't make the spring explode.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // The step went past the target, or started on it without rising above it: land exactly there.
    // The velocity becomes 0, which needs a dt above 0; LateUpdate checks that.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = (output - target) / dt;
    }
    return output;
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return gameObject() ? gameObject()->rectTransform() : nullptr;
}

// Takes the box around all four transformed corners, so scaled or rotated content is measured by
// its extent along the view's axes. The result is an empty rect when either side is missing.
Rect ScrollRect::ContentBoundsInView() const {
    RectTransform* c = content_.Get();
    RectTransform* v = viewRect();
    if (!c || !v) return {};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Matrix4x4 toView = v->worldToLocalMatrix();
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const Vector3& w : corners) {
        Vector3 p = toView.MultiplyPoint(w);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

void ScrollRect::UpdateBounds() {
    RectTransform* v = viewRect();
    viewBounds_ = v ? v->rect() : Rect{};
    contentBounds_ = ContentBoundsInView();
    RectTransform* c = content_.Get();
    if (!c) return;
    // Content smaller than the view acts as the view's size, kept around the content's pivot.
    Vector2 size = contentBounds_.size();
    Vector2 center = contentBounds_.center();
    Vector2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = Get(viewBounds_.size(), axis) - Get(size, axis);
        if (excess > 0) {
            // With a view of 200, content of 120 and a pivot of 1, the excess is 80 and the centre
            // moves by -40. The enlarged box then keeps the content's upper edge and grows away
            // from it.
            Put(center, axis, Get(center, axis) - excess * (Get(pivot, axis) - 0.5f));
            Put(size, axis, Get(viewBounds_.size(), axis));
        }
    }
    contentBounds_ = {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
}

// Returns the correction that would bring the content back to the view's edge after moving by
// delta, or zero where no gap opens. With a view from 0 and content from -20, a delta of 50 puts
// the content's left edge at 30, so the offset is -30. It works on the cached bounds and leaves
// locked axes at zero.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 min = contentBounds_.min(), max = contentBounds_.max();
    if (horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        if (min.x > viewBounds_.xMin())
            offset.x = viewBounds_.xMin() - min.x;
        else if (max.x < viewBounds_.xMax())
            offset.x = viewBounds_.xMax() - max.x;
    }
    if (vertical) {
        min.y += delta.y;
        max.y += delta.y;
        if (max.y < viewBounds_.yMax())
            offset.y = viewBounds_.yMax() - max.y;
        else if (min.y > viewBounds_.yMin())
            offset.y = viewBounds_.yMin() - min.y;
    }
    return offset;
}

// Resistance for pulling past an edge: it starts at about half the pull and approaches the view's
// size without reaching it. A pull of 100 in a view of 200 gives (1 - 1 / 1.275) * 200, about 43.
float ScrollRect::RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0.0f;
    float sign = over < 0 ? -1.0f : 1.0f;
    return (1.0f - 1.0f / ((std::fabs(over) * 0.55f / viewSize) + 1.0f)) * viewSize * sign;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content_.Get();
    if (!c) return;
    Vector2 now = c->anchoredPosition();
    // A locked axis keeps its present position whatever the caller worked out for it.
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (!(position == now)) {
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::UpdatePrevData() {
    RectTransform* c = content_.Get();
    prevPosition_ = c ? c->anchoredPosition() : Vector2{};
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrev_ = true;
}

// Refreshes the cached bounds even though it is const, so the answer reflects the current layout.
// When nothing is hidden there is no range to divide by, and the result is just 0 or 1.
float ScrollRect::horizontalNormalizedPosition() const {
    const_cast<ScrollRect*>(this)->UpdateBounds();
    float hidden = contentBounds_.width - viewBounds_.width;
    if (hidden <= 0.0f || contentBounds_.width <= viewBounds_.width)
        return viewBounds_.xMin() > contentBounds_.xMin() ? 1.0f : 0.0f;
    return (viewBounds_.xMin() - contentBounds_.xMin()) / hidden;
}

float ScrollRect::verticalNormalizedPosition() const {
    const_cast<ScrollRect*>(this)->UpdateBounds();
    float hidden = contentBounds_.height - viewBounds_.height;
    if (hidden <= 0.0f || contentBounds_.height <= viewBounds_.height)
        return viewBounds_.yMin() > contentBounds_.yMin() ? 1.0f : 0.0f;
    return (viewBounds_.yMin() - contentBounds_.yMin()) / hidden;
}

Vector2 ScrollRect::normalizedPosition() const {
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedPosition(p.x, 0);
    SetNormalizedPosition(p.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content_.Get();
    if (!c || std::isnan(value)) return;
    // Pending layout is settled first, since otherwise the hidden length would be taken from an
    // outdated content size.
    LayoutRebuilder::RebuildDirty();
    UpdateBounds();
    float hidden = Get(contentBounds_.size(), axis) - Get(viewBounds_.size(), axis);
    // With a view from 0 to 200 and content 500 long, 300 is hidden. A value of 1 puts the
    // content's lower end at -300, so its upper end meets the view's at 200.
    float contentMin = Get(viewBounds_.min(), axis) - value * hidden;
    float delta = contentMin - Get(contentBounds_.min(), axis);
    if (std::fabs(delta) > 0.01f) {
        Vector2 pos = c->anchoredPosition();
        Put(pos, axis, Get(pos, axis) + delta);
        c->SetAnchoredPosition(pos);
        // A glide still running on this axis would carry the content away from the position just
        // set.
        Put(velocity_, axis, 0.0f);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // Pressing on the view stops a glide, even if no drag follows.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content_) return;
    UpdateBounds();
    // Stays at zero if the conversion below fails.
    pointerStartLocalCursor_ = {};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, nullptr,
                                                             pointerStartLocalCursor_);
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content_)
        return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, nullptr, local))
        return;
    UpdateBounds();
    // Measured from the start of the drag, not from the last event, so the resistance added below
    // doesn't pile up from one event to the next.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocalCursor_);
    Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    // This puts the content exactly on the edge; the elastic case then lets it out again by the
    // damped distance. The offset points inward, hence the subtraction.
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content_) return;
    LayoutRebuilder::RebuildDirty();
    UpdateBounds();
    Vector2 delta = e.scrollDelta;
    // The wheel turned up shows what is above: content moves down.
    delta.y *= -1;
    if (vertical && !horizontal) {
        // A view that scrolls along one axis takes the stronger of the two wheel directions, so a
        // sideways wheel also moves a vertical list.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    if (e.IsScrolling()) scrolling_ = true;
    Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity;
    // Only Clamped stops at the edge here. Elastic content may overshoot, and LateUpdate pulls it
    // back.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - content_->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

// The order matters: layout and bounds first, then movement, then the velocity of a drag, and last
// the comparison with the previous snapshot, which the velocity still needs.
void ScrollRect::LateUpdate() {
    RectTransform* c = content_.Get();
    if (!c) return;
    LayoutRebuilder::RebuildDirty();
    UpdateBounds();
    float dt = Time::unscaledDeltaTime;
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && (!(offset == Vector2{}) || !(velocity_ == Vector2{})) && dt > 0.0f) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float off = Get(offset, axis);
            if (movementType == MovementType::Elastic && off != 0.0f) {
                float speed = Get(velocity_, axis);
                // Wheel input in this frame makes the spring three times slower, so it doesn't
                // fight the wheel.
                float smooth = scrolling_ ? elasticity * 3.0f : elasticity;
                Put(position, axis,
                    SmoothDamp(Get(position, axis), Get(position, axis) + off, speed, smooth, dt));
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                Put(velocity_, axis, speed);
            } else if (inertia) {
                // Raising the rate to the power of dt makes the decay independent of the frame
                // rate: at 0.135, a speed of 1000 falls to 135 after one second. Speeds below 1
                // are cut to 0 so that the glide ends.
                float v = Get(velocity_, axis) * std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
                if (std::fabs(v) < 1.0f) v = 0.0f;
                Put(velocity_, axis, v);
                Put(position, axis, Get(position, axis) + v * dt);
            } else {
                Put(velocity_, axis, 0.0f);
            }
        }
        if (movementType == MovementType::Clamped) {
            Vector2 o = CalculateOffset(position - c->anchoredPosition());
            position += o;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0.0f && hasPrev_) {
        Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
        // Blends towards the newest speed, by 20 percent at a dt of 0.02, so one jerky frame
        // before the release doesn't decide the glide.
        velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10.0f);
    }
    if (!hasPrev_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
        !(c->anchoredPosition() == prevPosition_)) {
        // The snapshot is taken before listeners run, so a listener that moves the content is
        // noticed in the next frame.
        UpdatePrevData();
        onValueChanged.Invoke(normalizedPosition());
    }
    scrolling_ = false;
}

void ScrollRect::OnEnable() {
    // Makes the next LateUpdate with content skip the drag velocity, for want of an earlier
    // position, and raise the change event once.
    hasPrev_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    scrolling_ = false;
    velocity_ = {};
}

void ScrollRect::ReadFields(FieldReader& reader) {
    reader.ReadComponentRef("content", content_);
    reader.ReadComponentRef("viewport", viewport_);
    reader.Read("horizontal", horizontal);
    reader.Read("vertical", vertical);
    // The names stand in the order of the enum's values 0, 1 and 2.
    reader.ReadEnum("movementType", movementType, {"Unrestricted", "Elastic", "Clamped"});
    reader.Read("elasticity", elasticity);
    reader.Read("inertia", inertia);
    reader.Read("decelerationRate", decelerationRate);
    reader.Read("scrollSensitivity", scrollSensitivity);
}

void ScrollRect::RemapReferences(const Remap& map) {
    RemapHandle(content_, map);
    RemapHandle(viewport_, map);
}

}  // namespace engine
