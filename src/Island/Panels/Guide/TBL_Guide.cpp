/*
 * Lists what a step pays as rows for the reward window, the coins ahead of the items.
 */
#include "src/Island/Panels/Guide/TBL_Guide.h"

#include "src/Island/Panels/Windows/ItemGoods.h"
#include "src/Island/World/Scene/ResIslandMgr.h"

namespace Island {

std::vector<UIRewardData> TBL_Guide::GetRewardData(const TBL_GuideData& data) {
    std::vector<UIRewardData> rows;
    if (data.rewardCoin > 0)
        rows.emplace_back(
            OtherItemType::Coin,
            ResIslandMgr::LoadSpriteWithAtlas(ResIslandMgr::kAtlasFolder, ResIslandMgr::kIconAtlas, "Coin"),
            data.rewardCoin);
    for (size_t i = 0; i < data.rewardTypes.size(); ++i) {
        const int bpType = data.rewardTypes[i];
        // With types {5, 7} and counts {3}, item 7 gets a count of 1; counts beyond the last type
        // are ignored.
        const int count = i < data.rewardCounts.size() ? data.rewardCounts[i] : 1;
        rows.emplace_back(bpType, ItemGoods::Icon(bpType), count);
    }
    return rows;
}

}  // namespace Island
