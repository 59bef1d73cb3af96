#pragma once
// Counts heap allocations while a counter is running, so a test or a benchmark can show that a
// steady frame allocates nothing. AllocationCounter.cpp replaces the global operator new and
// delete (every form); a program that counts links it in (no LD_PRELOAD). Allocations made on
// any thread while a counter runs are counted.
//
//   test::AllocationCounter counter;      // counting from here
//   engine::Engine::Instance().RunFrames(10);
//   EXPECT_EQ(counter.Stop(), 0);
//
// To find where a counted allocation comes from, break on test::AllocationCounted in a debugger.

#include <cstddef>

namespace test {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    /// Stops counting (once) and answers the allocations made since the start.
    long Stop();
    /// Allocations and bytes so far (or up to Stop).
    [[nodiscard]] long count() const;
    [[nodiscard]] size_t bytes() const;

private:
    long startCount_ = 0;
    size_t startBytes_ = 0;
    long endCount_ = -1;
    size_t endBytes_ = 0;
};

}  // namespace test
