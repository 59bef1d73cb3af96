#pragma once
// The island's sounds, in the common audio table's row format: the island scene merges them into
// TBL_Audio (rows already there win) and loads their clips. 101-105 tool work, 107 a sale, 108
// reward rows, 109-114 the animals (108 + animal key), 115 the island music.

#include <string>
#include <string_view>

#include "src/Common/TBL_Audio.h"
#include "src/Common/TBL_CfgMgr.h"

namespace Island {

using TBL_Audio_IslandData = Common::TBL_AudioData;

class TBL_Audio_Island final : public Common::TBL_CfgMgr<TBL_Audio_Island, TBL_Audio_IslandData> {
public:
    static constexpr std::string_view kTableName = "TBL_Audio_Island";

private:
    friend class Common::TBL_CfgMgr<TBL_Audio_Island, TBL_Audio_IslandData>;
    TBL_Audio_Island() = default;
};

}  // namespace Island
