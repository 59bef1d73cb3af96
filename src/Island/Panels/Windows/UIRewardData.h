#pragma once
// One reward row of the island's reward windows, the offline rewards and the guide table: a
// backpack item (type 1) or other goods (type 2, coins), with its icon and amount. A small value
// record, copied by value.

#include <memory>

#include "engine/render/Texture.h"

namespace Island {

/// Goods that are not backpack items.
enum class OtherItemType { None = 0, Coin = 1 };

struct UIRewardData {
    /// A backpack item (a BpItemType value).
    UIRewardData(int bpType, std::shared_ptr<engine::Sprite> sprite, int count)
        : bpType(bpType), sprite(std::move(sprite)), count(count), type(1) {}
    /// Other goods.
    UIRewardData(OtherItemType otherItemType, std::shared_ptr<engine::Sprite> sprite, int count)
        : otherItemType(otherItemType), sprite(std::move(sprite)), count(count), type(2) {}

    [[nodiscard]] bool IsBpType() const { return type == 1; }

    /// The item; 0 for other goods.
    int bpType = 0;
    /// Other goods; None for backpack items.
    OtherItemType otherItemType = OtherItemType::None;
    std::shared_ptr<engine::Sprite> sprite;
    int count = 0;
    /// 1 = backpack item, 2 = other goods.
    int type = 0;
};

}  // namespace Island
