#pragma once
// Offline rewards, for now their shell: the start-up asks them to open after the time away was
// measured; the window with its rewards comes with the offline-rewards work.

#include "src/Island/World/Scene/IslandMgr.h"

namespace Island {

class UIOfflineRewards {
public:
    /// Opens the window when there is something to pay for the time away; the shell never does.
    static bool TryOpen() {
        ++tryOpenCount;
        return false;
    }
    [[nodiscard]] static int TryOpenCount() { return tryOpenCount; }

private:
    static inline int tryOpenCount = 0;
};

}  // namespace Island
