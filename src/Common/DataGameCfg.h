#pragma once
// Sample table of the foundation: one field of every kind a table row can hold.

#include <string>
#include <vector>

#include "src/Common/TBL_CfgMgr.h"

namespace Common {

enum class enType { en_0 = 0, en_1 = 1, en_2 = 2, en_3 = 3, en_4 = 4 };

/// Written as its integer; read from an integer 0..4 or a member name ("en_2").
void to_json(engine::Json& j, const enType& value);
void from_json(const engine::Json& j, enType& value);

struct DataGameType : TBL_DataKey {
    int id = 0;
    std::string str;
    double dou = 0.0;
    bool bo = false;
    enType en = enType::en_0;
    std::vector<int> li_i;
    std::vector<double> li_d;
    std::vector<bool> li_b;
    std::vector<enType> li_e;
    std::vector<std::string> li_s;

    [[nodiscard]] std::string Only_Key() const override { return std::to_string(id); }
};

/// Every field present is read with range checks; one of the wrong type (or a list with one
/// wrong element) keeps its default with a warning.
void to_json(engine::Json& j, const DataGameType& row);
void from_json(const engine::Json& j, DataGameType& row);

class DataGameCfg final : public TBL_CfgMgr<DataGameCfg, DataGameType> {
public:
    static constexpr std::string_view kTableName = "DataGameCfg";
};

}  // namespace Common
