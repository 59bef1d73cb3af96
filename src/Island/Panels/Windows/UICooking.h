#pragma once
// The cooking station's window: wood (two pieces a dish) and three picked ingredients make a
// dish; Cook takes them, runs the heat game unless the dish is mastered (proficiency 5) or dark
// cuisine, then queues the job on the building, or after a lost game puts the failed dish into
// its output at once. A busy building (a job, or dishes waiting) shows the collect panel instead.
//
//   UIMgr::GetUI<UICooking>().Open(cookingObj);
//
// Held counts are read again on every show and at Cook, so a cook never uses pieces the
// backpack no longer holds. The ingredients leave the backpack together with the job or the
// failed dish, in one store transaction, and the top bar is told (RefreshGoods). Closing the
// window during the heat game finishes the cook as a lost game (the failed dish), so the game
// cannot be dodged by closing.
//
// Template "UIIsland/UICooking": the grid "Root/Content/BpPanel", the cooking panel
// "Root/Content/CookingPanel" (slots "FoodSelection/Layout/Item (0..3)", the target
// "Target/Item" and "Target/Proficiency", the count buttons and input under "Count", the
// button "CookingBt"), the collect panel "Root/GetPanel", the heat game "Root/FireHourPanel"
// and close "Root/Top/CloseBt".
//
// Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "src/Common/UIText.h"
#include "src/Island/Panels/MiniGames/SliderControl.h"
#include "src/Island/Panels/Windows/BpPanel.h"
#include "src/Island/Panels/Windows/BpPanelIf.h"
#include "src/Island/Panels/Windows/FoodMatItem.h"
#include "src/Island/World/Objects/CookingObj.h"
#include "src/VelkResFrame/UIBase_Size.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {

struct TBL_DishData;

class UICooking final : public VelkResFrame::UIBase_Size, public BpPanelIf {
public:
    static constexpr int kSlots = 4;
    static constexpr int kMastered = 5;
    static constexpr std::string_view kMissing = "食材空缺";
    static constexpr std::string_view kTooFew = "食材不足";
    static constexpr std::string_view kNotMastered = "熟练度不足";

    [[nodiscard]] Layer UILayer() const override { return Layer::Top; }
    [[nodiscard]] std::string UiPath() const override { return "UIIsland"; }

    using UIBase::Open;
    void Open(CookingObj* building);

    void OnInit() override;
    /// During a heat game: finishes the cook as a lost game first.
    void Close() override;
    void ItemClick(int bpType, int64_t count, std::shared_ptr<engine::Sprite> sprite) override;
    /// Opened without a station: logs and cooks nothing (the ingredients stay).
    void CookingClick();
    void GetClick();
    /// The count buttons: −2 is −10, −1 is −1, 1 is +1, 2 is +10 (mastered dishes only).
    void SetCookingCount(int v);
    void OnInputFieldClicked();
    /// A typed count: a 32-bit integer sets the count within 1 … maxCount; anything else
    /// changes nothing.
    void OnEndEdit(const std::string& value);
    void FireComplete(bool isSuccess);
    void RefreshCooking();
    void RefreshCookingPanel();
    void RefreshTarget();
    void Add();
    void Sub();
    void AddRedouble();
    void SubRedouble();

    [[nodiscard]] CookingObj* Building() const { return cookingObj.Get(); }
    [[nodiscard]] int64_t CookingCount() const { return cookingCount; }
    [[nodiscard]] int64_t MaxCount() const { return maxCount; }
    [[nodiscard]] const TBL_DishData* CurData() const { return curData; }
    [[nodiscard]] const std::array<FoodMatItem, kSlots>& Slots() const { return foodMatItems; }
    [[nodiscard]] FoodMatItem& Slot(int i) { return foodMatItems[static_cast<size_t>(i)]; }
    [[nodiscard]] SliderControl* FireHourPanel() const { return fireHourPanel.Get(); }
    /// Whether a heat game is waiting for its result.
    [[nodiscard]] bool IsFiring() const { return isFiring; }
    [[nodiscard]] BpPanel* Grid() const { return bpPanel.Get(); }

protected:
    void OnShow() override;

private:
    [[nodiscard]] bool AllFilled() const;
    [[nodiscard]] int Proficiency(const TBL_DishData* dish) const;
    void RefreshMaxCount();
    void ShowFirePanel(bool on);

    engine::Handle<BpPanel> bpPanel;
    engine::Handle<engine::InputField> inputCount;
    engine::Handle<engine::Text> inputTextToStr;
    engine::Handle<engine::Text> inputText;
    int64_t maxCount = 1;
    int64_t cookingCount = 1;
    std::shared_ptr<engine::Sprite> sprite;
    engine::Handle<engine::GameObject> content;
    engine::Handle<engine::GameObject> getPanel;
    engine::Handle<SliderControl> fireHourPanel;
    engine::Handle<engine::Image> getIcon;
    engine::Handle<Common::UIText> getCountText;
    engine::Handle<Common::UIText> getNameText;
    engine::Handle<CookingObj> cookingObj;
    std::array<FoodMatItem, kSlots> foodMatItems;
    FoodMatItem::CountDic countDic;
    int rewardbpType = 0;
    std::array<int, 3> foods{};
    float makeTime = 0;
    engine::Handle<engine::Image> targetIcon;
    engine::Handle<Common::UIText> targetNameText;
    engine::Handle<engine::GameObject> targetWenHao;
    engine::Handle<engine::GameObject> proficiencyObj;
    engine::Handle<engine::Image> proficiencyFill;
    engine::Handle<Common::UIText> proficiencyText;
    const TBL_DishData* curData = nullptr;
    bool isFiring = false;
};

}  // namespace Island
