/*
 * Drives the tutorial from a stored step number: a step's row is shown, then left by a tap, by
 * enough reported world events, or by pressing a spotlit button. These paths store the step
 * through PassStep and then call the window's own TryOpen, which reads the new number and shows
 * that row. The order matters, since TryOpen before PassStep would find the old step again. Click
 * registers an awaited event in guideTypes and raises IsWaitGuide; the static TryOpen counts the
 * event and takes the entry out again.
 */
#include "src/Island/Panels/Guide/UIGuide.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/storage/PrefStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "src/Common/UIButton.h"
#include "src/Island/Panels/Bars/UIMain_Island.h"
#include "src/Island/Panels/Guide/GuideController.h"
#include "src/Island/Panels/Windows/UIConstruct.h"
#include "src/Island/Panels/Windows/UIMarketplace.h"
#include "src/Island/Panels/Windows/UIReward_Island.h"
#include "src/Island/World/Data/BpItemType.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Objects/MarketplaceObj.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {
namespace {

using VelkResFrame::UIMgr;

const char* TaskName(GuideTaskType type) {
    switch (type) {
        case GuideTaskType::None:
            return "None";
        case GuideTaskType::Tree:
            return "Tree";
        case GuideTaskType::Stone:
            return "Stone";
        case GuideTaskType::OpenUIMarketplace:
            return "OpenUIMarketplace";
        case GuideTaskType::Sell_ClickTree:
            return "Sell_ClickTree";
        case GuideTaskType::Sell:
            return "Sell";
        case GuideTaskType::Construct:
            return "Construct";
        case GuideTaskType::CropMenu:
            return "CropMenu";
        case GuideTaskType::Crop_1:
            return "Crop_1";
        case GuideTaskType::Crop_Create:
            return "Crop_Create";
    }
    return "Unknown";
}

bool IsSpotlightTarget(GuideTaskType type) {
    // The range test depends on the order of the enumerators. A value inside the range that
    // FindTarget has no case for gets no target, and OnShow then closes the guide.
    return type >= GuideTaskType::Sell_ClickTree && type <= GuideTaskType::Crop_1;
}

}  // namespace

// ---- stored steps ----

int UIGuide::CurGuideStep() {
    if (curGuideStep == 0) curGuideStep = IslandPrefs::Instance().CurGuideStep();
    return curGuideStep;
}

void UIGuide::SetCurGuideStep(int value) {
    curGuideStep = value;
    IslandPrefs::Instance().SetCurGuideStep(value);
}

int UIGuide::PassGuideStep() {
    // Here 0 is also a real value, so until a first step is passed each call goes back to the
    // store.
    if (passGuideStep == 0) passGuideStep = IslandPrefs::Instance().PassGuideStep();
    return passGuideStep;
}

void UIGuide::SetPassGuideStep(int value) {
    passGuideStep = value;
    IslandPrefs::Instance().SetPassGuideStep(value);
}

void UIGuide::PassStep() {
    // Both numbers land together: a passed step whose successor was never stored would leave
    // Pass == Cur, and the tutorial would never show again.
    engine::PrefBatch batch;
    // Read once before anything is written: from step 4, this stores 4 as passed and 5 as current.
    const int cur = CurGuideStep();
    SetPassGuideStep(cur);
    SetCurGuideStep(cur + 1);
    // The setters have already put the new numbers in the caches. After a failed commit the caches
    // are emptied, so the next read takes what the store really holds.
    if (!batch.Commit()) {
        curGuideStep = 0;
        passGuideStep = 0;
    }
}

void UIGuide::StoreAsFinished() {
    int last = 0;
    // Takes the highest key rather than the row count, so neither gaps nor the order of the rows
    // matter.
    for (const auto& row : TBL_Guide::Instance().GetAllData()) last = std::max(last, row->Key);
    engine::PrefBatch batch;
    IslandPrefs::Instance().SetIsGuide(false);
    SetPassGuideStep(last);
    // One past the last key has no row, so TryOpen finds nothing to show.
    SetCurGuideStep(last + 1);
    (void)batch.Commit();
}

