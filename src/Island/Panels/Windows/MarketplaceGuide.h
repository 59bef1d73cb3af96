#pragma once
// What the marketplace window tells the tutorial: the task events it reports while the guide
// waits, and the building's flag that made the guide skip the market.
//
// Main thread only.

#include "src/Island/Panels/Guide/UIGuide.h"
#include "src/Island/World/Objects/MarketplaceObj.h"

namespace Island {

class MarketplaceGuide {
public:
    MarketplaceGuide() = delete;

    [[nodiscard]] static bool IsWaitGuide() { return UIGuide::IsWaitGuide; }
    static void TryOpen(GuideTaskType type) { (void)UIGuide::TryOpen(type); }
    /// Clears the marketplace building's guide-skip flag.
    static void ClearGuideJump() { MarketplaceObj::isGuideJump = false; }
};

}  // namespace Island
