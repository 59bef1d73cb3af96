/*
 * Turns device events into the input state that readers see for one frame. The Feed and Inject
 * methods only append to the queue in the shared State, and the first event also registers the
 * system with the engine. BeginFrame then clears the one-frame values, applies queued events,
 * works out finger phases, steps the simulated touches and builds the touch list, in that order.
 * Events that would change the same button, key or finger twice in a frame stay queued, so short
 * presses are not lost.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"

namespace engine {

using input_detail::Event;
using input_detail::Finger;
using input_detail::kMouseButtons;
using input_detail::S;
using input_detail::SimulatedTouch;
using input_detail::State;

namespace {

// Reset leaves this set, so the system and the reset hook are added to the engine only once.
bool g_registered = false;

void Queue(Event e) {
    InputSystem::EnsureRegistered();
    S().queue.push_back(std::move(e));
}

bool ValidKey(KeyCode key) {
    int k = static_cast<int>(key);
    // Key 0 is refused, and the upper bound keeps the code a valid index into the key arrays.
    return k > 0 && k < kKeyCodeCount;
}

Finger* FindFinger(int64_t device) {
    for (auto& f : S().fingers)
        if (f.device == device && !f.ended) return &f;
    return nullptr;
}

int FreeFingerId() {
    // Takes the lowest free number: with 0 and 1 down, lifting 0 lets the next finger be 0 again.
    // An ended finger keeps its number until the next BeginFrame removes it.
    for (int id = 0;; ++id) {
        bool used =
            std::any_of(S().fingers.begin(), S().fingers.end(), [id](const Finger& f) { return f.id == id; });
        if (!used) return id;
    }
}

// Applies queued events until one would change something a second time this frame.
void ApplyQueue() {
    State& s = S();
    std::array<bool, kMouseButtons> buttonChanged{};
    std::array<bool, kKeyCodeCount> keyChanged{};
    std::vector<int64_t> fingerChanged;
    auto fingerTouched = [&](int64_t d) {
        return std::find(fingerChanged.begin(), fingerChanged.end(), d) != fingerChanged.end();
    };
    // Returning early leaves the current event at the front with all later ones behind it, so
    // order is kept and the next frame resumes there. A key down and up queued together give
    // keyDown in one frame and keyUp in the next.
    while (!s.queue.empty()) {
        Event& e = s.queue.front();
        switch (e.kind) {
            case Event::Kind::MouseMove:
                s.mousePosition = e.position;
                break;
            case Event::Kind::MouseButton: {
                auto b = static_cast<size_t>(e.code);
                // A repeated down for a button already held sets no second mouseDown.
                if (s.mouseHeld[b] != e.down) {
                    if (buttonChanged[b]) return;
                    buttonChanged[b] = true;
                    s.mouseHeld[b] = e.down;
                    (e.down ? s.mouseDown : s.mouseUp)[b] = true;
                }
                s.mousePosition = e.position;
                break;
            }
            case Event::Kind::Wheel:
                s.scroll += e.position;
                break;
            case Event::Kind::Key: {
                auto k = static_cast<size_t>(e.code);
                // Key repeat sent by the system while the key is held falls through here without a
                // new keyDown.
                if (s.keyHeld[k] != e.down) {
                    if (keyChanged[k]) return;
                    keyChanged[k] = true;
                    s.keyHeld[k] = e.down;
                    (e.down ? s.keyDown : s.keyUp)[k] = true;
                }
                break;
            }
            case Event::Kind::Text:
                s.text += e.text;
                break;
            case Event::Kind::Finger: {
                Finger* f = FindFinger(e.finger);
                if (e.code == InputSystem::kFingerDown) {
                    if (f) {  // a second down without an up: treat as a move
                        f->position = e.position;
                        break;
                    }
                    // The finger with this number ended earlier in this frame, so the new press
                    // waits until that end has been seen.
                    if (fingerTouched(e.finger)) return;
                    fingerChanged.push_back(e.finger);
                    Finger nf;
                    nf.device = e.finger;
                    nf.id = FreeFingerId();
                    nf.position = nf.previous = nf.start = e.position;
                    nf.began = true;
                    s.fingers.push_back(nf);
                } else if (e.code == InputSystem::kFingerMove) {
                    // A move for a finger that is not down is ignored, as is an up or a cancel
                    // below.
                    if (f) f->position = e.position;
                } else if (f) {
                    // A finger that went down in this frame must show Began first; its end waits
                    // for the next one.
                    if (fingerTouched(e.finger)) return;
                    fingerChanged.push_back(e.finger);
                    f->position = e.position;
                    f->ended = true;
                    f->phase =
                        e.code == InputSystem::kFingerCancel ? TouchPhase::Canceled : TouchPhase::Ended;
                }
                break;
            }
        }
        s.queue.pop_front();
    }
}

TouchPhase MovedOrStationary(Vector2 now, Vector2 before) {
    return now == before ? TouchPhase::Stationary : TouchPhase::Moved;
}

void StepSimulatedTouches() {
    State& s = S();
    SimulatedTouch& m = s.mouseTouch;
    SimulatedTouch& c = s.ctrlTouch;
    bool realFingers = !s.fingers.empty();
    // Real fingers keep a mouse touch from starting, but one already running goes on to its end.
    if (!s.simulateMouse || (realFingers && !m.active)) {
        m.active = c.active = false;
        return;
    }
    m.previous = m.position;
    if (s.mouseDown[0]) {
        m.active = true;
        m.phase = TouchPhase::Began;
        // Setting previous as well keeps the distance from the last mouse touch out of this one.
        m.position = m.previous = m.start = s.mousePosition;
        s.pressPosition = s.mousePosition;
    } else if (m.active) {
        m.position = s.mousePosition;
        m.phase = s.mouseUp[0] ? TouchPhase::Ended : MovedOrStationary(m.position, m.previous);
    }

    bool ctrl = s.keyHeld[static_cast<size_t>(KeyCode::LeftControl)] ||
                s.keyHeld[static_cast<size_t>(KeyCode::RightControl)];
    bool mouseHolding = m.active && m.phase != TouchPhase::Ended;
    // Reflects the mouse through the press point: pressed at (100, 100) and now at (130, 110), the
    // mirror is (70, 90).
    Vector2 mirror = s.pressPosition * 2.0f - s.mousePosition;
    c.previous = c.position;
    if (c.active) {
        c.position = mirror;
        // Letting go of Ctrl, ending the mouse touch or turning multi-touch off ends this touch,
        // which is still reported once as Ended.
        c.phase = (!ctrl || !mouseHolding || !s.multiTouch) ? TouchPhase::Ended
                                                            : MovedOrStationary(c.position, c.previous);
    } else if (ctrl && mouseHolding && s.multiTouch) {
        c.active = true;
        c.phase = TouchPhase::Began;
        c.position = c.previous = c.start = mirror;
    }
}

Touch MakeTouch(int id, Vector2 pos, Vector2 prev, Vector2 start, TouchPhase phase) {
    Touch t;
    t.fingerId = id;
    t.position = pos;
    t.rawPosition = start;
    // A touch that has just begun has no earlier frame to measure from, so its movement is zero.
    t.deltaPosition = phase == TouchPhase::Began ? Vector2{} : pos - prev;
    t.deltaTime = Time::unscaledDeltaTime;
    t.phase = phase;
    return t;
}

void BuildTouches() {
    State& s = S();
    s.touches.clear();
    // An active mouse touch hides real fingers, so the ids 0 and 1 used here cannot clash with
    // theirs.
    if (s.mouseTouch.active) {
        s.touches.push_back(MakeTouch(0, s.mouseTouch.position, s.mouseTouch.previous, s.mouseTouch.start,
                                      s.mouseTouch.phase));
        if (s.ctrlTouch.active)
            s.touches.push_back(MakeTouch(1, s.ctrlTouch.position, s.ctrlTouch.previous, s.ctrlTouch.start,
                                          s.ctrlTouch.phase));
        return;
    }
    thread_local std::vector<const Finger*> order;  // kept: fingers are sorted every frame
    order.clear();
    for (const auto& f : s.fingers) order.push_back(&f);
    // Sorting is needed because a new finger goes to the end of the list even when it reuses a low
    // id. The pointers hold only while the fingers vector is unchanged, so they are collected
    // afresh on each call.
    std::sort(order.begin(), order.end(), [](const Finger* a, const Finger* b) { return a->id < b->id; });
    for (const Finger* f : order) {
        // With multi-touch off only the finger with the lowest id is reported; the others are
        // still tracked.
        if (!s.multiTouch && !s.touches.empty()) break;
        s.touches.push_back(MakeTouch(f->id, f->position, f->previous, f->start, f->phase));
    }
}

}  // namespace

// ---- feeding ----

void InputSystem::FeedMouseMove(Vector2 position) {
    Event e{Event::Kind::MouseMove};
    e.position = position;
    Queue(std::move(e));
}

void InputSystem::FeedMouseButton(int button, bool down, Vector2 position) {
    if (button < 0 || button >= kMouseButtons) return;  // extra buttons are not read by anything
    Event e{Event::Kind::MouseButton};
    e.code = button;
    e.down = down;
    e.position = position;
    Queue(std::move(e));
}

void InputSystem::FeedMouseWheel(Vector2 delta) {
    Event e{Event::Kind::Wheel};
    e.position = delta;
    Queue(std::move(e));
}

void InputSystem::FeedKey(KeyCode key, bool down) {
    // An invalid key is dropped here, since ApplyQueue indexes the key arrays without checking.
    if (!ValidKey(key)) return;
    Event e{Event::Kind::Key};
    e.code = static_cast<int>(key);
    e.down = down;
    Queue(std::move(e));
}

void InputSystem::FeedText(std::string_view utf8) {
    if (utf8.empty()) return;
    Event e{Event::Kind::Text};
    e.text = std::string(utf8);
    Queue(std::move(e));
}

void InputSystem::FeedFinger(int64_t deviceFingerId, int phase, Vector2 position) {
    // ApplyQueue takes any phase other than down, move and cancel as an up, so unknown ones are
    // stopped here.
    if (phase < kFingerDown || phase > kFingerCancel) {
        Log::Warning("Input: unknown finger phase ", phase);
        return;
    }
    Event e{Event::Kind::Finger};
    e.code = phase;
    e.finger = deviceFingerId;
    e.position = position;
    Queue(std::move(e));
}

void InputSystem::FeedFocusLost() {
    // Releases whatever is held through the normal queue, so readers get the usual up flags in a
    // coming frame. Fingers finish as Canceled rather than Ended.
    const State& s = S();
    for (int b = 0; b < kMouseButtons; ++b)
        if (s.mouseHeld[static_cast<size_t>(b)]) FeedMouseButton(b, false, s.mousePosition);
    // Starts at 1 because FeedKey refuses key 0.
    for (int k = 1; k < kKeyCodeCount; ++k)
        if (s.keyHeld[static_cast<size_t>(k)]) FeedKey(static_cast<KeyCode>(k), false);
    std::vector<std::pair<int64_t, Vector2>> live;
    for (const auto& f : s.fingers)
        if (!f.ended) live.emplace_back(f.device, f.position);
    for (const auto& [device, pos] : live) FeedFinger(device, kFingerCancel, pos);
}

void InputSystem::InjectPointerDown(float x, float y) {
    FeedMouseMove({x, y});
    FeedMouseButton(0, true, {x, y});
}

void InputSystem::InjectPointerMove(float x, float y) {
    FeedMouseMove({x, y});
}

void InputSystem::InjectPointerUp(float x, float y) {
    FeedMouseMove({x, y});
    FeedMouseButton(0, false, {x, y});
}

void InputSystem::InjectKey(KeyCode key) {
    // Both events are queued at once, but the release takes effect one frame after the press.
    FeedKey(key, true);
    FeedKey(key, false);
}

void InputSystem::InjectKeyDown(KeyCode key) {
    FeedKey(key, true);
}
void InputSystem::InjectKeyUp(KeyCode key) {
    FeedKey(key, false);
}
void InputSystem::InjectText(std::string_view utf8) {
    FeedText(utf8);
}
void InputSystem::InjectScroll(float dx, float dy) {
    FeedMouseWheel({dx, dy});
}

// ---- the frame step ----

void InputSystem::BeginFrame() {
    State& s = S();
    // Only the one-frame values are cleared; the held arrays and the mouse position carry over.
    s.mouseDown = {};
    s.mouseUp = {};
    s.keyDown = {};
    s.keyUp = {};
    s.scroll = {};
    s.text.clear();
    // Ended fingers stay for the one frame in which their end is reported, then leave and free
    // their id.
    s.fingers.erase(
        std::remove_if(s.fingers.begin(), s.fingers.end(), [](const Finger& f) { return f.ended; }),
        s.fingers.end());
    for (auto& f : s.fingers) {
        // Taken before the queue is applied, so several moves add up: from x 10 through 12 to 15
        // gives a delta of 5.
        f.previous = f.position;
        f.began = false;
    }
    if (s.mouseTouch.active && s.mouseTouch.phase == TouchPhase::Ended) s.mouseTouch.active = false;
    if (s.ctrlTouch.active && s.ctrlTouch.phase == TouchPhase::Ended) s.ctrlTouch.active = false;

    ApplyQueue();

    for (auto& f : s.fingers) {
        // ApplyQueue has already set Ended or Canceled, which must not be overwritten.
        if (f.ended) continue;
        f.phase = f.began ? TouchPhase::Began : MovedOrStationary(f.position, f.previous);
    }
    // Needs this frame's button flags and finger list, so it follows ApplyQueue, and BuildTouches
    // reads its result.
    StepSimulatedTouches();
    BuildTouches();
}

void InputSystem::EnsureRegistered() {
    if (g_registered) return;
    g_registered = true;
    Engine::Instance().AddSystem(Phase::Input, "input", [] { BeginFrame(); });
    Engine::Instance().AddResetHook([] { Reset(); });
}

void InputSystem::Reset() {
    // Also drops events still waiting and puts both touch settings back to on.
    S() = State{};
}

size_t InputSystem::QueuedEventCount() {
    // Includes events held over from an earlier frame.
    return S().queue.size();
}

}  // namespace engine
