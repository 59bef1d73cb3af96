#pragma once
// The backpack: one slot per unit of capacity, the held stacks in the first slots in backpack
// order, and last an add slot that buys 14 more slots for a rewarded ad, up to 168.
//
//   UIMgr::GetUI<UIBackpack>().Open();
//
// Stacks whose count ran out are skipped. Slots are only ever added. Tapping a filled slot opens
// its details (UIBackpackBpItem). Template "UIIsland/UIBackpack": the scroll view
// "Root/Content/Bp", the hidden slot template "Root/Content/Bp/Layout/BpItem", the add button
// "Root/Content/Bp/Layout/AddItem" and the close button "Root/Top/CloseBt".
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/ScrollRect.h"
#include "src/Common/UIButton.h"
#include "src/Island/Panels/Windows/UIBackpackBpItem.h"
#include "src/VelkResFrame/UIBase_Size.h"

namespace Island {

class UIBackpack final : public VelkResFrame::UIBase_Size {
public:
    /// The ad type of island rewarded ads.
    static constexpr int kAdType = 0;

    [[nodiscard]] Layer UILayer() const override { return Layer::Top; }
    [[nodiscard]] std::string UiPath() const override { return "UIIsland"; }

    void OnInit() override;
    /// Adds empty slots up to the capacity; the add button shows below the largest capacity.
    void RefreshBpCapacity();
    /// Asks for a rewarded ad; a paid one adds 14 slots (never past 168).
    void AddBackpackClick();

    std::vector<std::unique_ptr<UIBackpackBpItem>> uIBackpackBpItems;
    engine::Handle<Common::UIButton> addBpItem;

protected:
    void OnShow() override;

private:
    engine::Routine EnableScrollIE();

    engine::Handle<engine::GameObject> slotTemplate;
    engine::Handle<engine::ScrollRect> sr;
};

}  // namespace Island
