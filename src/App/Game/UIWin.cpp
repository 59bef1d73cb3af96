/*
 * Works out the rewards of a won level, stores them at once and then only animates what was
 * stored. OnShow computes and saves everything, and StarAnimIE counts the stars up on screen. The
 * gap between starTotal and starShown_ is the part of the balance still held back from the coin
 * text; FinishStars closes that gap when the window closes or is shown again early. Continue,
 * Restart and the rewarded ad work on the values OnShow left behind.
 */
#include "src/App/Game/UIWin.h"

#include <algorithm>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "engine/routine/Waits.h"
#include "engine/storage/PrefStore.h"
#include "engine/util/Mathf.h"
#include "src/App/AdMgr.h"
#include "src/App/Game/GameControl.h"
#include "src/App/Game/LevelLabel.h"
#include "src/App/Game/SoundId.h"
#include "src/App/Game/TBL_Vehicle.h"
#include "src/App/Game/UIGame.h"
#include "src/App/Game/UIPlay.h"
#include "src/App/GameModel.h"
#include "src/App/GamePrefs.h"
#include "src/App/LevelMap/MainControl.h"
#include "src/App/Transition.h"
#include "src/Common/AppFace.h"
#include "src/Common/AudioMgr.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Game {
namespace {

constexpr int kRepeatStarDivisor = 5;
constexpr const char* kStarClip = "WinStar";
constexpr const char* kStarIdleClip = "WinStar_Idle";

void SetText(const engine::Handle<Common::UIText>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// Tells the model's listeners to redraw their balances; the in-game bar is one of them.
void RaiseGoodsValue() {
    App::GameModel::Instance().DataUpdate(App::GameModelEvent::GoodsValue);
}

/// The card game's close step: closes the in-game bar and returns to the map. Without the table
/// (its scene already gone) the same happens through the hooks directly.
void CloseGameStep() {
    if (GameControl* control = GameControl::Instance()) {
        control->CloseUIWin();
        return;
    }
    VelkResFrame::UIMgr::CloseUI<UIGame>();
    App::Transition::LoadScene(App::SceneType::Main, {}, App::Transition::kDefaultDuration);
}

}  // namespace

// Index i counts from 0, so indexes below lastStar are stars earned on an earlier win and pay a
// fifth, rounded down.
int UIWin::StarPay(int i, int starReward, int lastStar) {
    return i < lastStar ? starReward / kRepeatStarDivisor : starReward;
}

// With a reward of 50, one star from before and three now, the sum is 10 + 50 + 50 = 110. A count
// above kStars is capped.
int UIWin::StarRewardSum(int starReward, int starCount, int lastStar) {
    int sum = 0;
    for (int i = 0; i < std::min(starCount, kStars); ++i) sum += StarPay(i, starReward, lastStar);
    return sum;
}

// coinGrow is a percentage: 25 on a total of 200 gives 50.
int UIWin::CarReward(int coinGrow, int totalReward) {
    const float rate = static_cast<float>(coinGrow) / 100.0f;
    return engine::FloatToInt(rate * static_cast<float>(totalReward));
}

void UIWin::OpenWait() {
    Wait(kOpenDelay, [] { VelkResFrame::UIMgr::GetUI<UIWin>().Open(); });
}

void UIWin::OnInit() {
    UIBase_Size::OnInit();
    titleText = Find<Common::UIText>("Root/TitleText");
    baseText = Find<Common::UIText>("Root/RewardLayout/Base/Text");
    starText = Find<Common::UIText>("Root/RewardLayout/Star/Text");
    wonText = Find<Common::UIText>("Root/RewardLayout/Total/Text");
    coinText = Find<Common::UIText>("Root/Top/Coin/UIText");
    starAnims.clear();
    for (int i = 0; i < kStars; ++i)
        starAnims.emplace_back(Find<engine::Animation>("Root/Stars/Star (" + std::to_string(i) + ")"));
    adCoinBt = Find<Common::UIButton>("Root/AdCoinBt");
    if (adCoinBt) adCoinBt->OnClick([this] { AdClick(); });
    bt = Find<Common::UIButton>("Root/Bt");
    if (bt) bt->OnClick([this] { ContinueClick(); });
    if (auto* restart = Find<Common::UIButton>("Root/RestartBt"))
        restart->OnClick([this] { RestartClick(); });
}

void UIWin::OnShow() {
    UIBase_Size::OnShow();
    // Reopened while folding away: the earlier showing never reached OnClose, so its stars may
    // still be counting. They were paid as it showed; stop them before this showing starts its own.
    FinishStars();
    starCor_ = StopCor(starCor_);
    auto& prefs = App::GamePrefs::Instance();
    auto& model = App::GameModel::Instance();
    const int level = prefs.CurLevel();
    SetText(titleText, LevelLabel(level));

    // Must be read before the new stars are stored below, or every star of this win would count as
    // a repeat.
    const int lastStar = prefs.LevelStar(level);
    int coinGrow = 0;
    if (auto row = TBL_Vehicle::Instance().GetData(prefs.CurVehicleKey()))
        coinGrow = row->CoinGrow;
    else
        engine::Log::Warning("UIWin: no vehicle row ", prefs.CurVehicleKey(), "; no coin bonus");

    const int s = model.starReward;
    starCount_ = model.starCount;
    starTotal = StarRewardSum(s, starCount_, lastStar);
    baseReward = model.curReward;
    totalReward = starTotal + baseReward;
    carReward = CarReward(coinGrow, totalReward);

    // The bonus, the star rewards, the passed level and the stars are one win: stored together
    // now, so a kill during the animation can't keep the level and lose its first-win stars.
    bool passed = false;
    {
        engine::PrefBatch batch;
        // The base reward isn't added here; it only raises the bonus. With stars worth 110, a base
        // of 90 and a 25 percent bonus, the total is 200, the bonus 50, and 160 coins are stored.
        prefs.AddCoin(static_cast<int64_t>(carReward) + starTotal);
        if (prefs.PassLevel() < level) {
            prefs.SetPassLevel(level);
            passed = true;
        }
        // Written only when the win beats the record, so a weaker replay keeps the better stars.
        if (lastStar < starCount_) prefs.LevelStar(level, true, std::min(starCount_, kStars));
        (void)batch.Commit();
    }
    starPaid = starTotal;
    starShown_ = 0;
    // Sent after the batch's block has ended, and only for a level passed for the first time;
    // replays raise neither the event nor isWin.
    if (passed) {
        model.DataUpdate(App::GameModelEvent::PassLevel);
        LevelMap::MainControl::isWin = true;
    }

    if (adCoinBt) adCoinBt->gameObject()->SetActive(true);
    SetText(baseText, std::to_string(baseReward));
    SetText(starText, "0");
    SetText(wonText, std::to_string(baseReward));
    starCor_ = StartCor(StarAnimIE(s, s / kRepeatStarDivisor, lastStar));

    RefreshGoods(GoodsType::Coin);
    if (bt) bt->gameObject()->SetActive(false);
    // A timer left from an earlier showing would reveal the button too soon, so it is stopped
    // before the new one starts.
    btCor = StopCor(btCor);
    btCor = Wait(kButtonDelay, [this] {
        if (bt) bt->gameObject()->SetActive(true);
    });
}

// Sets all stars idle, then handles one per kStarGap. With rewards of 50 and 10 and one old star,
// the text counts 10, 60, 110. The sum has to end at starTotal, so the choice of reward here must
// match StarPay.
engine::Routine UIWin::StarAnimIE(int starNewReward, int starLastReward, int lastStar) {
    for (int i = 0; i < kStars; ++i) PlayStar(i, false);
    int counted = 0;
    for (int i = 0; i < kStars; ++i) {
        co_await engine::WaitForSeconds(kStarGap);
        if (i < starCount_) {
            // Relies on the sound ids of the stars being consecutive from WinStar.
            Common::AudioMgr::PlaySound(SoundId::WinStar + i);
            PlayStar(i, true);
            counted += i < lastStar ? starLastReward : starNewReward;
        } else {
            PlayStar(i, false);
        }
        SetStarTexts(counted);
    }
    starShown_ = starTotal;
    RaiseGoodsValue();
    RefreshGoods(GoodsType::Coin);
}

void UIWin::PlayStar(int i, bool reached) {
    if (i < 0 || i >= static_cast<int>(starAnims.size()) || !starAnims[i]) return;
    starAnims[i]->Play(reached ? kStarClip : kStarIdleClip);
}

// The bonus stands apart from the total: 110 counted, a base of 90 and a bonus of 50 read
// "200+50". A bonus of 0 is left out.
void UIWin::SetStarTexts(int counted) {
    SetText(starText, std::to_string(counted));
    std::string total = std::to_string(counted + baseReward);
    if (carReward != 0) total += "+" + std::to_string(carReward);
    SetText(wonText, total);
}

// Changes the display only, since the coins are stored already. A second call does nothing.
// starShown_ is set before the refresh so that the coin text shows the full balance.
void UIWin::FinishStars() {
    if (starShown_ >= starTotal) return;
    starShown_ = starTotal;
    RaiseGoodsValue();
    RefreshGoods(GoodsType::Coin);
}

// If 1000 coins grew to 1160 with 110 of them from stars, the text starts at 1050 and reaches 1160
// when starShown_ equals starTotal.
void UIWin::RefreshGoods(GoodsType goodsType) {
    if (goodsType != GoodsType::Coin) return;
    // The star rewards are stored already; the balance takes them in as the stars finish.
    const int64_t shown = App::GamePrefs::Instance().Coin() - (starTotal - starShown_);
    SetText(coinText, std::to_string(shown));
}

void UIWin::ContinueClick() {
    CloseGameStep();
    Close();
}

void UIWin::RestartClick() {
    Close();
    VelkResFrame::UIMgr::GetUI<UIPlay>().Open([](bool isPlay) {
        if (!isPlay) CloseGameStep();
    });
    // Stops a pending timer, so the Continue button isn't switched on after the window was left.
    btCor = StopCor(btCor);
}

void UIWin::AdClick() {
    // Copied at the tap, because the window may show another win by the time the ad ends. The
    // amount is stars plus base, without the vehicle bonus.
    const int reward = totalReward;
    App::AdMgr::Instance().PlayRewardedAd(App::AdRewardedType::Win, [reward](Common::AdCallBackData data) {
        if (!data.ok) return;
        App::GamePrefs::Instance().AddCoin(reward);
        auto& window = VelkResFrame::UIMgr::GetUI<UIWin>();
        // Hidden only after a paid reward, so a failed ad can be tried again; the next showing
        // brings the button back.
        if (window.adCoinBt) window.adCoinBt->gameObject()->SetActive(false);
        RaiseGoodsValue();
        window.RefreshGoods(GoodsType::Coin);
    });
}

void UIWin::OnClose() {
    // Restart is tappable while the stars still count: they are paid already, shown now.
    FinishStars();
    ++winCount;
    if (winCount % kInterstitialEvery == 0)
        (void)Common::AppFace::Instance().PlayInterstitialAd(static_cast<int>(App::AdInterstitialType::Win));
    UIBase_Size::OnClose();
}

}  // namespace Game
