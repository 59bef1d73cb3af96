/*
 * Connects the bar's buttons to windows, the player and the island, and runs the timed ad offer.
 * OnInit looks up the template's objects and sets bound_ last; the refresh and guide methods check
 * it, so they can be called earlier without effect. OnShow and OnClose open and close the three
 * companion windows as a set. AdLoop calls ShowAdReward, which leaves its draw in uIRewardData for
 * AdRewardClick to pick up.
 */
#include "src/Island/Panels/Bars/UIMain_Island.h"

#include "engine/core/RectTransform.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"
#include "src/Common/BigIntegerFormatter.h"
#include "src/Common/UIButton.h"
#include "src/Island/Panels/Bars/UIJoystick.h"
#include "src/Island/Panels/Bars/UIPlayerLevel.h"
#include "src/Island/Panels/Bars/UITop.h"
#include "src/Island/Panels/Guide/UIGuide.h"
#include "src/Island/Panels/Windows/ItemGoods.h"
#include "src/Island/Panels/Windows/UIBackpack.h"
#include "src/Island/Panels/Windows/UIConstruct.h"
#include "src/Island/Panels/Windows/UIMap.h"
#include "src/Island/Panels/Windows/UIReward_Island.h"
#include "src/Island/World/Actors/Player.h"
#include "src/Island/World/Data/BpItemType.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Data/TBL_Tool.h"
#include "src/Island/World/IAppFace.h"
#include "src/Island/World/Scene/IslandMgr.h"
#include "src/Island/World/Scene/MapCreateControl.h"
#include "src/Island/World/Scene/ResIslandMgr.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {
namespace {

// A path that finds no button is skipped, so the remaining buttons still get their actions.
void Bind(UIMain_Island& bar, std::string_view path, std::function<void()> action) {
    if (auto* bt = bar.Find<Common::UIButton>(path)) bt->OnClick(std::move(action));
}

// The player is looked up at the click, not when the button is bound, so the action reaches
// whoever is current then; without a player the click does nothing.
void PlayerDo(void (Player::*action)()) {
    if (Player* player = Player::Current()) (player->*action)();
}

}  // namespace

void UIMain_Island::OnInit() {
    using VelkResFrame::UIMgr;
    captureBt = Find("Root/Right/CaptureBt");
    letGoBt = Find("Root/Right/LetGoBt");
    fishingBt = Find("Root/Right/FishingBt");
    constructBt = Find("Root/Left/ConstructBt");
    adRewardBt = Find("Root/Right/AdReward");
    adRewardIcon = Find<engine::Image>("Root/Right/AdReward/Icon");
    adRewardText = Find<engine::Text>("Root/Right/AdReward/UIText");
    Bind(*this, "Root/Left/SettingBt", [] { UIMgr::GetUI<UIMap>().Open(); });
    Bind(*this, "Root/Left/MapBt", [] { UIMgr::GetUI<UIMap>().Open(); });
    Bind(*this, "Root/Left/ExitBt", [] {
        if (auto* mgr = IslandMgr::Instance()) mgr->ExitIsland();
    });
    Bind(*this, "Root/Left/ConstructBt", [] { UIMgr::GetUI<UIConstruct>().Open(); });
    Bind(*this, "Root/Left/EditBt", [] {
        if (auto* create = MapCreateControl::Instance()) create->EnterEdit();
    });
    Bind(*this, "Root/Left/BackpackBt", [] { UIMgr::GetUI<UIBackpack>().Open(); });
    Bind(*this, "Root/Right/CaptureBt", [] { PlayerDo(&Player::CaptureAnimal); });
    Bind(*this, "Root/Right/LetGoBt", [] { PlayerDo(&Player::LetGoAnimal); });
    Bind(*this, "Root/Right/FishingBt", [] { PlayerDo(&Player::Fishing); });
    Bind(*this, "Root/Right/AdReward", [this] { AdRewardClick(); });
    // These four start hidden: RefreshAnimalUI, RefreshFishingUI and ShowAdReward bring them up
    // when their conditions hold.
    for (auto* bt : {captureBt.Get(), letGoBt.Get(), fishingBt.Get(), adRewardBt.Get()})
        if (bt) bt->SetActive(false);
    // Matches the button just hidden, so the first toggle brings an offer up.
    isShowAdReward = false;
    uIRewardData.reset();
    // Cleared first, so that another OnInit does not list the objects twice. "Root/Right" stands
    // for all its buttons: switching the parent hides them together and leaves each one's own
    // active state as it was.
    guideIconHides.clear();
    for (const char* path : {"Root/Left/ExitBt", "Root/Left/EditBt", "Root/Left/MapBt",
                             "Root/Left/ConstructBt", "Root/Left/BackpackBt", "Root/Right"})
        if (auto* go = Find(path)) guideIconHides.emplace_back(go);
    if (auto* root = Find("Root")) AdjustSafeArea(root->GetComponent<engine::RectTransform>());
    bound_ = true;
}

void UIMain_Island::OnShow() {
    using VelkResFrame::UIMgr;
    UIMgr::OpenUI<UIJoystick>();
    UIMgr::OpenUI<UITop>();
    UIMgr::OpenUI<UIPlayerLevel>();
    StartCor(AdLoop());
    UIGuide::StartFromMainBar();
    // Comes after the tutorial start, so a change of IsShowUIMainIcon made in there shows at once.
    RefresGuideIcon();
}

void UIMain_Island::OnClose() {
    using VelkResFrame::UIMgr;
    UIMgr::CloseUI<UIJoystick>();
    UIMgr::CloseUI<UITop>();
    UIMgr::CloseUI<UIPlayerLevel>();
}

