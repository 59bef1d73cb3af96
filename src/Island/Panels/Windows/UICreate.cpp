/*
 * Drives the price bar while an object is being placed. Open takes the card and its three prices,
 * CreateClick checks them, lets MapCreateControl build and then has the card pay. The card writes
 * the next prices back into needCoin, needWood and needStone, which RefreshText shows. The card is
 * held by plain pointer and must outlive the placement.
 */
#include "src/Island/Panels/Windows/UICreate.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/Common/BigIntegerFormatter.h"
#include "src/Common/UIButton.h"
#include "src/Island/Panels/Guide/UIGuide.h"
#include "src/Island/Panels/Windows/UIConstructItems.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/IAppFace.h"
#include "src/Island/World/Scene/MapCreateControl.h"

namespace Island {

void UICreate::OnInit() {
    coinText = Find<engine::Text>("Root/Layout/Coin/Text");
    woodText = Find<engine::Text>("Root/Layout/Wood/Text");
    stoneText = Find<engine::Text>("Root/Layout/Stone/Text");
    coinObj = Find("Root/Layout/Coin");
    woodObj = Find("Root/Layout/Wood");
    stoneObj = Find("Root/Layout/Stone");
    if (auto* bt = Find<Common::UIButton>("Root/Bottom/Create")) bt->OnClick([this] { CreateClick(); });
    if (auto* bt = Find<Common::UIButton>("Root/Bottom/Cancel")) bt->OnClick([this] { CancelClick(); });
    if (auto* root = Find("Root")) AdjustSafeArea(root->GetComponent<engine::RectTransform>());
}

// The prices are set before the base opens the window, since OnShow draws them.
void UICreate::Open(CScrollCardItem* card, int coin, int wood, int stone) {
    cScrollCardItem = card;
    needCoin = coin;
    needWood = wood;
    needStone = stone;
    UIBase::Open();
}

void UICreate::OnShow() {
    RefreshText();
}

void UICreate::RefreshText() {
    const auto show = [](engine::Handle<engine::GameObject>& group, engine::Handle<engine::Text>& text,
                         int price) {
        if (text) text->SetText(Common::BigIntegerFormatter::IntToStr(price));
        // A resource that costs nothing is hidden together with its text.
        if (group) group->SetActive(price > 0);
    };
    show(coinObj, coinText, needCoin);
    show(woodObj, woodText, needWood);
    show(stoneObj, stoneText, needStone);
}

void UICreate::CreateClick() {
    // Tested again here: the balance may have changed since the card was pressed.
    IslandPrefs& prefs = IslandPrefs::Instance();
    // Exactly enough passes: 30 wood pays a price of 30, 29 does not.
    if (prefs.Coin() < needCoin || prefs.Wood() < needWood || prefs.Stone() < needStone) {
        AppFace::Instance().NoticeMsg(kNotEnough);
        return;
    }
    auto* create = MapCreateControl::Instance();
    if (!create || !cScrollCardItem) return;
    // Building comes before paying, so a refused spot costs nothing and the bar stays open for
    // another try.
    if (!create->ConfirmCreateObj()) return;
    // The prices go in by reference and come back raised for the next object. With a need of 10
    // wood and two standing, the bar asks 30, then 40 after this build. False ends placement.
    if (cScrollCardItem->PD_ConfirmCreateObj(needCoin, needWood, needStone)) {
        RefreshText();
        create->RefreshCreatePos();
    } else {
        create->ExitCreate();
        Close();
    }
    if (UIGuide::IsWaitGuide) UIGuide::TryOpen(GuideTaskType::Crop_Create);
}

void UICreate::CancelClick() {
    Close();
    if (auto* create = MapCreateControl::Instance()) create->ExitCreate();
}

}  // namespace Island
