/*
 * Keeps the failure flag, the told flag and the notifier in one static state; a failed write and a
 * newly set notifier both end in TellOnce, so either may come first.
 */
#include "src/Common/SaveHealth.h"

#include <utility>

namespace Common {
namespace {

struct State {
    bool failed = false;
    bool told = false;
    std::function<void()> notify;
};

State& S() {
    static State state;
    return state;
}

void TellOnce() {
    State& s = S();
    if (!s.failed || s.told || !s.notify) return;
    // Set before the call, so a notifier that reports another failure isn't called again.
    s.told = true;
    s.notify();
}

}  // namespace

void SaveHealth::ReportWriteFailed() {
    S().failed = true;
    TellOnce();
}

void SaveHealth::SetNotifier(std::function<void()> notify) {
    S().notify = std::move(notify);
    TellOnce();
}

bool SaveHealth::HasFailed() {
    return S().failed;
}

void SaveHealth::Reset() {
    S() = State{};
}

}  // namespace Common
