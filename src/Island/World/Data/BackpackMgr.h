#pragma once
// The backpack: stacks of items keyed by item name, in insertion order, at most
// IslandPrefs::BackpackCapacity stacks; counts within a stack are 64-bit. Loaded from BpPrefs on
// first use (stacks of count 0 or less are dropped and the cleaned backpack saved) and written
// back after every change, each change as one write.
//
// Adds report what did not fit: a new kind of item is refused when every stack is taken, and a
// stack never passes the 64-bit limit (the excess is refused). Callers that must tell the player
// show "背包已满" themselves.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/Json.h"
#include "src/Island/World/Data/BpItemType.h"
#include "src/Island/World/Data/BpPrefs.h"
#include "src/Island/World/Data/TBL_Backpack.h"
#include "src/VelkResFrame/BaseControl.h"

namespace engine {
class Sprite;
}

namespace Island {

/// Items by name with a count, in order: what is put in, or what was refused.
using BpCountDic = engine::JsonDict<int>;

class BackpackMgr final : public VelkResFrame::GameCore::BaseControl<BackpackMgr> {
public:
    using RowPtr = std::shared_ptr<const TBL_BackpackData>;

    [[nodiscard]] const BpItemsDataDic& BpItemDic() const { return bpItemDic; }
    /// Number of stacks held.
    [[nodiscard]] int StackCount() const { return static_cast<int>(bpItemDic.size()); }

    /// The item's icon in the packed atlas "BpImg"; nullptr when it has none.
    [[nodiscard]] static std::shared_ptr<engine::Sprite> GetIcon(int bpType);
    [[nodiscard]] static std::shared_ptr<engine::Sprite> GetIcon(std::string_view name);

    /// Adds without saving; returns the count that did not fit (0 when all went in).
    int64_t AddBp(std::string_view bpType, int64_t count);
    /// Adds and saves; returns the count that did not fit.
    int64_t Add(std::string_view bpType, int64_t count);
    int64_t Add(int bpType, int64_t count);
    /// Adds every entry in order and saves once; returns what did not fit.
    BpCountDic AddDic(const BpCountDic& items);
    /// Sets a stack's count and saves (no capacity test); 0 or less removes the stack (and saves
    /// only when there was one).
    void Set(BpItemType bpType, int64_t count);
    /// Removes every stack and saves.
    void ClearBackpack();

    [[nodiscard]] int64_t GetCount(int bpType) const;
    [[nodiscard]] int64_t GetCount(BpItemType bpType) const;
    [[nodiscard]] int64_t GetCount(std::string_view bpType) const;
    /// The item's TBL_Backpack row; none when missing (a value that is no member looks up its
    /// decimal text).
    [[nodiscard]] RowPtr GetData(int bpType) const;
    [[nodiscard]] RowPtr GetData(std::string_view bpKey) const;
    /// Every item row, in table order.
    [[nodiscard]] std::vector<RowPtr> GetAllData() const;
    [[nodiscard]] static BpItemsData GetNewItem(std::string_view bpType, int64_t count, int quality);

    /// Whether a new kind of item would get a stack.
    [[nodiscard]] bool HasFreeStack() const;
    [[nodiscard]] bool Contains(std::string_view bpType) const;

    /// Writes the stacks to BpPrefs: the one place the backpack is stored.
    void Save();
    void Log() const {}

protected:
    void Init() override;

private:
    friend class VelkResFrame::GameCore::BaseControl<BackpackMgr>;
    BackpackMgr() = default;

    BpItemsDataDic bpItemDic;
};

}  // namespace Island
