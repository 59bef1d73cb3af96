/*
 * Runs the cooking window as one shared state: four slots, the wanted count, the dish matched to
 * the picks and the isFiring flag. A grid pick enters through ItemClick, fills a slot and leads to
 * RefreshTarget, which looks the dish up and decides whether the count may be changed.
 * RefreshCookingPanel then redraws the count and rebuilds countDic, the need per item type.
 * CookingClick checks that need and sets isFiring, and FireComplete, directly or after the heat
 * game, takes the ingredients, hands the result to the building and closes the window.
 */
#include "src/Island/Panels/Windows/UICooking.h"

#include <algorithm>
#include <limits>
#include <string>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/storage/PrefStore.h"
#include "engine/ui/EventTrigger.h"
#include "engine/util/NumberText.h"
#include "src/Common/BigIntegerFormatter.h"
#include "src/Common/UIButton.h"
#include "src/Island/Panels/MiniGames/SliderControl.h"
#include "src/Island/World/Data/BackpackMgr.h"
#include "src/Island/World/Data/BpItemType.h"
#include "src/Island/World/Data/IslandModel.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Data/TBL_Dish.h"
#include "src/Island/World/Data/TBL_Foodstuff.h"
#include "src/Island/World/IAppFace.h"
#include "src/Island/World/Objects/CookingObj.h"

