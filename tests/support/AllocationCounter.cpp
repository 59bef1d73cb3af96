/*
 * Replaces the program's global operator new and delete, so that an AllocationCounter can tell how
 * many allocations, and how many bytes, were asked for while it ran. The forms of new report to
 * Note(), which adds to shared totals while at least one counter is running. A counter only
 * remembers the totals at its start and end and returns the difference, so allocations from other
 * threads count as well.
 */
#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace test {
void AllocationCounted();
}

namespace {

// Counting is on while any counter runs; the totals only ever grow, so nested counters work.
std::atomic<int> g_running{0};
std::atomic<long> g_count{0};
std::atomic<size_t> g_bytes{0};

// Runs inside operator new, so it must not allocate: that would call it again without end. It
// comes before the allocation, so failed requests count too.
void Note(std::size_t size) {
    if (g_running.load(std::memory_order_relaxed) > 0) {
        g_count.fetch_add(1, std::memory_order_relaxed);
        g_bytes.fetch_add(size, std::memory_order_relaxed);
        test::AllocationCounted();
    }
}

void* Allocate(std::size_t size) {
    Note(size);
    // malloc(0) may return null, which would look like a failure here, so an empty request takes
    // one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    Note(size);
    const std::size_t a = static_cast<std::size_t>(align);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 100 bytes
    // at 64 become 163 / 64 * 64 = 128. Size 0 stays 0 and takes one full unit instead.
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Note(size);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    Note(size);
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// Memory from aligned_alloc is released with free as well, so the aligned forms need no path of
// their own.
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace test {

// Kept out of line and empty: a debugger's breakpoint here shows where a counted allocation came from.
__attribute__((noinline)) void AllocationCounted() {
    // Keeps the compiler from dropping calls to a function that is otherwise empty.
    asm volatile("");
}

AllocationCounter::AllocationCounter()
    : startCount_(g_count.load(std::memory_order_relaxed)),
      startBytes_(g_bytes.load(std::memory_order_relaxed)) {
    g_running.fetch_add(1, std::memory_order_relaxed);
}

AllocationCounter::~AllocationCounter() {
    Stop();
}

long AllocationCounter::Stop() {
    // A negative endCount_ means still running. The check lets Stop() be called again, as the
    // destructor does, without lowering g_running twice.
    if (endCount_ < 0) {
        endCount_ = g_count.load(std::memory_order_relaxed);
        endBytes_ = g_bytes.load(std::memory_order_relaxed);
        g_running.fetch_sub(1, std::memory_order_relaxed);
    }
    return endCount_ - startCount_;
}

long AllocationCounter::count() const {
    return (endCount_ >= 0 ? endCount_ : g_count.load(std::memory_order_relaxed)) - startCount_;
}

size_t AllocationCounter::bytes() const {
    // endCount_ decides here too, since an unsigned byte total has no negative value to mark a
    // running counter.
    return (endCount_ >= 0 ? endBytes_ : g_bytes.load(std::memory_order_relaxed)) - startBytes_;
}

}  // namespace test
