#pragma once
// What the UI event system tells a handler: the raycast hit, and for pointer events where the
// pointer is, where it was pressed and which objects it pressed, entered and drags.
// Positions are screen pixels, origin bottom-left (see engine/input/Input.h).

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/util/MathTypes.h"

namespace engine {

class Graphic;
class GraphicRaycaster;

struct RaycastResult {
    Handle<GameObject> gameObject;
    Handle<Graphic> graphic;
    GraphicRaycaster* module = nullptr;  // valid during the event only
    float distance = 0.0f;
    /// Position in the list of one raycast, front first.
    int index = 0;
    /// Draw order of the graphic in its canvas (higher is in front).
    int depth = 0;
    int sortingOrder = 0;
    Vector2 screenPosition;
    Vector3 worldPosition;

    [[nodiscard]] bool isValid() const { return static_cast<bool>(gameObject); }
    void Clear() { *this = RaycastResult{}; }
};

class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    /// A handler that used the event stops nothing by itself; callers may check it.
    void Use() { used_ = true; }
    void Reset() { used_ = false; }
    [[nodiscard]] bool used() const { return used_; }
    /// The selected object of the event system at the time of the event.
    Handle<GameObject> selectedObject;

private:
    bool used_ = false;
};

class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    /// -1 for the mouse, the fingerId for touches.
    int pointerId = -1;
    InputButton button = InputButton::Left;
    Vector2 position;
    /// Movement since the last frame.
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    float clickTime = 0.0f;
    int clickCount = 0;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    bool dragging = false;

    /// The object under the pointer (entered), the one that took the press (its down or click
    /// handler), the one actually hit at the press, and the one receiving drag events.
    Handle<GameObject> pointerEnter;
    Handle<GameObject> pointerPress;
    Handle<GameObject> lastPress;
    Handle<GameObject> rawPointerPress;
    Handle<GameObject> pointerDrag;
    std::vector<Handle<GameObject>> hovered;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    [[nodiscard]] bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
    [[nodiscard]] bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.0f; }
};

}  // namespace engine
