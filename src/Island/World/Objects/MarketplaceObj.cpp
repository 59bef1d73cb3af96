/*
 * Opens the marketplace panel from the circle trigger unless the static isGuideJump flag is set.
 */
#include "src/Island/World/Objects/MarketplaceObj.h"

#include "src/Island/Panels/Windows/UIMarketplace.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {

void MarketplaceObj::TriggerCircle() {
    if (isGuideJump) return;
    VelkResFrame::UIMgr::GetUI<UIMarketplace>().Open();
}

}  // namespace Island
