/*
 * Pays coins or diamonds for watching a rewarded ad. Open stores the currency and then opens the
 * window, so that OnShow can work out the amounts, keep them in GameModel and fill in the texts.
 * AdClick asks AppFaceMgr for the ad, and its callback pays the amount that OnShow left in
 * GameModel. The day's count and the goods are stored first, then the reward window is shown, and
 * this window closes last.
 */
#include "src/App/UIGoodsAd.h"

#include <string>

#include "engine/storage/PrefStore.h"
#include "engine/util/Mathf.h"
#include "src/App/AdMgr.h"
#include "src/App/AppFaceMgr.h"
#include "src/App/GameModel.h"
#include "src/App/GamePrefs.h"
#include "src/App/UIReward.h"
#include "src/VelkResFrame/UIMgr.h"

namespace App {

void UIGoodsAd::Open(Game::GoodsType type) {
    goodsType = type;
    UIBase::Open();
}

void UIGoodsAd::OnInit() {
    UIBase_Size::OnInit();
    if (auto* bt = Find<Common::UIButton>("Root/Bg/CloseBt")) bt->OnClick([this] { Close(); });
    // A node missing from the template leaves its handle empty, so each later use tests the handle
    // first.
    titleText = engine::Handle<Common::UIText>(Find<Common::UIText>("Root/Bg/TitleText"));
    contentText1 = engine::Handle<Common::UIText>(Find<Common::UIText>("Root/Bg/ContentText1"));
    contentText2 = engine::Handle<Common::UIText>(Find<Common::UIText>("Root/Bg/ContentText2"));
    adBt = engine::Handle<Common::UIButton>(Find<Common::UIButton>("Root/Bg/AdBt"));
    if (adBt) adBt->OnClick([this] { AdClick(); });
}

// Whatever is not Diamond counts as coins here, and OnShow and AdClick split the same way; a
// further currency needs a change in all three.
int UIGoodsAd::TodayCount() const {
    GamePrefs& prefs = GamePrefs::Instance();
    return goodsType == Game::GoodsType::Diamond ? prefs.AdDiamondCount() : prefs.AdCoinCount();
}

void UIGoodsAd::OnShow() {
    GameModel& model = GameModel::Instance();
    const float rate = model.GetCurPassLevelGoodsRate();
    // The coin base must be set before the coin reward below is computed from it. With baseCost 20
    // and a rate of 1.5 the base is 200 and the reward 300.
    model.EveryAdCoinReward_Base = model.baseCost * 10;
    model.EveryAdDiamondReward =
        engine::FloatToInt(rate * static_cast<float>(model.EveryAdDiamondReward_Base));
    model.EveryAdCoinReward = engine::FloatToInt(rate * static_cast<float>(model.EveryAdCoinReward_Base));

    const bool diamond = goodsType == Game::GoodsType::Diamond;
    const int count = TodayCount();
    const int amount = diamond ? model.EveryAdDiamondReward : model.EveryAdCoinReward;
    // With a maximum of 5 the button shows at a count of 4 and is hidden at 5; the texts are
    // filled in either way.
    if (adBt) adBt->gameObject()->SetActive(count < model.EveryDayAdGoodsMax);

    AppFaceMgr& face = AppFaceMgr::Instance();
    // The enum member's name becomes part of the language key: Diamond gives
    // "UIGoodsAd_Title_Diamond".
    const std::string name = Game::MemberName(goodsType);
    if (titleText) titleText->SetText(face.GetLanguage("UIGoodsAd_Title_" + name));
    if (contentText1) contentText1->SetText(face.GetLanguage("UIGoodsAd_" + name, {std::to_string(amount)}));
    if (contentText2)
        contentText2->SetText(face.GetLanguage(
            "UIGoodsAd_2", {std::to_string(model.EveryDayAdGoodsMax), std::to_string(count)}));
}

void UIGoodsAd::AdClick() {
    // Fixed at the click and captured by value, so the payout matches the ad asked for even if
    // goodsType changes meanwhile.
    const bool diamond = goodsType == Game::GoodsType::Diamond;
    const auto adType = diamond ? AdRewardedType::Goods_Diamond : AdRewardedType::Goods_Coin;
    AppFaceMgr::Instance().PlayRewardedAd(static_cast<int>(adType),
                                          [this, diamond](Common::AdCallBackData result) {
                                              // Without a completed ad nothing is counted or paid,
                                              // and the window stays open.
                                              if (!result.ok) return;
                                              GamePrefs& prefs = GamePrefs::Instance();
                                              GameModel& model = GameModel::Instance();
                                              RewardDic dic;
                                              // The day's count and the goods in one commit.
                                              engine::PrefBatch batch;
                                              if (diamond) {
                                                  prefs.SetAdDiamondCount(prefs.AdDiamondCount() + 1);
                                                  dic[AllPropsType::Diamond] = model.EveryAdDiamondReward;
                                              } else {
                                                  prefs.SetAdCoinCount(prefs.AdCoinCount() + 1);
                                                  dic[AllPropsType::Coin] = model.EveryAdCoinReward;
                                              }
                                              (void)UIReward::Grant(dic);
                                              (void)batch.Commit();
                                              // Comes after the commit because Show puts itself
                                              // off while a batch is open.
                                              VelkResFrame::UIMgr::GetUI<UIReward>().Show(std::move(dic));
                                              model.DataUpdate(GameModelEvent::GoodsValue);
                                              // The window may have been closed while the ad was
                                              // playing.
                                              if (IsShow()) Close();
                                          });
}

}  // namespace App
