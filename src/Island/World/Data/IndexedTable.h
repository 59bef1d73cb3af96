#pragma once
// A config table with indexes of its own: they are rebuilt from the rows whenever the rows
// change (load, reload or merge), so they never disagree with GetAllData().

#include <string>

#include "src/Common/TBL_CfgMgr.h"

namespace Island {

template <class T, class T1>
class IndexedTable : public Common::TBL_CfgMgr<T, T1> {
public:
    using Base = Common::TBL_CfgMgr<T, T1>;

    const Common::RowMap<T1>& LoadData() override {
        Base::LoadData();
        BuildIndex();
        return this->dDataObj;
    }
    const Common::RowMap<T1>& RestartLoadData(const std::string& json) override {
        Base::RestartLoadData(json);
        BuildIndex();
        return this->dDataObj;
    }
    const Common::RowMap<T1>& AddData(const std::string& json) override {
        Base::AddData(json);
        BuildIndex();
        return this->dDataObj;
    }

protected:
    IndexedTable() = default;
    /// Rebuilds the indexes from dDataObj.
    virtual void BuildIndex() = 0;
};

}  // namespace Island