namespace Island {
namespace {

constexpr const char* kPanel = "Root/Content/CookingPanel";
// The item type that OnShow puts into slot 0; slots 1 to 3 take the player's picks.
constexpr int kWood = 1;
constexpr int64_t kWoodPerDish = 2;

std::string PanelPath(const std::string& rest) {
    return std::string(kPanel) + "/" + rest;
}

void Toast(std::string_view text) {
    AppFace::Instance().NoticeMsg(std::string(text));
}

// Shows or hides a handle's object and skips an empty handle, so a template without that node is
// tolerated. A GameObject is switched directly, a component through the object it sits on; if
// constexpr compiles only the branch that fits T.
template <class T>
void SetShown(const engine::Handle<T>& handle, bool on) {
    if (!handle) return;
    if constexpr (std::is_same_v<T, engine::GameObject>)
        handle->SetActive(on);
    else
        handle->gameObject()->SetActive(on);
}

}  // namespace

// The building is stored before the base opens the window, because OnShow reads it through
// RefreshCooking to choose the panel.
void UICooking::Open(CookingObj* building) {
    cookingObj = building;
    UIBase::Open();
}

void UICooking::OnInit() {
    UIBase_Size::OnInit();
    bpPanel = Find<BpPanel>("Root/Content/BpPanel");
    if (bpPanel) bpPanel->Init(this);
    inputCount = Find<engine::InputField>(PanelPath("Count/InputField"));
    inputTextToStr = Find<engine::Text>(PanelPath("Count/InputField/TextToStr"));
    inputText = Find<engine::Text>(PanelPath("Count/InputField/Text"));
    content = Find("Root/Content");
    getPanel = Find("Root/GetPanel");
    getIcon = Find<engine::Image>("Root/GetPanel/Obj/Icon");
    getCountText = Find<Common::UIText>("Root/GetPanel/Obj/Count");
    getNameText = Find<Common::UIText>("Root/GetPanel/Name");
    targetIcon = Find<engine::Image>(PanelPath("Target/Item/Icon"));
    targetNameText = Find<Common::UIText>(PanelPath("Target/Item/NameText"));
    targetWenHao = Find(PanelPath("Target/Item/Text"));
    proficiencyObj = Find(PanelPath("Target/Proficiency"));
    proficiencyFill = Find<engine::Image>(PanelPath("Target/Proficiency/Fill"));
    proficiencyText = Find<Common::UIText>(PanelPath("Target/Proficiency/Text"));

    if (auto* close = Find<Common::UIButton>("Root/Top/CloseBt")) close->OnClick([this] { Close(); });
    if (auto* bt = Find<Common::UIButton>(PanelPath("CookingBt"))) bt->OnClick([this] { CookingClick(); });
    if (auto* bt = Find<Common::UIButton>("Root/GetPanel/GetBt")) bt->OnClick([this] { GetClick(); });
    const std::pair<const char*, int> countButtons[] = {
        {"SubRedouble", -2}, {"Sub", -1}, {"Add", 1}, {"AddRedouble", 2}};
    for (const auto& [name, v] : countButtons) {
        // A structured binding cannot be captured by name before C++20, so v is copied into the
        // lambda; each button keeps its own step.
        if (auto* bt = Find<Common::UIButton>(PanelPath(std::string("Count/") + name)))
            bt->OnClick([this, v = v] { SetCookingCount(v); });
    }
    for (int i = 0; i < kSlots; ++i)
        foodMatItems[static_cast<size_t>(i)].Init(
            Find(PanelPath("FoodSelection/Layout/Item (" + std::to_string(i) + ")")), this, i);
    // Slot 0 is left out here and in the other loops that start at 1: it holds the wood and is
    // never picked.
    for (int i = 1; i < kSlots; ++i) Slot(i).Hide();

    fireHourPanel = Find<SliderControl>("Root/FireHourPanel");
    ShowFirePanel(false);
    if (fireHourPanel) fireHourPanel->Init([this](bool isSuccess) { FireComplete(isSuccess); });

    if (inputCount) {
        inputCount->onEndEdit.AddListener([this](const std::string& value) { OnEndEdit(value); });
        engine::GameObject* field = inputCount->gameObject();
        auto* trigger = field->GetComponent<engine::EventTrigger>();
        // An existing trigger is reused, so the click entry joins the ones it already has.
        if (!trigger) trigger = field->AddComponent<engine::EventTrigger>();
        engine::EventTrigger::Entry entry;
        entry.eventID = engine::EventTriggerType::PointerClick;
        entry.callback.AddListener([this](engine::BaseEventData&) { OnInputFieldClicked(); });
        trigger->triggers.push_back(std::move(entry));
    }
}

// The order matters: held counts are read first, RefreshMaxCount may then lower cookingCount, and
// only after that does RefreshCookingPanel draw it. RefreshTarget comes last and redraws by itself
// if it has to put the count back to 1.
void UICooking::OnShow() {
    BackpackMgr& bp = BackpackMgr::Instance();
    Slot(0).InitData(kWood, BackpackMgr::GetIcon(kWood), bp.GetCount(kWood), kWoodPerDish);
    // The picks stay from the last opening, but what is held may have changed since.
    for (int i = 1; i < kSlots; ++i) Slot(i).RefreshCount();
    RefreshMaxCount();
    RefreshCooking();
    RefreshCookingPanel();
    ShowFirePanel(false);
    RefreshTarget();
}

// With a game running, this goes through FireComplete, which clears isFiring and calls Close
// again; that second pass reaches the base class. Hence the return: without it the base would be
// closed twice.
void UICooking::Close() {
    if (isFiring) {
        // Leaving the heat game loses it: the cook ends as a failed dish.
        FireComplete(false);
        return;
    }
    UIBase_Size::Close();
}

void UICooking::ShowFirePanel(bool on) {
    if (fireHourPanel) fireHourPanel->gameObject()->SetActive(on);
}

// Counts the wood slot too, unlike the check in RefreshTarget, which looks only at the three
// picks.
bool UICooking::AllFilled() const {
    return std::all_of(foodMatItems.begin(), foodMatItems.end(),
                       [](const FoodMatItem& slot) { return slot.IsExist(); });
}

// No dish gives 0, the same as a dish never cooked, so callers may pass curData while it is null.
int UICooking::Proficiency(const TBL_DishData* dish) const {
    return dish ? IslandPrefs::Instance().DishProficiency(dish->Key) : 0;
}

// Starting from 1 keeps the bound at 1 or more, so a count limited to 1 … maxCount has a valid
// range even with no picks. The bound follows the largest held count: 4, 9 and 2 give 9. Whether
// every ingredient suffices is settled in CookingClick. A count above the bound is lowered, one
// below it stays.
void UICooking::RefreshMaxCount() {
    maxCount = 1;
    for (int i = 1; i < kSlots; ++i) maxCount = std::max(maxCount, Slot(i).Count());
    if (cookingCount > maxCount) cookingCount = maxCount;
}

// Chooses between the two panels from the building's state alone; without a building the cooking
// panel shows. The grid is filled only on the idle path, as it lies under the content that a busy
// building hides.
void UICooking::RefreshCooking() {
    CookingObj* building = cookingObj.Get();
    const bool busy = building && (building->IsMake() || building->GetCompleteCount() > 0);
    SetShown(content, !busy);
    SetShown(getPanel, busy);
    if (busy) {
        const int type = building->GetCompleteBpType();
        if (getIcon) getIcon->SetSprite(BackpackMgr::GetIcon(type));
        if (getCountText) getCountText->SetText(std::to_string(building->GetCompleteCount()));
        const auto row = BackpackMgr::Instance().GetData(type);
        if (getNameText) getNameText->SetText(row ? row->name : std::string());
        return;
    }
    if (bpPanel) bpPanel->Show(TBL_Foodstuff::Instance().BpTypes());
}

// The pick goes into the first empty slot from 1 to 3, and with all three taken it changes no
// slot. The same type may fill several slots.
void UICooking::ItemClick(int bpType, int64_t count, std::shared_ptr<engine::Sprite> itemSprite) {
    for (int i = 1; i < kSlots; ++i) {
        if (Slot(i).IsExist()) continue;
        Slot(i).InitData(bpType, itemSprite, count, 1);
        sprite = itemSprite;
        RefreshCookingPanel();
        break;
    }
    RefreshTarget();
    // Read after RefreshTarget, which may already have reset the count and redrawn; only a cut
    // made by RefreshMaxCount needs another redraw.
    const int64_t before = cookingCount;
    RefreshMaxCount();
    if (cookingCount != before) RefreshCookingPanel();
}

// Matches the three picks to a dish and shows as much as the proficiency allows. At 0 the question
// mark stays, from 1 the icon and name appear, and from kMastered the count can be typed. Until
// all three are picked, curData is null.
void UICooking::RefreshTarget() {
    engine::Log::Info("RefreshTarget");
    auto showDish = [this](bool known) {
        SetShown(targetIcon, known);
        SetShown(targetNameText, known);
        SetShown(targetWenHao, !known);
    };
    bool filled = true;
    for (int i = 1; i < kSlots; ++i) filled = filled && Slot(i).IsExist();
    if (!filled) {
        curData = nullptr;
        showDish(false);
        SetShown(proficiencyObj, false);
        return;
    }
    for (int i = 1; i < kSlots; ++i) foods[static_cast<size_t>(i - 1)] = Slot(i).BpType();
    curData = TBL_Dish::Instance().GetDishData({foods.begin(), foods.end()});
    const int p = Proficiency(curData);
    const bool known = p >= 1;
    showDish(known);
    SetShown(proficiencyObj, known && curData && !curData->isDarkCuisine);
    if (inputCount) inputCount->SetInteractable(p >= kMastered);
    // Below mastery only one dish at a time can be cooked, so a larger count left from a mastered
    // dish is put back to 1.
    if (p < kMastered && cookingCount != 1) {
        cookingCount = 1;
        RefreshCookingPanel();
    }
    if (!known || !curData) return;
    if (targetIcon) targetIcon->SetSprite(BackpackMgr::GetIcon(curData->Key));
    if (targetNameText) targetNameText->SetText(curData->name);
    // The cast avoids integer division: 3 of 5 fills 0.6 of the bar instead of 0. Beyond 5 the bar
    // stays full while the text shows the real number.
    if (proficiencyFill) proficiencyFill->SetFillAmount(std::min(1.0f, static_cast<float>(p) / kMastered));
    if (proficiencyText)
        proficiencyText->SetText("熟练度: " + std::to_string(p) + "/" + std::to_string(kMastered));
}

// Call this after every change of cookingCount: it is what brings the input, the short text and
// countDic into line with it.
void UICooking::RefreshCookingPanel() {
    if (inputCount) inputCount->SetTextWithoutNotify(std::to_string(cookingCount));
    if (inputTextToStr) inputTextToStr->SetText(Common::BigIntegerFormatter::ToStr(cookingCount));
    countDic.clear();
    // Needs are summed by type over all slots before any slot is updated, so a type picked twice
    // is measured by its whole need and not slot by slot.
    for (const FoodMatItem& slot : foodMatItems)
        if (slot.IsExist()) countDic[slot.BpType()] += slot.GetCount(cookingCount);
    for (FoodMatItem& slot : foodMatItems) slot.SetCookingCount(cookingCount, countDic);
}

// Missing ingredients are reported first, since without a dish the proficiency is 0 and the other
// message would hide the real reason. Steps stop at the limits: with maxCount 25, +10 from 20
// gives 25, and −10 from 4 gives 1.
void UICooking::SetCookingCount(int v) {
    if (!AllFilled()) {
        Toast(kMissing);
        return;
    }
    if (Proficiency(curData) < kMastered) {
        Toast(kNotMastered);
        return;
    }
    switch (v) {
        case -2:
            cookingCount = std::max<int64_t>(cookingCount - 10, 1);
            break;
        case -1:
            cookingCount = std::max<int64_t>(cookingCount - 1, 1);
            break;
        case 1:
            cookingCount = std::min(cookingCount + 1, maxCount);
            break;
        case 2:
            cookingCount = std::min(cookingCount + 10, maxCount);
            break;
        default:
            return;
    }
    RefreshCookingPanel();
}

void UICooking::Add() {
    cookingCount = std::clamp<int64_t>(cookingCount + 1, 1, maxCount);
    RefreshCookingPanel();
}

void UICooking::Sub() {
    cookingCount = std::clamp<int64_t>(cookingCount - 1, 1, maxCount);
    RefreshCookingPanel();
}

void UICooking::AddRedouble() {
    cookingCount = std::clamp<int64_t>(cookingCount + 10, 1, maxCount);
    RefreshCookingPanel();
}

void UICooking::SubRedouble() {
    cookingCount = std::clamp<int64_t>(cookingCount - 10, 1, maxCount);
    RefreshCookingPanel();
}

void UICooking::OnInputFieldClicked() {
    engine::Log::Info("InputField被点击，开始编辑！");
    SetShown(inputTextToStr, false);
    SetShown(inputText, true);
}

// The two texts are swapped back before parsing, so the short form returns even when the input is
// rejected. With maxCount 9, "50" gives 9, "0" and "-5" give 1, and "abc" leaves the count alone.
void UICooking::OnEndEdit(const std::string& value) {
    SetShown(inputTextToStr, true);
    SetShown(inputText, false);
    engine::Log::Info("OnEndEdit:", value);
    const auto n = engine::ParseInt(value);
    if (!n) return;
    cookingCount = *n <= 0 ? 1 : std::min<int64_t>(*n, maxCount);
    RefreshCookingPanel();
}

void UICooking::CookingClick() {
    if (isFiring) return;
    if (!cookingObj) {
        // Nowhere to put the job or the dish: the ingredients stay.
        engine::Log::Error("UICooking: no cooking station; nothing cooked");
        return;
    }
    if (!AllFilled()) {
        Toast(kMissing);
        return;
    }
    // The counts shown may be stale (the grid, another window): judge by what is held now.
    for (FoodMatItem& slot : foodMatItems) slot.RefreshCount();
    // Rebuilds countDic, which the check below reads; it has to follow the recount and precede the
    // loop.
    RefreshCookingPanel();
    for (const FoodMatItem& slot : foodMatItems) {
        if (!slot.PD_IsCanCooking(cookingCount, countDic)) {
            Toast(kTooFew);
            return;
        }
    }
    // FireComplete uses foods to find the failed dish, and rewardbpType and makeTime for the job,
    // so all three are set before the game starts.
    for (int i = 1; i < kSlots; ++i) foods[static_cast<size_t>(i - 1)] = Slot(i).BpType();
    const TBL_DishData* dish = TBL_Dish::Instance().GetDishData({foods.begin(), foods.end()});
    if (!dish) {
        engine::Log::Error("UICooking: no dish row for these ingredients; nothing cooked");
        return;
    }
    rewardbpType = dish->Key;
    makeTime = static_cast<float>(dish->makeTime);
    // Set before either path, because FireComplete ignores a call while isFiring is false.
    isFiring = true;
    if (Proficiency(curData) >= kMastered || dish->isDarkCuisine) {
        FireComplete(true);
        return;
    }
    ShowFirePanel(true);
    if (fireHourPanel) fireHourPanel->OnShow();
}

// Ends a cook exactly once: the flag is cleared first, so a late second result does nothing and
// the Close at the end does not come back here.
void UICooking::FireComplete(bool isSuccess) {
    if (!isFiring) return;
    isFiring = false;
    ShowFirePanel(false);
    CookingObj* building = cookingObj.Get();
    // The ingredients leave with the job or the failed dish, or not at all.
    engine::PrefBatch batch;
    for (FoodMatItem& slot : foodMatItems) slot.SubBpItem(cookingCount);
    if (!isSuccess) {
        const TBL_DishData* failed = TBL_Dish::Instance().GetFailDishData({foods.begin(), foods.end()});
        if (building && failed) building->AddCompleteMake(failed->Key, cookingCount);
    } else {
        // Only a won or skipped game reaches the proficiency; a lost one leaves it as it was.
        IslandPrefs::Instance().DishProficiency(rewardbpType, true, 1);
        if (building) building->AddMakeTask(rewardbpType, cookingCount, makeTime);
    }
    if (!batch.Commit()) engine::Log::Error("UICooking: the cook of ", rewardbpType, " is not stored yet");
    // The wood went too: the top bar shows it.
    IslandModel::Instance().DataUpdate(IslandModelEvent::RefreshGoods);
    Close();
}

// RefreshCooking asks the building again after collecting, so the collect panel stays if a job or
// dishes remain. The slots are recounted because the backpack may have changed.
void UICooking::GetClick() {
    if (CookingObj* building = cookingObj.Get()) building->GetMake();
    RefreshCooking();
    for (FoodMatItem& slot : foodMatItems) slot.RefreshCount();
    RefreshCookingPanel();
}

}  // namespace Island
