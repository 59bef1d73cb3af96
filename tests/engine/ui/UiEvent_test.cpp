/*
 * Checks how an event treats its listeners: call order, removal by id, a listener that deletes the
 * event, one that throws, and what copies and moves carry over.
 */
#include "engine/ui/UiEvent.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

using namespace engine;

namespace {

TEST(UiEvent, ListenersRunInOrderAndCanBeRemoved) {
    UiEvent<int> e;
    std::vector<int> seen;
    e.AddListener([&](int v) { seen.push_back(v); });
    ListenerId b = e.AddListener([&](int v) { seen.push_back(v * 10); });
    // A null callback gets id 0 and is not counted, so the count is 1 once b is removed.
    EXPECT_EQ(e.AddListener(nullptr), 0u);
    e.Invoke(2);
    e.RemoveListener(b);
    e.Invoke(3);
    EXPECT_EQ(seen, (std::vector<int>{2, 20, 3}));
    EXPECT_EQ(e.listenerCount(), 1);
}

TEST(UiEvent, EventFreedByItsOwnListenerSkipsTheRest) {
    auto* e = new UiEvent<>();
    int after = 0;
    // The event lives on the heap so that this listener can free it while Invoke is still running.
    e->AddListener([&] { delete e; });
    e->AddListener([&] { ++after; });
    e->Invoke();
    EXPECT_EQ(after, 0);
}

TEST(UiEvent, AThrowingListenerIsLoggedAndTheRestRun) {
    LogCapture log;
    UiEvent<> e;
    int after = 0;
    e.AddListener([] { throw std::runtime_error("boom"); });
    e.AddListener([&] { ++after; });
    e.Invoke();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.Contains("boom"));
}

TEST(UiEvent, CopiesStartEmptyMovesKeepListeners) {
    UiEvent<> e;
    int n = 0;
    e.AddListener([&] { ++n; });
    UiEvent<> copy(e);
    copy.Invoke();
    EXPECT_EQ(n, 0);
    UiEvent<> moved(std::move(e));
    moved.Invoke();
    EXPECT_EQ(n, 1);
}

}  // namespace
