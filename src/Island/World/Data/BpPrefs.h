#pragma once
// The backpack's store: its stacks under the prefix "BpPrefs". BackpackMgr keeps the stacks in
// memory and writes them here after every change. A stored dictionary that doesn't parse reads
// as empty and is kept under a backup entry (IslandStoreBase) before it is written again.
//
// Main thread only.

#include <string>
#include <vector>

#include "engine/util/Json.h"
#include "src/Island/World/Data/IslandRecords.h"
#include "src/Island/World/Data/IslandStoreBase.h"

namespace Island {

/// Backpack stacks by item name, in insertion order.
using BpItemsDataDic = engine::JsonDict<BpItemsData>;

class BpPrefs final : public IslandStoreBase<BpPrefs> {
public:
    [[nodiscard]] Island::BpItemsDataDic BpItemsDataDic() {
        return ReadCollection<Island::BpItemsDataDic>("BpItemsDataDic");
    }
    void SetBpItemsDataDic(const Island::BpItemsDataDic& value) { WriteRecord("BpItemsDataDic", value); }
    /// An older list of stacks; nothing uses it. Reading logs the raw text.
    [[nodiscard]] std::vector<BpItemsData> BpItemsDatas();
    void SetBpItemsDatas(const std::vector<BpItemsData>& value) { WriteRecord("BpItemsDatas", value); }
    /// An older capacity; nothing uses it (IslandPrefs::BackpackCapacity is the one).
    [[nodiscard]] int BackpackCapacity() { return GetInt("BackpackCapacity", 30); }
    void SetBackpackCapacity(int value) { SetInt("BackpackCapacity", value); }

protected:
    void Init(std::string key) override;

private:
    friend class Common::BaseGamePrefsSecret<BpPrefs>;
    BpPrefs() = default;
};

}  // namespace Island
