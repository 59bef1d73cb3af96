#pragma once
// Shared pieces of the routine tests: a journal of what ran in which frame, a local whose
// destruction shows that a routine's frame went away, and a plain host component.

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/routine/Coroutines.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Routines.h"
#include "support/EngineFixture.h"

namespace routine_test {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

/// Writes "what@frame".
inline void Note(const std::string& what) {
    Journal().push_back(what + "@" + std::to_string(engine::Time::frameCount));
}

/// Sets *destroyed when it goes: as a routine's local it shows that the frame was destroyed.
class Sentinel {
public:
    explicit Sentinel(bool* destroyed) : destroyed_(destroyed) {}
    ~Sentinel() { *destroyed_ = true; }
    Sentinel(const Sentinel&) = delete;
    Sentinel& operator=(const Sentinel&) = delete;

private:
    bool* destroyed_;
};

class Host : public engine::ComponentT<Host> {
public:
    static constexpr std::string_view kTypeName = "RoutineTestHost";
};

inline Host* MakeHost(const std::string& name, engine::Transform* parent = nullptr) {
    return engine::GameObject::Create(name, parent)->AddComponent<Host>();
}

class RoutineTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        Journal().clear();
    }
    static const std::vector<std::string>& Lines() { return Journal(); }
};

}  // namespace routine_test
