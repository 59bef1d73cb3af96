#pragma once
// A scroll view: dragging (a drag that starts on any child bubbles up here) moves `content`
// inside `viewport` (its own rect when none), the wheel scrolls it, and after a release it glides
// on (inertia: the velocity decays by decelerationRate per second) and, with Elastic movement,
// springs back inside the bounds (elasticity is the spring's time in seconds); Clamped never
// leaves the bounds, Unrestricted has none. normalizedPosition is (0, 0) at the bottom-left of
// the content and (1, 1) at the top-right. Disabling the component stops scrolling.
// Runs in LateUpdate on unscaled time.
//
// Serialized fields: "content", "viewport" (object paths), "horizontal", "vertical",
// "movementType" ("Unrestricted" | "Elastic" | "Clamped"), "elasticity", "inertia",
// "decelerationRate", "scrollSensitivity".

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ScrollRect : public ComponentT<ScrollRect>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    static constexpr std::string_view kTypeName = "ScrollRect";
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
    using ScrollRectEvent = UiEvent<Vector2>;

    ScrollRect() = default;
    /// A copy takes the settings and references, not a drag or glide in progress.
    ScrollRect(const ScrollRect& other)
        : ComponentT<ScrollRect>(other),
          horizontal(other.horizontal),
          vertical(other.vertical),
          movementType(other.movementType),
          elasticity(other.elasticity),
          inertia(other.inertia),
          decelerationRate(other.decelerationRate),
          scrollSensitivity(other.scrollSensitivity),
          content_(other.content_),
          viewport_(other.viewport_) {}

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;
    /// normalizedPosition after every change of position or bounds.
    ScrollRectEvent onValueChanged;

    [[nodiscard]] RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* rt) { content_ = rt; }
    [[nodiscard]] RectTransform* viewport() const { return viewport_.Get(); }
    void SetViewport(RectTransform* rt) { viewport_ = rt; }
    [[nodiscard]] RectTransform* viewRect() const;

    [[nodiscard]] Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    [[nodiscard]] bool dragging() const { return dragging_; }

    [[nodiscard]] Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    [[nodiscard]] float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    [[nodiscard]] float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void ReadFields(FieldReader& reader) override;
    void RemapReferences(const Remap& map) override;

private:
    void SetNormalizedPosition(float value, int axis);
    void UpdateBounds();
    [[nodiscard]] Rect ContentBoundsInView() const;
    [[nodiscard]] Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void UpdatePrevData();
    static float RubberDelta(float overStretching, float viewSize);

    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    Vector2 velocity_;
    bool dragging_ = false;
    bool scrolling_ = false;
    Vector2 pointerStartLocalCursor_;
    Vector2 contentStartPosition_;
    Rect viewBounds_;
    Rect contentBounds_;
    Rect prevViewBounds_;
    Rect prevContentBounds_;
    Vector2 prevPosition_;
    bool hasPrev_ = false;
};

}  // namespace engine
