#pragma once
// One row of the marketplace's buy tab: a recipe item's icon (tap: its details), its price of
// five times the base price, an owned mark for one-of-a-kind items, and a buy button that takes
// the coins and puts one piece in the backpack. Children of the row: "Icon" (image and button),
// "BuyBt" (button) with "BuyBt/Count" (price), "Green" (owned mark).
//
// Main thread only.

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "src/Common/UIButton.h"
#include "src/Common/UIText.h"
#include "src/Island/World/Data/TBL_Backpack.h"

namespace Island {

class BuyItem {
public:
    /// Binds the row's view and its two buttons.
    void Init(engine::GameObject* view);
    /// Shows item `key`: icon, price, owned mark; activates the row.
    void ShowData(int key);
    /// The owned mark: shown for a one-of-a-kind item while at least one is held.
    void RefreshGreen();
    void Hide();
    /// The item's details with the held count (no use button).
    void IconClick();
    /// Refuses with "背包已满" or "硬币不足"; otherwise pays and adds one piece, as one store
    /// transaction.
    void BuyClick();

    /// Price of one piece of an item of base price `coin`.
    [[nodiscard]] static int64_t Price(int coin) { return 5 * static_cast<int64_t>(coin); }

    [[nodiscard]] int Key() const { return bpkey; }
    [[nodiscard]] int64_t PriceCoin() const { return priceCoin; }
    [[nodiscard]] engine::GameObject* View() const { return view.Get(); }

    /// Pieces per purchase.
    int count = 1;

private:
    engine::Handle<engine::GameObject> view;
    engine::Handle<engine::Image> icon;
    engine::Handle<Common::UIText> coinText;
    engine::Handle<engine::GameObject> green;
    int bpkey = 0;
    int64_t priceCoin = 0;
    std::shared_ptr<const TBL_BackpackData> data;
};

}  // namespace Island
