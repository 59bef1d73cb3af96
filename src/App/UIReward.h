#pragma once
// The reward window: grants a set of card-mode goods (coins, diamonds, boosters) when it shows
// and then reveals them as icon rows, three to a row, each item popping in with sound 8. About a
// second after the last item it announces GoodsValue, so open windows refresh their balances,
// and closes itself. The goods are in the store before the first item appears.
//
//   UIMgr::GetUI<UIReward>().Open({{AllPropsType::Coin, 1500}, {AllPropsType::PregameProps_2, 3}});
//
// Opened again while it shows, it grants the new goods, stops the earlier reveal and reveals the
// new set from the start. A window that can't show (no window manager, no template) grants the
// goods all the same and logs it, so a reward is never lost. Template "UI/UIReward": the row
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
    static constexpr int kRevealSound = 8;

    [[nodiscard]] Layer UILayer() const override { return Layer::Top; }

    using UIBase::Open;
    /// Grants and shows `goods`.
    void Open(RewardDic goods);

    /// Grants one entry: coins, diamonds or a booster; other kinds do nothing. Raises no event.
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
