#pragma once
// The island's model: broadcasts IslandModelEvent to its listeners (map objects, robots, the
// robot dispatcher, the work trigger, the top bar) and offers the capacity-aware ways of putting
// items into the backpack. A new kind of item fits while a stack is free; an item already held
// always fits.
//
// Main thread only.

#include <cstdint>
#include <string_view>

#include "engine/util/MathTypes.h"
#include "src/Common/BaseModel.h"
#include "src/Island/World/Data/BackpackMgr.h"
#include "src/Island/World/Data/BpItemType.h"
#include "src/Island/World/Data/IslandModelEvent.h"

namespace Island {

class IslandModel final : public Common::BaseModel<IslandModel> {
public:
    using ModelCore::DataUpdate;
    void DataUpdate(IslandModelEvent code) { ModelCore::DataUpdate(code); }

    /// Adds the items when they fit (and broadcasts RefreshGoods); otherwise nothing happens.
    /// Returns the count that was not added.
    int64_t AddBp(int bpType, int64_t count);
    int64_t AddBp(BpItemType bpType, int64_t count);
    int64_t AddBp(std::string_view key, int64_t count);
    /// A free stack, or a stack of the item already held.
    [[nodiscard]] bool PD_CanInBp(BpItemType type) const;
    [[nodiscard]] bool PD_CanInBp(std::string_view key) const;
    /// Adds every entry that fits, in order (new kinds while stacks are free), as one save;
    /// broadcasts RefreshGoods; returns the refused entries (empty when everything fitted).
    BpCountDic AddBpDic(const BpCountDic& items);
    /// A reward popup with the item's icon and count at `worldPos` (when the island's effect pool
    /// lives), and the items added with AddBp.
    void Reward(int rewardType, int rewardCount, engine::Vector3 worldPos);

private:
    friend class Common::BaseModel<IslandModel>;
    IslandModel() = default;
};

}  // namespace Island
