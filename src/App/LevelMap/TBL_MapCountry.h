#pragma once
// Countries along the map: every `levelGap` levels make one country, with a localised name and
// two trivia texts (language keys "Country_Country_<key>", "Country_Trivia1_<key>" and
// "Country_Trivia2_<key>").

#include <string>
#include <string_view>
#include <utility>

#include "src/Common/TBL_CfgMgr.h"

namespace LevelMap {

struct TBL_MapCountryData : Common::TBL_DataKey {
    int Key = 0;
    int Area = 0;
    std::string Country;
    std::string Content;
    std::string Trivia1;
    std::string Trivia2;

    [[nodiscard]] std::string Only_Key() const override { return std::to_string(Key); }
};
COVE_JSON_RECORD(TBL_MapCountryData, Key, Area, Country, Content, Trivia1, Trivia2)

class TBL_MapCountry final : public Common::TBL_CfgMgr<TBL_MapCountry, TBL_MapCountryData> {
public:
    static constexpr std::string_view kTableName = "TBL_MapCountry";

    int maxKey = 196;
    int levelGap = 5;

    /// The level's country key, and whether it is within maxKey.
    [[nodiscard]] std::pair<int, bool> GetKey(int level) const;
    /// The level's place in its country (0 … levelGap − 1), −1 beyond the last country.
    [[nodiscard]] int GetIndex(int level) const;
    /// The row of the level's country; null beyond maxKey or without a row.
    [[nodiscard]] RowPtr GetData_Lv(int level) const;
    /// Trivia text `triviaNum` (two per country): the country's name, a blank and the text;
    /// false and an empty text beyond the last country.
    [[nodiscard]] std::pair<bool, std::string> GetTrivia(int triviaNum) const;

private:
    friend class Common::TBL_CfgMgr<TBL_MapCountry, TBL_MapCountryData>;
    TBL_MapCountry() = default;
    [[nodiscard]] int Gap() const { return levelGap > 0 ? levelGap : 1; }
};

}  // namespace LevelMap
