#pragma once
// The block map: the island's blocks as tiles, the owned ones lit, an "Unlock" button with the
// price on each block next to an owned one. The price depends only on the owned count n:
// (20 × n − 20)² coins, so the first purchase is free. Buying charges the coins and stores the
// block in one store transaction, then has the ground build it.
//
// The unlock button is trusted: only buyable tiles show it, and a tap is not checked again.
//
// Template "UIIsland/UIMap": the tile grid "Root/Scroll/Content" (a grid layout whose column count
// is the blocks per row) with tiles "UIMapItem (i)" (an image, a button "Unlock" with
// "Unlock/UIText"), "Root/BackBt". Layer Top.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "src/Island/World/Data/IslandRecords.h"
#include "src/VelkResFrame/UIBase_Size.h"

namespace Common {
class UIButton;
}

namespace Island {

class UIMap final : public VelkResFrame::UIBase_Size {
public:
    static constexpr const char* kNoCoins = "硬币不足";

    [[nodiscard]] Layer UILayer() const override { return Layer::Top; }
    [[nodiscard]] std::string UiPath() const override { return "UIIsland"; }

    /// The price of the next block with `owned` blocks owned.
    [[nodiscard]] static int Price(int owned);

    void OnInit() override;
    void AddClick(Common::UIButton* bt, int index);
    /// Recomputes the price and shows the buyable tiles.
    void Refresh();
    /// Buys the block of tile `index`.
    void UnlockClick(int index);
    /// Charges `price` coins and appends `point` to `ground`, stored together; false (and
    /// nothing changed) when the coins don't cover the price.
    static bool Purchase(int price, MapGroundData& ground, Point point);

    std::vector<engine::Handle<engine::GameObject>> mapItems;
    int width = 0;
    int height = 0;
    int totalCount = 0;
    /// Owned blocks, maps[column][row].
    std::vector<std::vector<bool>> maps;
    MapGroundData mapGroundData;
    int coinValue = 0;

protected:
    void OnShow() override {}

private:
    void SetTile(int index, bool owned);
};

}  // namespace Island