void UIGuide::ResetForTests() {
    curGuideStep = 0;
    passGuideStep = 0;
    guideTypes.clear();
    reported.clear();
    starts = 0;
    IsWaitGuide = false;
    IsShowUIMainIcon = true;
    MarketplaceObj::isGuideJump = false;
}

// ---- statics the world calls ----

bool UIGuide::TryOpen(GuideTaskType guideTaskType) {
    reported[guideTaskType] += 1;
    auto it = guideTypes.find(guideTaskType);
    // Only a type that Click registered for a type 3 step goes further.
    if (it == guideTypes.end()) return false;
    engine::Log::Info("guideTaskType: ", TaskName(guideTaskType));
    it->second += 1;
    const auto row = TBL_Guide::Instance().GetGuideData(CurGuideStep());
    // With a required count of 3, the first two events stop here and the third passes the step. A
    // count of 0 or 1, or a missing row, lets the first event through.
    if (row && it->second < row->guideTaskCount) return false;
    PassStep();
    guideTypes.erase(it);
    // Stays set while another event type is still registered.
    IsWaitGuide = !guideTypes.empty();
    return UIMgr::GetUI<UIGuide>().TryOpen();
}

bool UIGuide::TryOpen(GuideTaskType guideTaskType, engine::RectTransform*, std::function<void()>) {
    (void)TryOpen(guideTaskType);
    return false;
}

void UIGuide::StartFromMainBar() {
    IslandPrefs& prefs = IslandPrefs::Instance();
    UIGuide& window = UIMgr::GetUI<UIGuide>();
    if (prefs.IsGuide()) {
        // Cleared first: the first start happens once per install.
        prefs.SetIsGuide(false);
    } else if (IsWaitGuide || window.IsShow()) {
        return;  // a step is on screen or its events are being counted
    }
    // Counts the request even when TryOpen then has nothing to show.
    ++starts;
    (void)window.TryOpen();
}

// ---- the window ----

void UIGuide::OnInit() {
    content = Find<engine::Text>("Root/Item/Frame/Text");
    clickBt = Find("Root/Click");
    itemTr = Find("Root/Item");
    maskGo = Find("Root/Mask");
    guide = Find<GuideController>("Root/Mask");
    if (guide) guide->Init();
    if (auto* bt = Find<Common::UIButton>("Root/Click")) bt->OnClick([this] { Click(); });
}

bool UIGuide::TryOpen() {
    const int key = CurGuideStep();
    // Set ahead of the early returns, so the building's flag follows the stored step even when no
    // step is shown: true at step 7, false from step 8 on.
    MarketplaceObj::isGuideJump = key < kFirstMarketStep;
    if (PassGuideStep() >= key) return false;
    auto row = TBL_Guide::Instance().GetGuideData(key);
    if (!row) return false;
    // Must be in place before Open, because OnShow draws from it and does nothing without a row.
    curData = std::move(row);
    Open();
    return true;
}

TBL_Guide::RowPtr UIGuide::GetNextData() const {
    // Counts from the stored step, not from the row on screen: once OnShow has passed a spotlit
    // step 9, this looks up row 11.
    return TBL_Guide::Instance().GetGuideData(CurGuideStep() + 1);
}

void UIGuide::OnShow() {
    if (!curData) return;
    const TBL_GuideData& data = *curData;
    IsShowUIMainIcon = data.Key > kLastReducedStep;
    if (content) content->SetText(data.content);
    if (clickBt) clickBt->SetActive(data.needClick);
    if (itemTr) itemTr->SetActive(data.needItem);
    engine::Log::Info("curData.key:", data.Key, "     curData.needMask:", data.needMask ? "True" : "False");
    // A step without a mask is complete here and waits for Click.
    if (!data.needMask) return;
    const GuideTaskType type = data.TaskType();
    if (!IsSpotlightTarget(type)) return;
    // This target is a button of the main bar, so the bar is refreshed before FindTarget asks for
    // it.
    if (type == GuideTaskType::Construct) UIMgr::GetUI<UIMain_Island>().RefresGuideIcon();
    const GuideTarget target = FindTarget(type);
    // A spotlit step is passed when it is shown, not when its button is pressed. A missing target
    // therefore cannot hold the tutorial on this step, and TryOpen after the press already finds
    // the next one.
    PassStep();
    if (!target.rect || !target.button) {
        CloseGuide();
        return;
    }
    // The mask takes the taps at once; the circle is placed once the target's window has
    // settled (a pop-in still scales it).
    if (maskGo) maskGo->SetActive(true);
    // Handles instead of raw pointers let StartSpotlight check again, after the wait, that both
    // objects still exist.
    engine::Handle<engine::RectTransform> rect(target.rect);
    engine::Handle<Common::UIButton> button(target.button);
    Wait(kTargetSettleTime, [this, type, rect, button] { StartSpotlight(type, rect, button); });
}

