#pragma once
// The maps of levels and how each is paid for. Nothing in the game reads it yet; the rows keep
// the format readable.

#include <string>

#include "src/App/Game/CardTypes.h"
#include "src/App/Game/PropsTypes.h"
#include "src/Common/TBL_CfgMgr.h"

namespace Game {

GAME_INT_ENUM_JSON(MapPriceType)

struct TBL_MapData : Common::TBL_DataKey {
    int Key = 0;
    std::string MapName;
    Game::MapPriceType MapPriceType = Game::MapPriceType::Free;
    Game::MapPriceType MapPriceType_Additional = Game::MapPriceType::Free;
    int Price1 = 0;
    int Price2 = 0;
    int PurchaseKey = 0;
    /// Level buttons on the map.
    int PointCount = 0;

    [[nodiscard]] std::string Only_Key() const override { return std::to_string(Key); }
};
COVE_JSON_RECORD(TBL_MapData, Key, MapName, MapPriceType, MapPriceType_Additional, Price1, Price2,
                 PurchaseKey, PointCount)

class TBL_Map final : public Common::TBL_CfgMgr<TBL_Map, TBL_MapData> {
public:
    static constexpr std::string_view kTableName = "TBL_Map";

private:
    friend class Common::TBL_CfgMgr<TBL_Map, TBL_MapData>;
    TBL_Map() = default;
};

}  // namespace Game
