#pragma once
// The table backgrounds of the card game, sold in the decoration shop. The selected row's key
// is GamePrefs::CurGameBgKey; the game scene shows the template "BG" + key (GameBgControl).

#include <string>

#include "src/Common/TBL_CfgMgr.h"

namespace Game {

struct TBL_BackgroundData : Common::TBL_DataKey {
    int Key = 0;
    /// Sprite name of the row's icon in the atlas "UIAdorn".
    std::string Name;
    /// Price in coins (0: free).
    int NeedCoin = 0;

    [[nodiscard]] std::string Only_Key() const override { return std::to_string(Key); }
};
COVE_JSON_RECORD(TBL_BackgroundData, Key, Name, NeedCoin)

class TBL_Background final : public Common::TBL_CfgMgr<TBL_Background, TBL_BackgroundData> {
public:
    static constexpr std::string_view kTableName = "TBL_Background";

private:
    friend class Common::TBL_CfgMgr<TBL_Background, TBL_BackgroundData>;
    TBL_Background() = default;
};

}  // namespace Game
