#pragma once
// The tech tree: twelve lines of bonuses, one row per line and level (in level order), and the
// current bonus of each line from its stored level (IslandPrefs::UITechTreeItemLevel). Objects
// that use a bonus register a listener, which is called at once with the current value and again
// after every upgrade of its line.
//
// A listener is tied to its owner: an engine object, or any owner that keeps a shared token
// alive. Once the owner is gone the listener is never called again and its entry is dropped, so
// the lists don't grow with every island visit.
//
// Line types: 1 crop growth, 2 crop yield, 3 animal product timer, 4 animal meat timer, 5 cooking
// speed, 6 warehouse capacity, 7 selling price, 8 none, 9 robot work, 10 robot movement, 11
// player work, 12 player movement.
//
// Main thread only.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "src/Island/World/Data/IndexedTable.h"

namespace engine {
class Object;
struct ObjectLife;
}  // namespace engine

namespace Island {

struct TBL_TechTreeData : Common::TBL_DataKey {
    int Key = 0;
    /// The line, 1 … 12.
    int type = 0;
    /// Player level needed for this row's level.
    int needLevel = 0;
    /// The line's bonus at this level.
    double value = 0;
    std::string content;
    std::string nextContent;
    /// Price of reaching this level.
    int needCoin = 0;

    [[nodiscard]] std::string Only_Key() const override { return std::to_string(Key); }
};
COVE_JSON_RECORD(TBL_TechTreeData, Key, type, needLevel, value, content, nextContent, needCoin)

class TBL_TechTree final : public IndexedTable<TBL_TechTree, TBL_TechTreeData> {
public:
    static constexpr std::string_view kTableName = "TBL_TechTree";
    using Listener = std::function<void(float)>;
    using RowList = std::vector<RowPtr>;

    /// Number of lines.
    static constexpr int typeCount = 12;

    /// Line → rows (index = level − 1), in table order.
    std::map<int, RowList> dic;
    /// Line → current bonus.
    std::map<int, float> values;

    /// Reads the stored level of the line: the bonus becomes that level's row value; a level of
    /// 0, or one without a row, changes nothing.
    void SetData(int type);
    void SetAllData();
    /// The line's rows; empty for a line without rows.
    [[nodiscard]] const RowList& GetDatas(int type) const;
    /// The current bonus; 0 for a line without a stored level.
    [[nodiscard]] float GetValue(int type) const;

    /// Registers `listener` for the line, owned by the engine object `owner`, and calls it at once
    /// with the current bonus.
    void AddAction(int type, const engine::Object& owner, Listener listener);
    /// The same for any owner: the listener lives as long as `owner` does.
    void AddAction(int type, std::weak_ptr<const void> owner, Listener listener);
    /// After the line's level was stored: re-reads it and calls every live listener of the line
    /// with the new bonus, in registration order.
    void UpLevel(int type);

    /// Live listeners of a line.
    [[nodiscard]] size_t ListenerCount(int type) const;

protected:
    void BuildIndex() override;

private:
    friend class Common::TBL_CfgMgr<TBL_TechTree, TBL_TechTreeData>;
    TBL_TechTree() = default;

    struct Action {
        std::weak_ptr<engine::ObjectLife> object;
        std::weak_ptr<const void> token;
        bool ownedByObject = false;
        Listener call;
        [[nodiscard]] bool Live() const;
    };
    void Add(int type, Action action);
    void DropDead(int type);

    std::map<int, std::vector<Action>> actions;
    /// Calls in progress; dead entries are only dropped outside them.
    int calling_ = 0;
};

}  // namespace Island
