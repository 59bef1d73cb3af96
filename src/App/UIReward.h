#pragma once
// The reward window: grants a set of card-mode goods (coins, diamonds, boosters), all in one
// store transaction, as it opens, and then reveals them as icon rows, three to a row, each item
// popping in with sound 8. About a second after the last item it announces GoodsValue, so open
// windows refresh their balances, and closes itself. The goods are in the store before the
// first item appears; the reveal only shows what is stored.
//
//   UIMgr::GetUI<UIReward>().Open({{AllPropsType::Coin, 1500}, {AllPropsType::PregameProps_2, 3}});
//
// A caller that grants inside a larger transaction of its own (a purchase) calls Grant inside
// it and Show afterwards. Opened again while it shows, it stops the earlier reveal and reveals
// the new set from the start. A window that can't show (no window manager, no template) still
// grants through Open, and logs it, so a reward is never lost. Template "UI/UIReward": the row
// template "Root/UD_Layout/LR_Layout" (hidden) with its item template "Item" (hidden; an image
// "Icon" and a text "Text").
//
// Main thread only.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "src/App/ShopTypes.h"
#include "src/VelkResFrame/UIBase_Size.h"

namespace App {

class UIReward final : public VelkResFrame::UIBase_Size {
public:
    static constexpr int kItemsPerRow = 3;

    [[nodiscard]] Layer UILayer() const override { return Layer::Top; }

    using UIBase::Open;
    /// Grants `goods` in one transaction, then shows them.
    void Open(RewardDic goods);
    /// Shows goods already granted. Inside an open store transaction the window waits for it to
    /// end, so it never shows goods that are not stored yet.
    void Show(RewardDic goods);

    /// Grants every entry in one transaction (joining the caller's, if one is open); false when
    /// the store could not keep it (the values stay in memory and are written again later).
    static bool Grant(const RewardDic& goods);
    /// Grants one entry: coins, diamonds or a booster, saturating; other kinds do nothing.
    /// Raises no event.
    static void RewardData(AllPropsType allPropsType, int count);
    static void Reward(AllPropsType allPropsType, int count) { RewardData(allPropsType, count); }

    void OnInit() override;

    /// The goods of the current showing.
    RewardDic dic;
    /// The rows made for the current showing.
    std::vector<engine::Handle<engine::GameObject>> lr_layoutObjs;

protected:
    void OnShow() override;

private:
    engine::Routine RevealIE(RewardDic goods);
    engine::GameObject* AddRow();
    void AddItem(engine::GameObject* row, AllPropsType type, int count);
    void ClearRows();

    engine::Handle<engine::GameObject> lr_layout;
    engine::Handle<engine::GameObject> item;
    engine::RoutineHandle reveal_;
};

}  // namespace App
