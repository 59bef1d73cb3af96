#pragma once
// The UI event system: one per scene (a kept one serves every scene; the first enabled one is
// current). Every frame, after the input system, it reads the touches (or, with no touch, the
// mouse) from engine/input, raycasts the canvases top-most first, and sends to the first object
// (or parent) that handles them:
//   press:   pointer down (or, when nothing handles down, the press goes to the click handler),
//            initialize-potential-drag to the drag handler;
//   move:    pointer enter / exit; begin-drag once the pointer moved pixelDragThreshold pixels
//            from the press, then drag; a drag that starts cancels the click (a pressed object
//            other than the dragged one gets its pointer up at once) — so a drag over a button
//            inside a scroll view drags the scroll view;
//   release: pointer up; click when it is released over the object that took the press and no
//            drag started; drop and end-drag when dragging;
//   wheel:   scroll to the handler under the mouse.
// Then the selected object gets its update-selected event (input fields read keys there).
//
// With no EventSystem in the loaded scenes the UI receives no pointer events.

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventData.h"

namespace engine {

class EventSystem : public ComponentT<EventSystem> {
public:
    static constexpr std::string_view kTypeName = "EventSystem";

    /// The event system in use (the first enabled one); nullptr when none.
    [[nodiscard]] static EventSystem* current();

    [[nodiscard]] GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    /// Sends deselect to the old selection and select to the new one (nullptr clears).
    void SetSelectedGameObject(GameObject* go);
    void SetSelectedGameObject(GameObject* go, BaseEventData& data);
    [[nodiscard]] bool alreadySelecting() const { return selecting_; }
    GameObject* firstSelectedGameObject() const { return firstSelected_.Get(); }

    /// Pixels a pointer must move from its press before a drag begins.
    int pixelDragThreshold = 10;
    /// Two presses on one object within this many seconds count as a double click.
    float doubleClickTime = 0.3f;

    /// Every UI hit at the screen point (pixels, origin bottom-left), front first.
    [[nodiscard]] std::vector<RaycastResult> RaycastAll(Vector2 screenPosition) const;
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;
    /// For the mouse (-1): whether the UI is under the mouse now; for a touch's fingerId: whether
    /// that touch was over the UI at its last event.
    [[nodiscard]] bool IsPointerOverGameObject(int pointerId = -1) const;

    /// One frame of event processing; the UI's frame-loop system calls it on current().
    void Process();

    void OnEnable() override;
    void OnDisable() override;
    void ReadFields(FieldReader& reader) override;
    void RemapReferences(const Remap& map) override;

private:
    PointerEventData& GetPointerData(int id, bool& created);
    void Raycast(PointerEventData& data);
    bool ProcessTouches();
    void ProcessMouse();
    void ProcessScroll();
    void ProcessPress(PointerEventData& data, bool pressed, bool released, bool isTouch);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget);
    void DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& data);
    void SendUpdateToSelected();
    static void SetPointerPress(PointerEventData& data, GameObject* go);

    Handle<GameObject> selected_;
    Handle<GameObject> firstSelected_;
    bool selecting_ = false;
    std::map<int, PointerEventData> pointers_;
};

/// Accepted in scene files for the original layout (an event system with an input module); the
/// event system does the module's work itself.
class StandaloneInputModule : public ComponentT<StandaloneInputModule> {
public:
    static constexpr std::string_view kTypeName = "StandaloneInputModule";
    void ReadFields(FieldReader& reader) override;
};

}  // namespace engine
