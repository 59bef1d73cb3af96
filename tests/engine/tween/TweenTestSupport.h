#pragma once
// Shared bits of the tween tests: a float the tweens drive, and an event log.

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/tween/Tweening.h"
#include "support/EngineFixture.h"

namespace tweentest {

/// A plain float driven through Tween::To, counting its writes.
struct Value {
    float v = 0.0f;
    int writes = 0;
    engine::Tween To(float end, float duration) {
        return engine::Tween::To([this] { return v; },
                                 [this](float x) {
                                     v = x;
                                     ++writes;
                                 },
                                 end, duration);
    }
};

class TweenTest : public test::EngineTest {
protected:
    std::vector<std::string> events;
    std::function<void()> Note(std::string what) {
        return [this, what] { events.push_back(what); };
    }
};

}  // namespace tweentest
