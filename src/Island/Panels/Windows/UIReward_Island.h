#pragma once
// The island's popup for granted rewards. It pays its rows the moment it shows (coins to the
// island balance, items into the backpack), then pops their icons in one after another, three to
// a line, each with sound 108, and closes itself a second after the last one.
//
//   UIMgr::GetUI<UIReward_Island>().Open(rows, [] { /* the tutorial goes on */ });
//
// - Only what fits is paid: an item that finds no free stack is not paid, the window shows what
//   was paid and the toast "背包已满" tells the player about the rest.
// - The rows are copied: a caller may change its list afterwards.
// - Opened again while it shows, it pays the new rows, stops the earlier reveal and reveals the
//   new rows from the start.
// - Every close action handed to Open runs once, in order, when the window closes, also when a
//   second Open came before the first close (the tutorial continues from one of them).
// - A window that can't show (no window manager, no template) pays all the same, runs its close
//   actions and logs it, so a reward is never lost.
//
// Template "UIIsland/UIReward_Island": the hidden line template "Root/UD_Layout/LR_Layout" with
// its hidden icon template "Item" (an image "Icon" and a text "Text").
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "src/Island/Panels/Windows/UIRewardData.h"
#include "src/VelkResFrame/UIBase_Size.h"

namespace Island {

class UIReward_Island final : public VelkResFrame::UIBase_Size {
public:
    static constexpr int kItemsPerLine = 3;
    static constexpr int kRevealSound = 108;
    /// The toast for goods that found no room in the backpack.
    static constexpr const char* kBackpackFull = "背包已满";

    [[nodiscard]] Layer UILayer() const override { return Layer::Top; }
    [[nodiscard]] std::string UiPath() const override { return "UIIsland"; }

    using UIBase::Open;
    void Open(const std::vector<UIRewardData>& rows, std::function<void()> closeCall);
    void Open(const UIRewardData& row, std::function<void()> closeCall);

    /// Pays one row: coins (whatever the other goods) with a RefreshGoods, or items into the
    /// backpack; returns how many did not fit.
    static int64_t Reward(const UIRewardData& data);
    /// Pays `rows` in order, as one store transaction, and returns what was paid of each (rows
    /// that paid nothing are left out); `anyRefused` tells whether something did not fit.
    static std::vector<UIRewardData> PayRows(const std::vector<UIRewardData>& rows, bool& anyRefused);

    void OnInit() override;

    /// The rows of the current showing.
    std::vector<UIRewardData> uIRewardDatas;
    /// The lines made for the current showing.
    std::vector<engine::Handle<engine::GameObject>> lr_layoutObjs;

protected:
    void OnShow() override;
    void OnClose() override;

private:
    engine::Routine AnimIE(std::vector<UIRewardData> shown);
    engine::GameObject* AddLine();
    void AddIcon(engine::GameObject* line, const UIRewardData& row);
    void ClearLines();
    void RunCloseCalls();

    engine::Handle<engine::GameObject> lr_layout;
    engine::Handle<engine::GameObject> item;
    engine::RoutineHandle anim_;
    /// Close actions of every Open since the last close.
    std::vector<std::function<void()>> closeCalls_;
};

}  // namespace Island
