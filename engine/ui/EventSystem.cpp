/*
 * Turns each frame's touches, mouse buttons and wheel into UI events for the objects under the
 * pointers. Process first updates the selected object, then runs touches or, with none, the mouse,
 * and then the wheel. Each pointer keeps a PointerEventData in a map between frames; the front
 * raycast hit is stored in it, and the press, move and drag steps work from that stored state in
 * this order. Handlers run in the middle of these steps and may destroy objects or this system, so
 * objects are held as handles and looked up again after calls.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiUtil.h"

namespace engine {

namespace {

// Event systems in the order they were enabled; current() takes the first usable one, so a system
// that is disabled and enabled again goes to the back of the line.
std::vector<Handle<EventSystem>>& Systems() {
    static std::vector<Handle<EventSystem>> systems;
    return systems;
}

// Pointer ids of the mouse buttons. They are negative to share one map with the touches, which are
// keyed by fingerId.
constexpr int kMouseLeft = -1;
constexpr int kMouseRight = -2;
constexpr int kMouseMiddle = -3;

// Nearest object that is an ancestor of both, counting the objects themselves: for a button and
// its own label this is the button. Null when either is null or they share no root.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (GameObject* x = a; x; x = x->parent())
        for (GameObject* y = b; y; y = y->parent())
            if (x == y) return x;
    return nullptr;
}

}  // namespace

EventSystem* EventSystem::current() {
    auto& list = Systems();
    for (auto& h : list)
        if (EventSystem* es = h.Get(); es && !es->IsDestroying() && es->isActiveAndEnabled()) return es;
    return nullptr;
}

void EventSystem::OnEnable() {
    UiSystem::EnsureRegistered();
    auto& list = Systems();
    for (auto& h : list)
        if (h.Get() == this) return;
    list.emplace_back(this);
}

void EventSystem::OnDisable() {
    auto& list = Systems();
    // Drops handles whose system is already gone along with this one.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const Handle<EventSystem>& h) { return !h || h.Get() == this; }),
               list.end());
    // Pointers pressed on this system's objects end with it.
    pointers_.clear();
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    BaseEventData data;
    SetSelectedGameObject(go, data);
}

// Deselect goes out while selected_ still holds the old object, select once it holds the new one.
// Selecting the current object again sends nothing.
void EventSystem::SetSelectedGameObject(GameObject* go, BaseEventData& data) {
    // A handler of either event that selects something else is refused here, since it would change
    // selected_ halfway through the switch.
    if (selecting_) {
        Log::Error("EventSystem: SetSelectedGameObject called while already selecting");
        return;
    }
    if (selected_.Get() == go) return;
    selecting_ = true;
    Handle<EventSystem> self(this);
    data.selectedObject = selected_;
    ExecuteEvents::Execute(selected_.Get(), data, &IDeselectHandler::OnDeselect);
    // The deselect handler may have destroyed this event system; its members must not be touched
    // then.
    if (!self) return;
    selected_ = go;
    data.selectedObject = selected_;
    ExecuteEvents::Execute(go, data, &ISelectHandler::OnSelect);
    if (self) selecting_ = false;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) const {
    return GraphicRaycaster::RaycastAll(screenPosition);
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
    auto hits = GraphicRaycaster::RaycastAll(data.position);
    results.insert(results.end(), hits.begin(), hits.end());
}

// The mouse is cast afresh at its present position. Other ids are answered from the stored
// pointer, so a finger that was lifted gives false, its entry being erased on release.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    if (pointerId == kMouseLeft) {
        Vector3 m = Input::mousePosition();
        return !GraphicRaycaster::RaycastAll({m.x, m.y}).empty();
    }
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && static_cast<bool>(it->second.pointerEnter);
}

// Finds or makes the stored state of a pointer. The reference stays valid while other pointers are
// added, because std::map doesn't move its elements; it ends when the entry is erased.
PointerEventData& EventSystem::GetPointerData(int id, bool& created) {
    auto it = pointers_.find(id);
    created = it == pointers_.end();
    if (created) {
        it = pointers_.emplace(id, PointerEventData{}).first;
        it->second.pointerId = id;
    }
    return it->second;
}

void EventSystem::Raycast(PointerEventData& data) {
    // Every pointer casts every frame: the hit list keeps its storage.
    thread_local std::vector<RaycastResult> hits;
    GraphicRaycaster::RaycastAll(data.position, hits);
    // With no hit the old result is reset, so the pointer counts as being over nothing.
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    hits.clear();  // let go of the handles
}

// Keeps the previous press in lastPress, which the click count compares with at the next press.
void EventSystem::SetPointerPress(PointerEventData& data, GameObject* go) {
    if (data.pointerPress.Get() == go) return;
    data.lastPress = data.pointerPress;
    data.pointerPress = go;
}

// Only clears the selection, when the press lands outside the selected object's handler. It runs
// before pointer down is sent, so a selection made by a down handler isn't undone by it.
void EventSystem::DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& data) {
    GameObject* handler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    if (handler != selected_.Get()) SetSelectedGameObject(nullptr, data);
}

void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
    // A pointer crossing from one graphic to the next walks the objects it leaves and enters in
    // storage kept between frames (a handler that moves the pointer again gets its own).
    static int depth = 0;
    thread_local std::vector<Handle<GameObject>> kept;
    std::vector<Handle<GameObject>> own;
    struct Depth {
        int& d;
        explicit Depth(int& v) : d(v) { ++d; }
        ~Depth() { --d; }
    } guard(depth);
    std::vector<Handle<GameObject>>& chain = depth == 1 ? kept : own;
    struct Release {
        std::vector<Handle<GameObject>>& c;
        ~Release() { c.clear(); }
    } release{chain};

    // Either the pointer leaves the UI or the entered object is gone, leaving no path to walk up
    // from. Everything still listed in hovered gets its exit instead; the handlers are called from
    // a copy, as they may change hovered.
    if (!newEnter || !data.pointerEnter) {
        chain.assign(data.hovered.begin(), data.hovered.end());
        for (auto& h : chain) ExecuteEvents::Execute(h.Get(), data, &IPointerExitHandler::OnPointerExit);
        data.hovered.clear();
        if (!newEnter) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter.Get() == newEnter) return;
    // Objects at or above the common root stay hovered and get no event. Moving from one button to
    // its sibling exits the first and enters the second, while their shared panel hears nothing.
    GameObject* common = FindCommonRoot(data.pointerEnter.Get(), newEnter);
    if (GameObject* old = data.pointerEnter.Get()) {
        chain.clear();
        for (GameObject* t = old; t && t != common; t = t->parent()) chain.emplace_back(t);
        for (auto& h : chain) {
            ExecuteEvents::Execute(h.Get(), data, &IPointerExitHandler::OnPointerExit);
            auto& hv = data.hovered;
            hv.erase(std::remove(hv.begin(), hv.end(), h), hv.end());
        }
    }
    data.pointerEnter = newEnter;
    chain.clear();
    for (GameObject* t = newEnter; t && t != common; t = t->parent()) chain.emplace_back(t);
    for (auto& h : chain) {
        if (!h) continue;
        ExecuteEvents::Execute(h.Get(), data, &IPointerEnterHandler::OnPointerEnter);
        data.hovered.push_back(h);
    }
}

void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released, bool isTouch) {
    Handle<GameObject> over = data.pointerCurrentRaycast.gameObject;
    if (pressed) {
        data.eligibleForClick = true;
        data.delta = {};
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        DeselectIfSelectionChanged(over.Get(), data);
        // A touch enters its object before pointer down is sent. For the mouse, entering is left
        // to ProcessMove, which runs after the press.
        if (isTouch && data.pointerEnter.Get() != over.Get()) HandlePointerExitAndEnter(data, over.Get());
        GameObject* newPressed =
            ExecuteEvents::ExecuteHierarchy(over.Get(), data, &IPointerDownHandler::OnPointerDown);
        if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.Get());
        float now = Time::unscaledTime;
        // Must come before SetPointerPress, which overwrites lastPress. Time is measured from
        // press to press: with doubleClickTime 0.3, presses on one object at 1.0, 1.2 and 1.4
        // seconds count 1, 2 and 3.
        if (newPressed && newPressed == data.lastPress.Get() && now - data.clickTime < doubleClickTime)
            ++data.clickCount;
        else
            data.clickCount = 1;
        SetPointerPress(data, newPressed);
        data.rawPointerPress = over;
        data.clickTime = now;
        data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over.Get());
        if (GameObject* drag = data.pointerDrag.Get())
            ExecuteEvents::Execute(drag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
    // Not an else: a pointer pressed and released within one frame goes through both blocks and
    // can still click.
    if (released) {
        ExecuteEvents::Execute(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
        GameObject* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.Get());
        GameObject* press = data.pointerPress.Get();
        // Click and drop exclude each other, and both come after pointer up. End-drag follows the
        // drop, so pointerDrag is still set while the drop handler runs.
        if (press && press == upHandler && data.eligibleForClick)
            ExecuteEvents::Execute(press, data, &IPointerClickHandler::OnPointerClick);
        else if (data.pointerDrag && data.dragging)
            ExecuteEvents::ExecuteHierarchy(over.Get(), data, &IDropHandler::OnDrop);
        data.eligibleForClick = false;
        SetPointerPress(data, nullptr);
        data.rawPointerPress = nullptr;
        if (data.pointerDrag && data.dragging)
            ExecuteEvents::Execute(data.pointerDrag.Get(), data, &IEndDragHandler::OnEndDrag);
        data.dragging = false;
        data.pointerDrag = nullptr;
        if (isTouch) {
            // A finger leaving the screen leaves what it was over.
            HandlePointerExitAndEnter(data, nullptr);
        } else if (over.Get() != data.pointerEnter.Get()) {
            HandlePointerExitAndEnter(data, nullptr);
            HandlePointerExitAndEnter(data, over.Get());
        }
    }
}

void EventSystem::ProcessMove(PointerEventData& data) {
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.Get());
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    if (!data.IsPointerMoving() || !data.pointerDrag) return;
    if (!data.dragging) {
        float t = static_cast<float>(pixelDragThreshold);
        // Compares squared lengths to avoid a root: with a threshold of 10, a move of (6, 8) gives
        // 36 + 64 = 100 and starts the drag.
        bool start = !data.useDragThreshold || (data.pressPosition - data.position).sqrMagnitude() >= t * t;
        if (start) {
            ExecuteEvents::Execute(data.pointerDrag.Get(), data, &IBeginDragHandler::OnBeginDrag);
            data.dragging = true;
            // A drag is no click, also for an object that handles both.
            data.eligibleForClick = false;
        }
    }
    if (data.dragging) {
        // The pressed object loses its press once another object is dragged. Its pointer up is
        // sent now, and clearing pointerPress keeps the release from sending a second one.
        if (data.pointerPress.Get() != data.pointerDrag.Get()) {
            ExecuteEvents::Execute(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
            data.eligibleForClick = false;
            SetPointerPress(data, nullptr);
            data.rawPointerPress = nullptr;
        }
        ExecuteEvents::Execute(data.pointerDrag.Get(), data, &IDragHandler::OnDrag);
    }
}

bool EventSystem::ProcessTouches() {
    int count = Input::touchCount();
    for (int i = 0; i < count; ++i) {
        Touch touch = Input::GetTouch(i);
        bool created = false;
        PointerEventData& data = GetPointerData(touch.fingerId, created);
        data.Reset();
        // A finger seen for the first time counts as pressed whatever its phase, so a touch first
        // reported as Ended still gets its press before its release.
        bool pressed = created || touch.phase == TouchPhase::Began;
        bool released = touch.phase == TouchPhase::Canceled || touch.phase == TouchPhase::Ended;
        if (created) data.position = touch.position;
        data.delta = pressed ? Vector2{} : touch.position - data.position;
        data.position = touch.position;
        data.button = PointerEventData::InputButton::Left;
        data.scrollDelta = {};
        if (touch.phase == TouchPhase::Canceled)
            data.pointerCurrentRaycast.Clear();
        else
            Raycast(data);
        ProcessPress(data, pressed, released, true);
        if (!released) {
            ProcessMove(data);
            ProcessDrag(data);
        } else {
            // The next touch with this fingerId starts from fresh state.
            pointers_.erase(touch.fingerId);
        }
    }
    return count > 0;
}

void EventSystem::ProcessMouse() {
    Vector3 m = Input::mousePosition();
    Vector2 pos{m.x, m.y};
    bool created = false;
    PointerEventData& left = GetPointerData(kMouseLeft, created);
    left.Reset();
    if (created) left.position = pos;
    left.delta = pos - left.position;
    left.position = pos;
    left.scrollDelta = Input::mouseScrollDelta();
    left.button = PointerEventData::InputButton::Left;
    Raycast(left);
    ProcessPress(left, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), false);
    ProcessMove(left);
    ProcessDrag(left);

    const int ids[2] = {kMouseRight, kMouseMiddle};
    for (int b = 1; b <= 2; ++b) {
        PointerEventData& d = GetPointerData(ids[b - 1], created);
        d.Reset();
        d.position = pos;
        d.delta = left.delta;
        d.button = static_cast<PointerEventData::InputButton>(b);
        // The three buttons share one position, so the left button's raycast is reused.
        d.pointerCurrentRaycast = left.pointerCurrentRaycast;
        ProcessPress(d, Input::GetMouseButtonDown(b), Input::GetMouseButtonUp(b), false);
        ProcessDrag(d);
    }
}

void EventSystem::ProcessScroll() {
    Vector2 delta = Input::mouseScrollDelta();
    if (delta.sqrMagnitude() <= 0.0f) return;
    Vector3 m = Input::mousePosition();
    // The wheel has no state to keep between frames, so it uses a temporary event with its own
    // raycast.
    PointerEventData data;
    data.pointerId = kMouseLeft;
    data.position = {m.x, m.y};
    data.scrollDelta = delta;
    Raycast(data);
    GameObject* handler =
        ExecuteEvents::GetEventHandler<IScrollHandler>(data.pointerCurrentRaycast.gameObject.Get());
    ExecuteEvents::ExecuteHierarchy(handler, data, &IScrollHandler::OnScroll);
}

void EventSystem::SendUpdateToSelected() {
    GameObject* go = selected_.Get();
    if (!go) return;
    BaseEventData data;
    data.selectedObject = selected_;
    ExecuteEvents::Execute(go, data, &IUpdateSelectedHandler::OnUpdateSelected);
}

void EventSystem::Process() {
    Handle<EventSystem> self(this);
    SendUpdateToSelected();
    // The handle is tested first, as isActiveAndEnabled() may not be called on a destroyed system.
    // Any handler run so far may have destroyed or disabled this one, hence the same test after
    // each stage.
    if (!self || !isActiveAndEnabled()) return;
    if (!ProcessTouches()) {
        if (!self || !isActiveAndEnabled()) return;
        ProcessMouse();
    }
    if (!self || !isActiveAndEnabled()) return;
    ProcessScroll();
}

// doubleClickTime isn't read here; it keeps its default unless code sets it.
void EventSystem::ReadFields(FieldReader& reader) {
    reader.ReadObject("firstSelectedGameObject", firstSelected_);
    reader.Read("pixelDragThreshold", pixelDragThreshold);
}

void EventSystem::RemapReferences(const Remap& map) {
    RemapHandle(firstSelected_, map);
}

void StandaloneInputModule::ReadFields(FieldReader& reader) {
    // The module's axes and repeat settings have no meaning here; accept them quietly.
    for (const char* name : {"horizontalAxis", "verticalAxis", "submitButton", "cancelButton",
                             "inputActionsPerSecond", "repeatDelay", "forceModuleActive"})
        (void)reader.Raw(name);
}

}  // namespace engine
