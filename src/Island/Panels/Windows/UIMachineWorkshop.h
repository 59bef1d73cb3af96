#pragma once
// The machine workshop's panel: every robot kind with the number owned, and for the selected kind
// its name, the robots owned against the cap and the price of the next one. With R robots owned
// in all, player level L and the building row's unlock level U, the cap is (L − U) × 2 + 2 and
// the next robot of a kind costs its needCoin × (R + 1). Buying needs more coins than the price
// (the same amount is not enough); scrapping pays nothing back. Both refusals are silent.

#include <memory>
#include <string>
#include <vector>

#include "src/Island/Panels/Windows/UI_MW_RobotList.h"
#include "src/Island/World/Data/TBL_Robot.h"
#include "src/VelkResFrame/UIBase_Size.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {

class MachineWorkshopObj;

class UIMachineWorkshop final : public VelkResFrame::UIBase_Size {
public:
    using RowPtr = std::shared_ptr<const TBL_RobotData>;

    [[nodiscard]] Layer UILayer() const override { return Layer::Top; }
    [[nodiscard]] std::string UiPath() const override { return "UIIsland"; }

    using UIBase::Open;
    void Open(MachineWorkshopObj* building, int unlockLevel);

    void ClickList(const RowPtr& data, UI_MW_RobotList* mw);
    void Refresh();
    void RefreshList();
    void CreateClick();
    void RemoveClick();
    void HintClick();

    /// Robots owned in all, and the cap at the current player level.
    [[nodiscard]] int CurCount() const;
    [[nodiscard]] int Cap() const;
    [[nodiscard]] const RowPtr& CurData() const { return curData; }
    [[nodiscard]] int64_t NeedCoin() const { return needCoin; }
    [[nodiscard]] const std::string& CountText() const { return countStr; }
    [[nodiscard]] const std::string& CoinText() const { return coinStr; }
    [[nodiscard]] MachineWorkshopObj* Building() const { return obj; }
    [[nodiscard]] const std::vector<std::unique_ptr<UI_MW_RobotList>>& Lists() const { return lists; }

    /// Charges `price` coins and has the building add one robot of `row`, in one store
    /// transaction; false (nothing changed) unless the coins exceed the price.
    static bool Purchase(MachineWorkshopObj* building, const TBL_RobotData& row, int64_t price);
    /// A robot's portrait in the atlas "AtlasIsland/UIMachineWorkshop".
    [[nodiscard]] static std::shared_ptr<engine::Sprite> RobotSprite(const std::string& name);

protected:
    void OnInit() override;
    void OnShow() override;
    void OnClose() override { obj = nullptr; }

private:
    void EnsureRows();
    void SetText(const char* path, const std::string& text);

    std::vector<std::unique_ptr<UI_MW_RobotList>> lists;
    UI_MW_RobotList* last_mw = nullptr;
    int unlockLevel = 1;
    MachineWorkshopObj* obj = nullptr;
    std::vector<RowPtr> allData;
    RowPtr curData;
    int64_t needCoin = 0;
    std::string countStr;
    std::string coinStr;
};

}  // namespace Island
