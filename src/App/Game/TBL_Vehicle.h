#pragma once
// The vehicles that drive along the level map, sold in the decoration shop; each raises the
// coins of a won level by its percentage. The selected row's key is GamePrefs::CurVehicleKey.

#include <string>

#include "src/Common/TBL_CfgMgr.h"

namespace Game {

struct TBL_VehicleData : Common::TBL_DataKey {
    int Key = 0;
    /// Sprite name in the atlas "UIAdorn".
    std::string Name;
    /// Price in coins (0: free).
    int NeedCoin = 0;
    /// Percent added to a level's coins.
    int CoinGrow = 0;
    /// Language key of the bonus text; its placeholder {0} takes the percentage.
    std::string CoinGrowText;

    /// CoinGrow as a fraction (15 → 0.15).
    [[nodiscard]] float CoinGrowValue() const { return static_cast<float>(CoinGrow) / 100.0f; }
    [[nodiscard]] std::string Only_Key() const override { return std::to_string(Key); }
};
COVE_JSON_RECORD(TBL_VehicleData, Key, Name, NeedCoin, CoinGrow, CoinGrowText)

class TBL_Vehicle final : public Common::TBL_CfgMgr<TBL_Vehicle, TBL_VehicleData> {
public:
    static constexpr std::string_view kTableName = "TBL_Vehicle";

private:
    friend class Common::TBL_CfgMgr<TBL_Vehicle, TBL_VehicleData>;
    TBL_Vehicle() = default;
};

}  // namespace Game
