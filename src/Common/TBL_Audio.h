#pragma once
// The audio table: one row per sound or music, addressed by its integer key. The row names the
// clip (in the asset folder "Audio") and gives its volume in percent and whether it loops.

#include <string>
#include <string_view>

#include "src/Common/TBL_CfgMgr.h"

namespace Common {

struct TBL_AudioData : TBL_DataKey {
    int Key = 0;
    /// Clip asset name in "Audio"; also the name of the clip's players.
    std::string name;
    /// Carried, not read by the player.
    int type = 0;
    /// Percent: 100 is full volume.
    int volume = 100;
    /// The 2D sound or music player loops.
    bool loop = false;
    /// Carried, not read by the player.
    std::string r;

    [[nodiscard]] std::string Only_Key() const override { return std::to_string(Key); }
};
COVE_JSON_RECORD(TBL_AudioData, Key, name, type, volume, loop, r)

class TBL_Audio final : public TBL_CfgMgr<TBL_Audio, TBL_AudioData> {
public:
    static constexpr std::string_view kTableName = "TBL_Audio";
};

}  // namespace Common
