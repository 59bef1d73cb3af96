/*
 * Checks how pointer input finds its way to UI objects. The raycast tests ask the event system
 * what lies under a point and compare names from front to back. The button and recorder tests
 * inject pointer input and run frames, so that the event system turns it into presses, clicks and
 * drags for the hit object or a parent that handles them. Injected input has no effect until a
 * frame has run, which is why each step of a gesture is followed by Frames.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectMask2D.h"

using namespace engine;

namespace {

std::vector<std::string> Names(const std::vector<RaycastResult>& hits) {
    std::vector<std::string> out;
    // A hit without an object becomes "?", so it shows up as a mismatch instead of crashing the
    // test.
    for (const auto& h : hits) out.push_back(h.gameObject ? h.gameObject->name() : "?");
    return out;
}

class RaycastTest : public test::UiTest {
protected:
    Image* a = nullptr;
    Image* b = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        // A spans x from -100 to 100 and B from -50 to 150. They overlap from -50 to 100, and only
        // A is hit left of -50.
        a = MakeImage("A", nullptr, {0, 0}, {200, 200});
        b = MakeImage("B", nullptr, {50, 0}, {200, 200});
        Frames(1);
    }
    std::vector<std::string> HitsAt(Vector2 canvasPos) {
        // Brings layout and draw order up to date first, so that a change made just before the
        // call counts without running a frame.
        UiSystem::PerformUpdate();
        return Names(eventSystem->RaycastAll(ScreenOf(canvasPos)));
    }
};

TEST_F(RaycastTest, LaterSiblingsAreInFront) {
    // B was made last and is drawn last, so it is hit first. The point is on A's right edge, which
    // still counts as a hit.
    EXPECT_EQ(HitsAt({100, 0}), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(HitsAt({-90, 0}), (std::vector<std::string>{"A"}));
    EXPECT_TRUE(HitsAt({400, 400}).empty());
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(HitsAt({100, 0}), (std::vector<std::string>{"A", "B"}));
}

TEST_F(RaycastTest, WhatDoesNotBlock) {
    struct Case {
        const char* name;
        void (*change)(Image* b);
        void (*undo)(Image* b);
    };
    // Each case hides B from rays in one way and then takes that back. The check after undo
    // matters because the cases share B: a leftover change would let the next case pass for the
    // wrong reason.
    const std::vector<Case> cases = {
        {"raycastTarget off", [](Image* i) { i->SetRaycastTarget(false); },
         [](Image* i) { i->SetRaycastTarget(true); }},
        {"inactive", [](Image* i) { i->gameObject()->SetActive(false); },
         [](Image* i) { i->gameObject()->SetActive(true); }},
        {"disabled graphic", [](Image* i) { i->SetEnabled(false); }, [](Image* i) { i->SetEnabled(true); }},
        {"group lets rays through",
         [](Image* i) { i->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
         [](Image* i) { DestroyImmediate(i->GetComponent<CanvasGroup>()); }},
        {"scaled to nothing",
         [](Image* i) {
             i->transform()->SetLocalScale({0, 0, 0});
         },
         [](Image* i) {
             i->transform()->SetLocalScale({1, 1, 1});
         }},
        {"turned away",
         [](Image* i) {
             // Half a turn about y shows the image's back, which takes no hits.
             i->transform()->SetLocalEulerAngles({0, 180, 0});
         },
         [](Image* i) {
             i->transform()->SetLocalEulerAngles({0, 0, 0});
         }},
    };
    for (const Case& c : cases) {
        c.change(b);
        EXPECT_EQ(HitsAt({100, 0}), (std::vector<std::string>{"A"})) << c.name;
        c.undo(b);
        EXPECT_EQ(HitsAt({100, 0}), (std::vector<std::string>{"B", "A"})) << c.name << " undone";
    }
}

TEST_F(RaycastTest, TransparentImagesStillBlock) {
    // Blocking depends on the raycast target flag, not on alpha, so an invisible image can be used
    // to catch input.
    b->SetColor(Color::clear());
    EXPECT_EQ(HitsAt({100, 0}), (std::vector<std::string>{"B", "A"}));
}

TEST_F(RaycastTest, MasksClipHits) {
    // The mask spans x from -50 to 50 and the image inside it from -150 to 150, so 120 is on the
    // image alone. The mask object has no graphic and does not appear among the hits itself.
    auto* maskRt = MakeRect("Mask", canvasGo->transform(), {0, 300}, {100, 100});
    maskRt->gameObject()->AddComponent<RectMask2D>();
    MakeImage("Inside", maskRt, {0, 0}, {300, 50});
    EXPECT_EQ(HitsAt({0, 300}), (std::vector<std::string>{"Inside"}));
    EXPECT_TRUE(HitsAt({120, 300}).empty());  // on the image but outside the mask
}

TEST_F(RaycastTest, TopCanvasFirstAndCanvasesWithoutRaycasterAreSkipped) {
    auto* topGo = GameObject::Create("Top", nullptr, true);
    auto* top = topGo->AddComponent<Canvas>();
    topGo->AddComponent<GraphicRaycaster>();
    top->SetSortingOrder(5);
    MakeImage("Over", topGo->transform(), {100, 0}, {50, 50});
    // Canvas order decides before order within a canvas, so Over moves from first to last when its
    // canvas goes from 5 to -5.
    EXPECT_EQ(HitsAt({100, 0}), (std::vector<std::string>{"Over", "B", "A"}));
    top->SetSortingOrder(-5);
    EXPECT_EQ(HitsAt({100, 0}), (std::vector<std::string>{"B", "A", "Over"}));
    topGo->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(HitsAt({100, 0}), (std::vector<std::string>{"B", "A"}));
}

TEST_F(RaycastTest, PointerOverUi) {
    InputSystem::InjectPointerMove(ScreenOf({0, 0}).x, ScreenOf({0, 0}).y);
    Frames(1);
    EXPECT_TRUE(eventSystem->IsPointerOverGameObject());
    // A point near the screen corner, far from both images around the centre.
    InputSystem::InjectPointerMove(5, 5);
    Frames(1);
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject());
}

class ButtonTest : public test::UiTest {
protected:
    Button* button = nullptr;
    int clicks = 0;
    void SetUp() override {
        UiTest::SetUp();
        auto* img = MakeImage("Button", nullptr, {0, 0}, {300, 120});
        button = img->gameObject()->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        // Lets the new button take part in a frame before the first input arrives.
        Frames(1);
    }
};

TEST_F(ButtonTest, TapClicksOnce) {
    Tap(ScreenOf({10, 10}));
    EXPECT_EQ(clicks, 1);
    // Further frames without input must not repeat the click.
    Frames(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, PressAndReleaseMustBothBeOnTheButton) {
    InputSystem::InjectPointerDown(ScreenOf({0, 0}).x, ScreenOf({0, 0}).y);
    Frames(1);
    // The button is 120 units high, so its edge is 60 from the centre and 400 is well outside it.
    InputSystem::InjectPointerMove(ScreenOf({0, 400}).x, ScreenOf({0, 400}).y);
    Frames(1);
    InputSystem::InjectPointerUp(ScreenOf({0, 400}).x, ScreenOf({0, 400}).y);
    Frames(1);
    EXPECT_EQ(clicks, 0);
    // The reverse case: the press starts outside and only the release is on the button.
    InputSystem::InjectPointerDown(ScreenOf({0, 400}).x, ScreenOf({0, 400}).y);
    Frames(1);
    InputSystem::InjectPointerMove(ScreenOf({0, 0}).x, ScreenOf({0, 0}).y);
    Frames(1);
    InputSystem::InjectPointerUp(ScreenOf({0, 0}).x, ScreenOf({0, 0}).y);
    Frames(1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ClickReachesTheButtonThroughAChildLabel) {
    // The label lies in front and takes the hit. It has no click handler, so the click goes up to
    // the nearest parent that has one.
    MakeImage("Label", button->transform(), {0, 0}, {100, 40});
    Tap(ScreenOf({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, NotInteractableOrUnderALockedGroupGetsNoClick) {
    button->SetInteractable(false);
    Tap(ScreenOf({0, 0}));
    EXPECT_EQ(clicks, 0);
    button->SetInteractable(true);

    // The group sits on the canvas, so this checks that a lock further up the hierarchy reaches
    // the button while its own flag stays on.
    auto* group = canvasGo->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Frames(10);  // the tint fades over 0.1 s
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
    EXPECT_EQ(button->targetGraphic()->crossFadeColor(), button->colors().disabledColor);
    Tap(ScreenOf({0, 0}));
    EXPECT_EQ(clicks, 0);
    group->SetInteractable(true);
    Frames(1);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Normal);
    Tap(ScreenOf({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AListenerMayDestroyTheButton) {
    std::vector<std::string> calls;
    button->onClick.RemoveAllListeners();
    // The handle turns false once the button is destroyed, which a plain pointer cannot show. The
    // button member must not be used after the first tap.
    Handle<Button> handle(button);
    button->onClick.AddListener([&] {
        calls.push_back("destroy");
        Destroy(handle->gameObject());
    });
    button->onClick.AddListener([&] { calls.push_back("second"); });
    Tap(ScreenOf({0, 0}));
    EXPECT_FALSE(handle);
    // The destroy does not cut the running call short: the listener after it is still called.
    EXPECT_EQ(calls, (std::vector<std::string>{"destroy", "second"}));
    Tap(ScreenOf({0, 0}));
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ButtonTest, AListenerMayRemoveItselfOrOthers) {
    std::vector<int> calls;
    button->onClick.RemoveAllListeners();
    // Declared before the lambda and captured by reference, because an id is only known once
    // AddListener has returned.
    ListenerId self = 0, later = 0;
    self = button->onClick.AddListener([&] {
        calls.push_back(1);
        button->onClick.RemoveListener(self);
        button->onClick.RemoveListener(later);
        button->onClick.AddListener([&] { calls.push_back(3); });
    });
    later = button->onClick.AddListener([&] { calls.push_back(2); });
    button->Press();
    // Changes during a call split two ways: a removed listener that has not run yet is skipped,
    // while one added now waits for the next press.
    EXPECT_EQ(calls, (std::vector<int>{1}));
    button->Press();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST_F(ButtonTest, PressedLookWhileHeld) {
    InputSystem::InjectPointerDown(ScreenOf({0, 0}).x, ScreenOf({0, 0}).y);
    Frames(1);
    // The state changes in the frame of the press, while the colour needs the frames below to get
    // there.
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    Frames(10);  // the tint fades over 0.1 s
    EXPECT_EQ(button->targetGraphic()->crossFadeColor(), button->colors().pressedColor);
    InputSystem::InjectPointerUp(ScreenOf({0, 0}).x, ScreenOf({0, 0}).y);
    Frames(1);
    // Only the end of Pressed is checked, not which state follows it.
    EXPECT_NE(button->currentSelectionState(), Selectable::SelectionState::Pressed);
}

TEST_F(ButtonTest, OverlayOnTopSwallowsTaps) {
    auto* overlay = GameObject::Create("Overlay", nullptr, true);
    overlay->AddComponent<Canvas>()->SetSortingOrder(1000);
    overlay->AddComponent<GraphicRaycaster>();
    // Larger than the 1080 x 1920 canvas, so it covers every point of it. It handles no click
    // itself and has no parent that does, so the tap ends there.
    auto* cover = MakeImage("Cover", overlay->transform(), {0, 0}, {2000, 3000});
    cover->SetColor(Color::clear());
    Tap(ScreenOf({0, 0}));
    EXPECT_EQ(clicks, 0);
    Destroy(overlay);
    // The overlay goes on blocking until the destroy has been carried out, so a frame runs before
    // the next tap.
    Frames(1);
    Tap(ScreenOf({0, 0}));
    EXPECT_EQ(clicks, 1);
}

// Records the pointer events an object gets.
class Recorder : public ComponentT<Recorder>,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
public:
    static constexpr std::string_view kTypeName = "Recorder";
    std::vector<std::string> events;
    int lastClickCount = 0;
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData& e) override {
        events.push_back("click");
        // Copied here because the event data is only passed by reference for the length of the
        // call.
        lastClickCount = e.clickCount;
    }
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(PointerEventData&) override { events.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
    void OnPointerEnter(PointerEventData&) override { events.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { events.push_back("exit"); }
};

TEST_F(RaycastTest, PointerEventSequenceOfATapAndADrag) {
    auto* rec = a->gameObject()->AddComponent<Recorder>();
    Vector2 p = ScreenOf({-90, 0});
    Tap(p);
    // The closing exit comes from the touch pointer going away after release, not from a move off
    // the image.
    EXPECT_EQ(rec->events, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
    rec->events.clear();

    InputSystem::InjectPointerDown(p.x, p.y);
    Frames(1);
    InputSystem::InjectPointerMove(p.x + 4, p.y);  // inside the drag threshold
    Frames(1);
    // 30 pixels take the pointer from canvas x -90 to -60, past the drag threshold but still left
    // of B's edge at -50, so A stays the hit object.
    InputSystem::InjectPointerMove(p.x + 30, p.y);
    Frames(1);
    InputSystem::InjectPointerUp(p.x + 30, p.y);
    Frames(1);
    // The small move leaves no trace, and begin and drag arrive in the same frame once the
    // threshold is passed. Up comes before end, and there is no click because the press became a
    // drag.
    EXPECT_EQ(rec->events, (std::vector<std::string>{"enter", "down", "begin", "drag", "up", "end", "exit"}));
}

TEST_F(RaycastTest, QuickSecondClickCountsTwo) {
    Input::SetSimulateMouseWithTouches(false);  // the mouse keeps its pointer between presses
    auto* rec = a->gameObject()->AddComponent<Recorder>();
    Vector2 p = ScreenOf({-90, 0});
    Tap(p);
    Tap(p);
    EXPECT_EQ(rec->lastClickCount, 2);
    // About half a second, long enough for the next tap to count as a first click again.
    Frames(30);
    Tap(p);
    EXPECT_EQ(rec->lastClickCount, 1);
}

TEST_F(RaycastTest, EventTriggerCallsItsEntries) {
    auto* trigger = a->gameObject()->AddComponent<EventTrigger>();
    int clicks = 0;
    trigger->AddListener(EventTriggerType::PointerClick, [&](BaseEventData&) { ++clicks; });
    Tap(ScreenOf({-90, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(RaycastTest, ExecuteHierarchyFindsTheHandlingParent) {
    auto* child = MakeImage("Child", a->transform(), {0, 0}, {10, 10});
    auto* rec = a->gameObject()->AddComponent<Recorder>();
    // GetEventHandler only looks for the object that would handle the event; ExecuteHierarchy also
    // calls it. Both start at the child and climb to A, which is the object they return.
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerClickHandler>(child->gameObject()), a->gameObject());
    PointerEventData data;
    EXPECT_EQ(
        ExecuteEvents::ExecuteHierarchy(child->gameObject(), data, &IPointerClickHandler::OnPointerClick),
        a->gameObject());
    EXPECT_EQ(rec->events, (std::vector<std::string>{"click"}));
    // A disabled component does not count as a handler, and no other parent has one, so the search
    // ends with null.
    rec->SetEnabled(false);
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerClickHandler>(child->gameObject()), nullptr);
}

}  // namespace