void UIGuide::OnClose() {
    if (maskGo) maskGo->SetActive(false);
}

GuideTarget UIGuide::FindTarget(GuideTaskType type) {
    switch (type) {
        case GuideTaskType::Sell_ClickTree:
            return UIMgr::GetUI<UIMarketplace>().GetGuideBpRect(static_cast<int>(BpItemType::Wood));
        case GuideTaskType::Sell:
            return UIMgr::GetUI<UIMarketplace>().GetGuideSellBtRect();
        case GuideTaskType::Construct:
            return UIMgr::GetUI<UIMain_Island>().GetGuideConstructBtRect();
        case GuideTaskType::CropMenu:
            return UIMgr::GetUI<UIConstruct>().GetGuideCropMenuBtRect();
        case GuideTaskType::Crop_1:
            return UIMgr::GetUI<UIConstruct>().GetGuideCropBtRect();
        default:
            return {};
    }
}

void UIGuide::StartSpotlight(GuideTaskType type, engine::Handle<engine::RectTransform> rect,
                             engine::Handle<Common::UIButton> button) {
    if (!rect || !button || !guide) {
        CloseGuide();
        return;
    }
    // Brings pending layout up to date first, so the circle is placed on the target's current
    // rectangle.
    engine::Canvas::ForceUpdateCanvases();
    guide->StartGuideWithTarget(rect.Get(), [this, type, button] {
        // Pressed as the player's tap would: the target's own checks (prices, locks) still hold.
        if (auto* bt = button.Get()) bt->Press();
        ContinueAfterPress(type);
    });
}

void UIGuide::ContinueAfterPress(GuideTaskType type) {
    // OnShow has already passed the spotlit step, so there is no PassStep here.
    if (!TryOpen()) Close();
    if (type == GuideTaskType::Sell) UIMgr::GetUI<UIMarketplace>().Close();
}

void UIGuide::CloseGuide() {
    IsWaitGuide = false;
    Close();
    // Raised before the refresh, since the bar shows its marked buttons only while this is set.
    IsShowUIMainIcon = true;
    UIMgr::GetUI<UIMain_Island>().RefresGuideIcon();
}

void UIGuide::Click() {
    if (!curData) return;
    // This refers into the row held by curData, which TryOpen replaces, so nothing reads it after
    // a call to TryOpen.
    const TBL_GuideData& data = *curData;
    switch (data.type) {
        // The step is not passed here; the static TryOpen does that once enough events have come
        // in.
        case 3:
            Close();
            IsWaitGuide = true;
            // A second wait of the same type starts over from 0.
            guideTypes[data.TaskType()] = 0;
            return;
        case 2: {
            std::vector<UIRewardData> rewards = TBL_Guide::GetRewardData(data);
            if (!rewards.empty()) {
                // The pass and the payment are stored together: neither lands without the other.
                engine::PrefBatch batch;
                PassStep();
                Close();
                // The next step is opened from the reward window's callback, not from here, so it
                // does not follow directly on the tap.
                UIMgr::GetUI<UIReward_Island>().Open(rewards,
                                                     [] { (void)UIMgr::GetUI<UIGuide>().TryOpen(); });
                (void)batch.Commit();
                return;
            }
            // A type 2 step with neither coins nor items advances like type 1.
            [[fallthrough]];
        }
        case 1:
            PassStep();
            if (!TryOpen()) Close();
            return;
        // A row of another type ignores the tap and stays on screen.
        default:
            return;
    }
}

}  // namespace Island
