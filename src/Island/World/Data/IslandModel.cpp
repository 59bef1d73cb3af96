/*
 * Puts items into the backpack and tells listeners to refresh. The AddBp overloads turn numbers
 * into item names and meet in the name version, which tests for room before BackpackMgr adds and
 * saves. AddBpDic plans a whole batch first, then hands it over in one call.
 */
#include "src/Island/World/Data/IslandModel.h"

#include <string>

#include "engine/core/Transform.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Scene/BaseFx.h"
#include "src/Island/World/Scene/FxControl.h"

namespace Island {

int64_t IslandModel::AddBp(int bpType, int64_t count) {
    return AddBp(BpItemName(bpType), count);
}

int64_t IslandModel::AddBp(BpItemType bpType, int64_t count) {
    return AddBp(BpItemName(bpType), count);
}

int64_t IslandModel::AddBp(std::string_view key, int64_t count) {
    // A refusal returns the full count and broadcasts nothing, as the contents did not change.
    if (!PD_CanInBp(key)) return count;
    const int64_t left = BackpackMgr::Instance().Add(key, count);
    DataUpdate(IslandModelEvent::RefreshGoods);
    return left;
}

bool IslandModel::PD_CanInBp(BpItemType type) const {
    return PD_CanInBp(BpItemName(type));
}

bool IslandModel::PD_CanInBp(std::string_view key) const {
    const BackpackMgr& bp = BackpackMgr::Instance();
    return bp.HasFreeStack() || bp.Contains(key);
}

BpCountDic IslandModel::AddBpDic(const BpCountDic& items) {
    BackpackMgr& bp = BackpackMgr::Instance();
    // Can be negative, since BackpackMgr::Set ignores capacity; new kinds are then all refused.
    const int free = IslandPrefs::Instance().BackpackCapacity() - bp.StackCount();
    int taken = 0;
    BpCountDic accepted;
    BpCountDic refused;
    for (const auto& [name, count] : items) {
        if (bp.Contains(name)) {
            accepted[name] = count;
        } else if (taken < free) {
            accepted[name] = count;
            // The backpack is untouched during this loop, so planned stacks are counted here. With
            // 28 allowed and 27 held, the first new kind is accepted and the second refused.
            ++taken;
        } else {
            refused[name] = count;
        }
    }
    if (!accepted.empty()) {
        // What the backpack still refuses (a stack at its limit) goes back to the caller too.
        for (const auto& [name, count] : bp.AddDic(accepted)) refused[name] = count;
    }
    DataUpdate(IslandModelEvent::RefreshGoods);
    return refused;
}

void IslandModel::Reward(int rewardType, int rewardCount, engine::Vector3 worldPos) {
    // The popup is optional: without a pool or an effect from it, the items are still added below.
    if (FxControl* pool = FxControl::Instance()) {
        if (BaseFx* fx = pool->GetItem(FxName::Fx_ObjReward)) {
            fx->transform()->SetPosition(worldPos);
            fx->Init(BackpackMgr::GetIcon(rewardType), rewardCount);
            pool->RecoveryItem(FxName::Fx_ObjReward, fx, 2);
        }
    }
    AddBp(rewardType, rewardCount);
}

}  // namespace Island
