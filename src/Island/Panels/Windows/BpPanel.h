#pragma once
// The item grid of the cooking window and the marketplace: a component in the owning window's
// template that shows a given list of item keys with their held counts and reports taps to its
// owner (BpPanelIf).
//
//   bpPanel->Init(this);                 // once, from the window's OnInit
//   bpPanel->Show({2001, 2002, 3001});   // every refresh
//
// Cell i stands for key i; a key the backpack holds none of hides its cell (hidden cells take no
// room in the layout). Cells are only ever added. Children: the scroll view "Bp", its layout
// "Bp/Layout" and the hidden cell template "Bp/Layout/BpItem" (see BpItem.h).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/ScrollRect.h"
#include "src/Island/Panels/Windows/BpItem.h"
#include "src/Island/Panels/Windows/BpPanelIf.h"

namespace Island {

class BpPanel final : public engine::ComponentT<BpPanel> {
public:
    static constexpr std::string_view kTypeName = "BpPanel";

    BpPanel() = default;
    /// A copy (a template instantiated) has no owner and no cells until its own Init.
    BpPanel(const BpPanel& other) : ComponentT(other) {}

    void Init(BpPanelIf* owner);
    /// One cell per key, in order; cells of keys not held are hidden.
    void Show(const std::vector<int>& keys);
    /// Shows the new held count of the first shown cell of `bpType` and reports it to the owner
    /// as a tap; false (the cell hidden when the count ran out) when there is nothing to show.
    bool RefreshBpItem(int bpType);
    /// Forwards a cell's tap to the owner.
    void ItemClick(int bpType, int64_t count, std::shared_ptr<engine::Sprite> sprite);

    [[nodiscard]] const std::vector<std::unique_ptr<BpItem>>& BpItems() const { return bpItems; }

private:
    engine::Routine EnableScrollIE();
    void PauseScroll();

    BpPanelIf* bpPanelIf = nullptr;
    std::vector<std::unique_ptr<BpItem>> bpItems;
    engine::Handle<engine::GameObject> itemTemplate;
    engine::Handle<engine::ScrollRect> scroll;
    engine::Handle<engine::GameObject> layout;
};

}  // namespace Island
