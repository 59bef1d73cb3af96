/*
 * Fills the window from GamePrefs and GameModel when it is shown, then leaves the level by one of
 * two routes. Back starts the change to the main scene and closes the window only from the load
 * callback, while Restart closes it at once and hands over to UIPlay. Both routes close the
 * in-game bar first, and both end in OnClose, where the closing is counted.
 */
#include "src/App/Game/UIFail.h"

#include <string>

#include "src/App/AdMgr.h"
#include "src/App/Game/LevelLabel.h"
#include "src/App/Game/SoundId.h"
#include "src/App/Game/UIGame.h"
#include "src/App/Game/UIPlay.h"
#include "src/App/GameModel.h"
#include "src/App/GamePrefs.h"
#include "src/App/Transition.h"
#include "src/Common/AppFace.h"
#include "src/Common/AudioMgr.h"
#include "src/Common/UIButton.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Game {

void BackToMain(std::function<void()> inLoad) {
    VelkResFrame::UIMgr::CloseUI<UIGame>();
    App::Transition::LoadScene(App::SceneType::Main, std::move(inLoad), App::Transition::kDefaultDuration,
                               true);
}

void UIFail::OnInit() {
    UIBase_Size::OnInit();
    levelText = Find<Common::UIText>("Root/LevelText");
    baseText = Find<Common::UIText>("Root/RewardLayout/Base/Text");
    coinText = Find<Common::UIText>("Root/Top/Coin/UIText");
    if (auto* bt = Find<Common::UIButton>("Root/BackBt")) bt->OnClick([this] { BackClick(); });
    if (auto* bt = Find<Common::UIButton>("Root/RestartBt")) bt->OnClick([this] { RestartClick(); });
}

void UIFail::OnShow() {
    UIBase_Size::OnShow();
    Common::AudioMgr::PlaySound(SoundId::FailWindow);
    const int level = App::GamePrefs::Instance().CurLevel();
    if (levelText) levelText->SetText(LevelLabel(level));
    // A copy taken at showing time: later changes of curReward don't alter the text.
    baseReward = App::GameModel::Instance().curReward;
    if (baseText) baseText->SetText(std::to_string(baseReward));
    RefreshGoods(GoodsType::Coin);
}

void UIFail::RefreshGoods(GoodsType goodsType) {
    if (goodsType != GoodsType::Coin || !coinText) return;
    coinText->SetText(std::to_string(App::GamePrefs::Instance().Coin()));
}

void UIFail::BackClick() {
    BackToMain([] { VelkResFrame::UIMgr::GetUI<UIFail>().Close(); });
}

// This window is already closed when UIPlay answers, so the callback uses nothing of it. A
// declined start goes to the map; an accepted one is left to UIPlay, which loads the scene itself.
void UIFail::RestartClick() {
    VelkResFrame::UIMgr::CloseUI<UIGame>();
    Close();
    VelkResFrame::UIMgr::GetUI<UIPlay>().Open([](bool isPlay) {
        if (!isPlay) BackToMain();
    });
}

void UIFail::OnClose() {
    // The 2nd, 4th, … closing asks for an interstitial.
    if (loseCount++ % 2 == 1)
        (void)Common::AppFace::Instance().PlayInterstitialAd(static_cast<int>(App::AdInterstitialType::Lose));
    UIBase_Size::OnClose();
}

}  // namespace Game