// Switches only this window's object. OnClose does not run, so the joystick, top bar and level bar
// are not closed by it.
void UIMain_Island::SetActive(bool active) {
    if (game()) game()->SetActive(active);
}

void UIMain_Island::RefresGuideIcon() {
    for (auto& go : guideIconHides)
        if (go) go->SetActive(UIGuide::IsShowUIMainIcon);
}

// The two buttons are independent. With an animal near and 2 of 3 carried both show; at 3 of 3
// only let go remains, and with none carried and no animal near neither does.
void UIMain_Island::RefreshAnimalUI(bool isAnimal, int holdAnimalCount, int maxHoldAnimalCount) {
    if (!bound_) return;
    if (captureBt) captureBt->SetActive(isAnimal && holdAnimalCount < maxHoldAnimalCount);
    if (letGoBt) letGoBt->SetActive(holdAnimalCount > 0);
}

void UIMain_Island::RefreshFishingUI(bool isFishing) {
    if (!bound_) return;
    // Both conditions are needed; the tool table is asked only when the player is at a fishing
    // place.
    if (fishingBt) fishingBt->SetActive(isFishing && TBL_Tool::Instance().PD_HaveTool(ToolType::FishingRod));
}

GuideTarget UIMain_Island::GetGuideConstructBtRect() const {
    // An empty target is the answer both before binding and when the template has no construct
    // button.
    if (!bound_ || !constructBt) return {};
    return {constructBt->rectTransform(), constructBt->GetComponent<Common::UIButton>()};
}

// Gives the fishing button's rectangle, or null before binding.
engine::RectTransform* UIMain_Island::GetGuideTr() const {
    return bound_ && fishingBt ? fishingBt->rectTransform() : nullptr;
}

// Gives the capture button's rectangle, under the same condition.
engine::RectTransform* UIMain_Island::GetGuideTr2() const {
    return bound_ && captureBt ? captureBt->rectTransform() : nullptr;
}

// The wait comes first, so a newly opened bar shows no offer for 5 s; after that the offer is up
// for 5 s and down for 5 s in turn.
engine::Routine UIMain_Island::AdLoop() {
    while (true) {
        co_await engine::WaitForSeconds(kAdToggleTime);
        ShowAdReward();
    }
}

// The count grows linearly with the level: at level 3 the offer is 60 wood, 30 stone or 300 coins.
// A draw other than 1 or 2 falls to coins.
UIRewardData UIMain_Island::Offer(int draw, int level) {
    switch (draw) {
        case 1:
            return {static_cast<int>(BpItemType::Wood), ItemGoods::Icon(static_cast<int>(BpItemType::Wood)),
                    level * 20};
        case 2:
            return {static_cast<int>(BpItemType::Stone), ItemGoods::Icon(static_cast<int>(BpItemType::Stone)),
                    level * 10};
        default:
            return {OtherItemType::Coin,
                    ResIslandMgr::LoadSpriteWithAtlas(ResIslandMgr::kAtlasFolder, ResIslandMgr::kIconAtlas,
                                                      "Coin"),
                    level * 100};
    }
}

std::string UIMain_Island::OfferText(const UIRewardData& offer) {
    const std::string count = Common::BigIntegerFormatter::IntToStr(offer.count);
    // Coins are sorted out first; what remains is wood or stone, the only backpack types Offer
    // makes, so one comparison is enough below.
    if (!offer.IsBpType()) return "硬币+" + count;
    return (offer.bpType == static_cast<int>(BpItemType::Wood) ? "木材+" : "石材+") + count;
}

void UIMain_Island::ShowAdReward() {
    engine::GameObject* bt = adRewardBt.Get();
    if (!bt) return;
    // The tween callbacks hold this handle instead of the raw pointer, since the button may be
    // destroyed before the tween ends; the handle then tests false.
    engine::Handle<engine::GameObject> target(bt);
    if (isShowAdReward) {
        isShowAdReward = false;
        engine::DoScale(bt->transform(), 0.0f, kAdScaleTime).OnComplete([target] {
            // Deactivated only when the shrink has ended, as an earlier switch would hide the
            // animation.
            if (target) target->SetActive(false);
        });
        return;
    }
    isShowAdReward = true;
    bt->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
    engine::DoScale(bt->transform(), 1.0f, kAdScaleTime).OnComplete([target] {
        if (target) target->SetActive(true);
    });
    // The player level is read at the draw, so a level gained while the offer is up counts from
    // the next offer on.
    UIRewardData offer = Offer(engine::Random::Range(0, 3), IslandPrefs::Instance().PlayerLevel());
    if (adRewardIcon) {
        adRewardIcon->SetSprite(offer.sprite);
        // Without a sprite the icon is switched off and the text alone tells the offer.
        adRewardIcon->SetEnabled(offer.sprite != nullptr);
    }
    if (adRewardText) adRewardText->SetText(OfferText(offer));
    // Moved last, because the icon and the text above still read the offer.
    uIRewardData = std::move(offer);
}

void UIMain_Island::AdRewardClick() {
    // Empty from OnInit until the first offer is drawn.
    if (!uIRewardData) return;
    // The pressed offer is paid, whatever the toggle draws while the ad plays.
    UIRewardData pressed = *uIRewardData;
    AppFace::Instance().PlayRewardedAd(0, [this, pressed](const Common::AdCallBackData& data) {
        // An ad that did not succeed pays nothing and leaves the button and the toggle as they
        // are.
        if (!data.ok) return;
        if (adRewardBt) adRewardBt->SetActive(false);
        // Goes with hiding the button: the next toggle then draws a new offer instead of spending
        // its turn lowering a button already gone.
        isShowAdReward = false;
        VelkResFrame::UIMgr::GetUI<UIReward_Island>().Open(pressed, nullptr);
    });
}

}  // namespace Island
