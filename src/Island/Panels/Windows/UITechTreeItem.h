#pragma once
// One line of the tech tree window: the line's level, its effect now and at the next level, and
// two ways up one level: island coins or a rewarded ad. A line goes no further than its last row
// or level 30, and not while its level has reached the player's level (the lock covers both
// buttons, naming the level needed). A raise is stored and applied at once (TBL_TechTree::UpLevel).
//
// Children of the line: "UpLevel/UIText", "ContentText", "NextValueText", "CoinUpBt" with
// "CoinUpBt/UIText" (price), "AdUpBt", "LockObj" with "LockObj/UIText".
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "src/Common/UIButton.h"
#include "src/Common/UIText.h"
#include "src/Island/World/Data/TBL_TechTree.h"

namespace Island {

class UITechTreeItem {
public:
    /// The highest level of any line.
    static constexpr int kMaxLevel = 30;
    /// The ad type of island rewarded ads.
    static constexpr int kAdType = 0;

    /// Binds the line's view to its rows (in level order; the line's type is the first row's).
    void Init(engine::GameObject* view, TBL_TechTree::RowList rows);
    /// Shows the stored level, the effects, the price and the lock.
    void Refresh();
    /// The current effect text from a row's value.
    void RefreshData(const TBL_TechTreeData& row);
    /// The current effect text with the value text given.
    void RefreshData(const TBL_TechTreeData& row, const std::string& valueStr);
    /// Pays the next level's price and raises the line; nothing when the coins are short.
    void CoinClick();
    /// Asks for a rewarded ad; a paid one raises the line.
    void AdClick();

    /// The bonus as the texts show it: a percentage, except line 6 (as it stands) and line 8
    /// (times ten).
    [[nodiscard]] static std::string DisplayValue(int type, double value);
    /// Whether a line at `level` with `rowCount` rows can go up one more level, ignoring the
    /// player's level.
    [[nodiscard]] static bool HasNextLevel(int level, int rowCount);
    /// Raises line `type` one level for `price` coins: the coins and the level are stored in one
    /// transaction. None (and nothing changed) when the coins are short or the line is at its end;
    /// otherwise the new level.
    static std::optional<int> PayRaise(int type, int64_t price);

    [[nodiscard]] int CurLevel() const { return curLevel; }
    [[nodiscard]] int Type() const { return type; }
    [[nodiscard]] int NeedCoin() const { return needCoin; }

private:
    [[nodiscard]] bool CanRaise() const;
    /// After a raise was stored: the line's look and everything listening to the line.
    void Raised();

    engine::Handle<engine::GameObject> view;
    engine::Handle<Common::UIButton> adBt;
    engine::Handle<Common::UIButton> upBt;
    engine::Handle<Common::UIText> lvText;
    engine::Handle<Common::UIText> contentText;
    engine::Handle<Common::UIText> nextValueText;
    engine::Handle<Common::UIText> coinText;
    engine::Handle<Common::UIText> lockText;
    engine::Handle<engine::GameObject> lockObj;
    int curLevel = 0;
    int type = 0;
    int needCoin = 0;
    TBL_TechTree::RowList datas;
};

}  // namespace Island
