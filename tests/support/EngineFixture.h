#pragma once
// Each test starts from an empty engine: no objects, time at zero, no singletons.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Singletons.h"

namespace test {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }

    static void Clean() {
        engine::Engine::Instance().Reset();
        engine::SingletonRegistry::ResetAll();
    }
    static void Frames(int n) { engine::Engine::Instance().RunFrames(n); }
};

}  // namespace test
