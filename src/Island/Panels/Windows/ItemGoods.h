#pragma once
// What the item windows (reward popup, backpack, item grid, details) read and change of the
// island's goods: coins, backpack stacks, capacity, item rows and icons. One place, so a reward's
// payout is one call and the windows don't each spell out the stores.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/util/BigInt.h"

namespace Island::ItemGoods {

/// The item row fields the windows show.
struct ItemRow {
    int numKey = 0;
    std::string name;
    std::string content;
    int64_t coin = 0;
    bool canUse = false;
    std::string clickText;
};

/// The item name of a value ("Crop_3" for 2003); its decimal text when it is no item.
[[nodiscard]] std::string NameOf(int bpType);
/// The backpack count of an item (0 without a stack).
[[nodiscard]] int64_t Held(const std::string& name);
[[nodiscard]] int64_t Held(int bpType);
/// The stacks in backpack order (counts as stored, zeros included).
[[nodiscard]] std::vector<std::pair<std::string, int64_t>> Stacks();
/// The item's icon from the packed atlas "BpImg"; nullptr when it has none.
[[nodiscard]] std::shared_ptr<engine::Sprite> Icon(const std::string& name);
[[nodiscard]] std::shared_ptr<engine::Sprite> Icon(int bpType);
/// The item table row; none when the item has no row.
[[nodiscard]] std::optional<ItemRow> Row(const std::string& name);

[[nodiscard]] int Capacity();
void SetCapacity(int capacity);
/// Largest capacity the backpack window may reach (168), and what one rewarded ad adds (14).
[[nodiscard]] int CapacityMax();
[[nodiscard]] int ExtendSize();

/// The island's coin balance.
[[nodiscard]] engine::BigInt Coins();
/// Adds `count` island coins (the balance clamps itself).
void AddCoins(int64_t count);
/// Adds `count` of an item to the backpack (a new stack only while a stack is free) and
/// refreshes the tool table's owned flag; returns how many did not fit.
int64_t AddItem(int bpType, int64_t count);
/// Tells the island's listeners (the top bar) that coins or the backpack changed.
void RefreshGoods();

}  // namespace Island::ItemGoods
