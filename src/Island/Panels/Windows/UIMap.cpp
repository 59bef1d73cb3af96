/*
 * Keeps a grid of owned blocks and offers their free neighbours for sale. OnInit fills the grid
 * from the stored points and paints the tiles; Refresh then derives the price and the buyable
 * tiles from it. A tap runs Purchase, marks the block in the grid, refreshes and tells the ground.
 * Stored points count from the middle of the map, while maps and the tiles count from 0, so each
 * crossing adds or subtracts half the size.
 */
#include "src/Island/Panels/Windows/UIMap.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/storage/PrefStore.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/Common/BigIntegerFormatter.h"
#include "src/Common/UIButton.h"
#include "src/Island/Panels/Windows/ItemGoods.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Grid/MapGroundControl.h"
#include "src/Island/World/Grid/UtilsIsland.h"
#include "src/Island/World/IAppFace.h"

namespace Island {

int UIMap::Price(int owned) {
    // One owned block gives 0, two give 20² = 400 and three give 40² = 1600.
    const int root = 20 * owned - 20;
    return root * root;
}

void UIMap::OnInit() {
    UIBase_Size::OnInit();
    const engine::Vector3Int blocks = UtilsIsland::GroundLayoutCount();
    width = blocks.x;
    height = blocks.y;
    // A negative size is raised to 0, as the cast to size_t would turn it into a huge allocation.
    maps.assign(static_cast<size_t>(std::max(width, 0)),
                std::vector<bool>(static_cast<size_t>(std::max(height, 0)), false));
    mapGroundData = IslandPrefs::Instance().MapGroundData().value_or(MapGroundData{});
    for (const Point& p : mapGroundData.points) {
        // On a map 5 blocks wide, the stored x of −2 becomes column 0 and 2 becomes column 4. A
        // point outside the map marks no tile but stays in mapGroundData, so the next purchase
        // stores it again.
        const int x = p.x + width / 2, y = p.y + height / 2;
        if (x >= 0 && x < width && y >= 0 && y < height) maps[x][y] = true;
    }
    engine::GameObject* content = Find("Root/Scroll/Content");
    const auto* layout = content ? content->GetComponent<engine::GridLayoutGroup>() : nullptr;
    const int columns = layout ? layout->constraintCount() : 0;
    // The tile grid is taken to be square. Without a layout there are no tiles at all.
    totalCount = columns * columns;
    mapItems.clear();
    for (int i = 0; i < totalCount; ++i) {
        engine::GameObject* tile = Find(content, "UIMapItem (" + std::to_string(i) + ")", false);
        // A missing tile is stored as an empty handle too, so that position i in mapItems remains
        // tile i.
        mapItems.emplace_back(tile);
        if (!tile) continue;
        const auto [x, y] = UtilsIsland::GetPositionFromIndex(i, width, height);
        // The index is tested first because the grid may have more tiles than the map has blocks,
        // and those have no cell in maps.
        SetTile(i, i < width * height && maps[x][y]);
        AddClick(Find<Common::UIButton>(tile, "Unlock", false), i);
    }
    if (auto* back = Find<Common::UIButton>("Root/BackBt")) back->OnClick([this] { Close(); });
    Refresh();
}

void UIMap::AddClick(Common::UIButton* bt, int index) {
    if (bt) bt->OnClick([this, index] { UnlockClick(index); });
}

void UIMap::SetTile(int index, bool owned) {
    engine::GameObject* tile = index < static_cast<int>(mapItems.size()) ? mapItems[index].Get() : nullptr;
    if (!tile) return;
    if (auto* image = tile->GetComponent<engine::Image>()) image->SetEnabled(owned);
    // The button is hidden for owned and unowned tiles alike; Refresh shows it again where a block
    // can be bought.
    if (auto* unlock = tile->transform()->Find("Unlock")) unlock->gameObject()->SetActive(false);
}

void UIMap::Refresh() {
    int owned = 0;
    std::vector<Point> buyable;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!maps[x][y]) continue;
            ++owned;
            // A free block between two owned ones is reached twice, so it is looked up before
            // being added.
            for (const Point& p : UtilsIsland::GetAroundPoints(x, y, width, height))
                if (!maps[p.x][p.y] && std::find(buyable.begin(), buyable.end(), p) == buyable.end())
                    buyable.push_back(p);
        }
    coinValue = Price(owned);
    for (const Point& p : buyable) {
        const int index = UtilsIsland::GetIndexFromPosition(p.x, p.y, width, height);
        if (index >= static_cast<int>(mapItems.size()) || !mapItems[index]) continue;
        engine::GameObject* tile = mapItems[index].Get();
        if (auto* image = tile->GetComponent<engine::Image>()) image->SetEnabled(false);
        if (auto* unlock = tile->transform()->Find("Unlock")) {
            unlock->gameObject()->SetActive(true);
            if (auto* text = Find<engine::Text>(unlock->gameObject(), "UIText", false))
                text->SetText(Common::BigIntegerFormatter::IntToStr(coinValue));
        }
    }
}

bool UIMap::Purchase(int price, MapGroundData& ground, Point point) {
    IslandPrefs& prefs = IslandPrefs::Instance();
    // Coins equal to the price are enough, and a price of 0 passes with an empty purse.
    if (prefs.Coin() < price) return false;
    // The price and the block are one purchase: both stored or neither.
    engine::PrefBatch batch;
    prefs.SetCoin(prefs.Coin() - price);
    // ground is the caller's own record, changed in place, so it stays in step with what is
    // stored. A refusal returns before touching it.
    ground.points.push_back(point);
    prefs.SetMapGroundData(ground);
    if (!batch.Commit())
        engine::Log::Error("UIMap: the purchase of block ", point.x, ",", point.y, " is not stored yet");
    return true;
}

void UIMap::UnlockClick(int index) {
    const auto [x, y] = UtilsIsland::GetPositionFromIndex(index, width, height);
    const Point point{x - width / 2, y - height / 2};
    // coinValue dates from the last Refresh, so the amount charged is the one written on the
    // button.
    if (!Purchase(coinValue, mapGroundData, point)) {
        AppFace::Instance().NoticeMsg(kNoCoins);
        return;
    }
    ItemGoods::RefreshGoods();
    SetTile(index, true);
    if (index < static_cast<int>(mapItems.size()) && mapItems[index])
        if (auto* image = mapItems[index]->GetComponent<engine::Image>()) image->SetEnabled(true);
    // The grid has to be marked before Refresh, which counts the owned blocks and finds the new
    // neighbours from it.
    if (x >= 0 && x < width && y >= 0 && y < height) maps[x][y] = true;
    Refresh();
    if (auto* ground = MapGroundControl::Instance()) ground->UnlockNewMap({point.x, point.y, 0});
}

}  // namespace Island
