#pragma once
// The input state shared by the feeding side (InputSystem.cpp) and the reading side (Input.cpp).
// Internal to engine/input.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine::input_detail {

constexpr int kMouseButtons = 3;

struct Event {
    enum class Kind { MouseMove, MouseButton, Wheel, Key, Text, Finger };
    explicit Event(Kind k) : kind(k) {}
    Kind kind;
    int code = 0;  // button, key or finger phase
    bool down = false;
    int64_t finger = 0;
    // A Wheel event carries its scroll delta here instead of a point.
    Vector2 position;
    std::string text;
};

/// Events waiting for a frame, first in first out. Kept in one vector that is emptied when read
/// to the end, so a steady flow of events (a held finger moving) allocates nothing.
class EventQueue {
public:
    [[nodiscard]] bool empty() const { return head_ == events_.size(); }
    [[nodiscard]] size_t size() const { return events_.size() - head_; }
    [[nodiscard]] Event& front() { return events_[head_]; }
    void push_back(Event e) { events_.push_back(std::move(e)); }
    void pop_front() {
        if (++head_ == events_.size()) {
            events_.clear();
            head_ = 0;
        }
    }

private:
    std::vector<Event> events_;
    size_t head_ = 0;
};

struct Finger {
    int64_t device = 0;
    int id = 0;
    Vector2 position;
    Vector2 previous;
    Vector2 start;
    TouchPhase phase = TouchPhase::Began;
    bool began = false;  // this frame
    bool ended = false;
};

struct SimulatedTouch {
    bool active = false;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 previous;
    Vector2 start;
};

struct State {
    Vector2 mousePosition;
    std::array<bool, kMouseButtons> mouseHeld{}, mouseDown{}, mouseUp{};
    Vector2 scroll;
    std::array<bool, kKeyCodeCount> keyHeld{}, keyDown{}, keyUp{};
    std::string text;
    std::vector<Finger> fingers;
    SimulatedTouch mouseTouch;
    SimulatedTouch ctrlTouch;
    Vector2 pressPosition;
    std::vector<Touch> touches;
    EventQueue queue;
    bool simulateMouse = true;
    bool multiTouch = true;
};

State& S();

}  // namespace engine::input_detail
