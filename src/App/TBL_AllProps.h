#pragma once
// The goods' icons and booster prices, one row per AllPropsType value.

#include <memory>
#include <string>

#include "src/App/AllPropsType.h"
#include "src/Common/TBL_CfgMgr.h"

namespace engine {
class Sprite;
}

namespace App {

struct TBL_AllPropsData : Common::TBL_DataKey {
    /// An AllPropsType value.
    int Key = 0;
    /// The icon: sprite SpriteName of the atlas AtlasName (folder "Atlas").
    std::string AtlasName;
    std::string SpriteName;
    /// Coin price of one booster, before the progress rate.
    int NeedCoin = 0;
    /// Remark; not read.
    std::string r;

    [[nodiscard]] std::string Only_Key() const override { return std::to_string(Key); }
};
COVE_JSON_RECORD(TBL_AllPropsData, Key, AtlasName, SpriteName, NeedCoin, r)

class TBL_AllProps final : public Common::TBL_CfgMgr<TBL_AllProps, TBL_AllPropsData> {
public:
    static constexpr std::string_view kTableName = "TBL_AllProps";

    /// The icon of a kind of goods; nullptr (logged) without a row or sprite.
    [[nodiscard]] std::shared_ptr<engine::Sprite> GetPropsSprite(AllPropsType allPropsType) const;

private:
    friend class Common::TBL_CfgMgr<TBL_AllProps, TBL_AllPropsData>;
    TBL_AllProps() = default;
};

}  // namespace App
