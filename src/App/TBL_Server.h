#pragma once
// The web addresses the app uses, by row: 1 the base of downloadable assets, 2 the network-time
// service (whole seconds since 1970 as decimal text), 8 the privacy-policy page, 9 the
// interstitial pacing text.

#include <string>

#include "src/Common/TBL_CfgMgr.h"

namespace App {

struct TBL_ServerData : Common::TBL_DataKey {
    int Key = 0;
    std::string Url;
    /// Remark; not read.
    std::string r;

    [[nodiscard]] std::string Only_Key() const override { return std::to_string(Key); }
};
COVE_JSON_RECORD(TBL_ServerData, Key, Url, r)

class TBL_Server final : public Common::TBL_CfgMgr<TBL_Server, TBL_ServerData> {
public:
    static constexpr std::string_view kTableName = "TBL_Server";

    static constexpr int kAssetBaseRow = 1;
    static constexpr int kTimeRow = 2;
    static constexpr int kPrivacyRow = 8;
    static constexpr int kAdPacingRow = 9;

    /// The Url of row `key`; the empty text (logged) without that row.
    [[nodiscard]] std::string GetUrl(int key) const {
        if (auto row = GetData(key)) return row->Url;
        engine::Log::Error("TBL_Server: no row ", key);
        return {};
    }

private:
    friend class Common::TBL_CfgMgr<TBL_Server, TBL_ServerData>;
    TBL_Server() = default;
};

}  // namespace App
