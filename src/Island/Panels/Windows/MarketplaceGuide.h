#pragma once
// What the marketplace window tells the tutorial: the task events it reports while the guide
// waits, and the building's flag that made the guide skip the market. The building sets
// clearGuideJump (to clear its own flag) when it is built; until then clearing does nothing.
//
// Main thread only.

#include <functional>
#include <utility>

#include "src/Island/Panels/Guide/UIGuide.h"

namespace Island {

class MarketplaceGuide {
public:
    MarketplaceGuide() = delete;

    [[nodiscard]] static bool IsWaitGuide() { return UIGuide::IsWaitGuide; }
    static void TryOpen(GuideTaskType type) { (void)UIGuide::TryOpen(type); }
    /// Clears the marketplace building's guide-skip flag.
    static void ClearGuideJump() {
        if (clearGuideJump) clearGuideJump();
    }
    static void SetClearGuideJump(std::function<void()> clear) { clearGuideJump = std::move(clear); }

private:
    static inline std::function<void()> clearGuideJump;
};

}  // namespace Island
