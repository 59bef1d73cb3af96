#pragma once
// The item table: one row per item, keyed by the item's member name ("Crop_3"), with its display
// texts, base price, rarity and use button. Read through BackpackMgr::GetData and GetAllData.

#include <string>
#include <string_view>

#include "src/Common/TBL_CfgMgr.h"

namespace Island {

struct TBL_BackpackData : Common::TBL_DataKey {
    /// The item's BpItemType member name.
    std::string Key;
    /// The item's BpItemType value.
    int numKey = 0;
    bool isCooking = false;
    std::string name;
    std::string content;
    /// Base price.
    int coin = 0;
    int rarity = 0;
    bool isOnly = false;
    bool canUse = false;
    /// Use-button text.
    std::string clickText;

    [[nodiscard]] std::string Only_Key() const override { return Key; }
};
COVE_JSON_RECORD(TBL_BackpackData, Key, numKey, isCooking, name, content, coin, rarity, isOnly, canUse,
                 clickText)

class TBL_Backpack final : public Common::TBL_CfgMgr<TBL_Backpack, TBL_BackpackData> {
public:
    static constexpr std::string_view kTableName = "TBL_Backpack";

private:
    friend class Common::TBL_CfgMgr<TBL_Backpack, TBL_BackpackData>;
    TBL_Backpack() = default;
};

}  // namespace Island
