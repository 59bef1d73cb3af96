/*
 * Checks a promise that can be resolved many times. Resolve records the values first and then runs
 * the callbacks in the order they were added; Then keeps a callback for later resolutions and, if
 * a record exists, also calls it at once with the recorded values.
 */
#include "src/Common/Promise.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Common::Promise;

TEST(PromiseTest, ResolveCallsEveryCallbackInOrderAndAgainOnEachResolution) {
    Promise<bool, std::string> promise;
    std::vector<std::string> calls;
    promise.Then([&](bool ok, const std::string& s) { calls.push_back("A" + std::to_string(ok) + s); });
    promise.Then([&](bool ok, const std::string& s) { calls.push_back("B" + std::to_string(ok) + s); });
    promise.Resolve(true, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"A1x", "B1x"}));

    // Added after the first resolution: called at once with its values, then by the next one.
    promise.Then([&](bool ok, const std::string& s) { calls.push_back("C" + std::to_string(ok) + s); });
    EXPECT_EQ(calls.back(), "C1x");
    calls.clear();
    promise.Resolve(false, "y");
    EXPECT_EQ(calls, (std::vector<std::string>{"A0y", "B0y", "C0y"}));
}

TEST(PromiseTest, ANeverWatchedPromiseRemembersItsResolution) {
    Promise<int, int, int> promise;
    EXPECT_FALSE(promise.IsResolved());
    promise.Resolve(1, 2, 3);
    int sum = 0;
    // The weights keep the arguments apart: 1 * 100 + 2 * 10 + 3 = 123, while a swapped order
    // would give another sum.
    promise.Then([&](int a, int b, int c) { sum = a * 100 + b * 10 + c; });
    EXPECT_EQ(sum, 123);

    Promise<> bare;
    int calls = 0;
    bare.Then([&] { ++calls; });
    bare.Resolve();
    bare.Then([&] { ++calls; });
    // One call comes from Resolve, the other from the second Then, which finds the promise already
    // resolved.
    EXPECT_EQ(calls, 2);
}

// Then, called inside A, runs the new callback at once, so "late1" lands before "B1". The
// resolution in progress must not reach it again, although it now stands at the end of the list.
// On Resolve(2) it is an ordinary third callback.
TEST(PromiseTest, ACallbackAddedDuringAResolutionIsCalledOnce) {
    Promise<int> promise;
    std::vector<std::string> calls;
    promise.Then([&](int v) {
        calls.push_back("A" + std::to_string(v));
        if (v == 1) promise.Then([&](int w) { calls.push_back("late" + std::to_string(w)); });
    });
    promise.Then([&](int v) { calls.push_back("B" + std::to_string(v)); });
    promise.Resolve(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"A1", "late1", "B1"}));
    calls.clear();
    promise.Resolve(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"A2", "B2", "late2"}));
}

// The exception leaves Resolve and the third callback is never reached, yet the value 1 stays
// recorded because the record is made before the callbacks run.
TEST(PromiseTest, EmptyCallbacksAreSkippedAndErrorsEndTheResolution) {
    Promise<int> promise;
    int after = 0;
    promise.Then(nullptr);
    promise.Then([](int) { throw std::runtime_error("callback broke"); });
    promise.Then([&](int) { ++after; });
    EXPECT_THROW(promise.Resolve(1), std::runtime_error);
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(promise.IsResolved());
    EXPECT_EQ(std::get<0>(*promise.LastResolution()), 1);
}

TEST(PromiseTest, AResolutionFromInsideACallbackReplacesTheRecord) {
    Promise<int> promise;
    std::vector<int> seen;
    promise.Then([&](int v) {
        seen.push_back(v);
        // The inner Resolve runs to its end inside the outer one, giving 1 then 2. The test on v
        // stops further nesting, and the outer call must not put its 1 back into the record.
        if (v == 1) promise.Resolve(2);
    });
    promise.Resolve(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(std::get<0>(*promise.LastResolution()), 2);
}

}  // namespace
