#pragma once
// The win window. As it shows it stores, in one transaction, the vehicle's coin bonus, the star
// rewards, a newly passed level (then the PassLevel event, MainControl::isWin for the map) and a
// better star count; then it animates the three stars while counting the star rewards up, the
// coin text taking them in as the animation ends. A rewarded ad pays the level's coins and star
// rewards once more; the continue button appears after 1.25 s. Every fifth closing in the run
// asks for an interstitial.
//
// Each showing pays its star rewards once, when it shows; closing early (restart is tappable
// during the animation) only ends the count. A missing vehicle row counts as 0 %.
//
// Template "UI/UIWin". The card game opens it through OpenWait. Main thread only.

#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "src/App/Game/PropsTypes.h"
#include "src/Common/UIButton.h"
#include "src/Common/UIText.h"
#include "src/VelkResFrame/UIBase_Size.h"

namespace engine {
class Animation;
}

namespace Game {

class UIWin final : public VelkResFrame::UIBase_Size {
public:
    static constexpr int kStars = 3;
    static constexpr float kOpenDelay = 0.5f;
    static constexpr float kStarGap = 0.25f;
    static constexpr float kButtonDelay = 1.25f;
    static constexpr int kInterstitialEvery = 5;

    [[nodiscard]] Layer UILayer() const override { return Layer::Top; }

    /// What star `i` (0-based) of this play pays: a fifth of `starReward` when the star was
    /// earned before (i < lastStar), else all of it.
    [[nodiscard]] static int StarPay(int i, int starReward, int lastStar);
    /// The star rewards of `starCount` reached stars (at most three).
    [[nodiscard]] static int StarRewardSum(int starReward, int starCount, int lastStar);
    /// The vehicle bonus: (int)(coinGrow / 100 × total) in single precision.
    [[nodiscard]] static int CarReward(int coinGrow, int totalReward);

    /// Waits 0.5 s, then opens.
    void OpenWait();
    void OnInit() override;
    /// For Coin the coin text shows the balance.
    void RefreshGoods(GoodsType goodsType);

    void ContinueClick();
    void RestartClick();
    void AdClick();

    [[nodiscard]] int WinCount() const { return winCount; }
    /// Star rewards of this showing not yet in the store (none once it has shown).
    [[nodiscard]] int UnpaidStarReward() const { return starTotal - starPaid; }

    engine::Handle<Common::UIText> titleText;
    engine::Handle<Common::UIText> baseText;
    engine::Handle<Common::UIText> starText;
    engine::Handle<Common::UIText> wonText;
    engine::Handle<Common::UIText> coinText;
    std::vector<engine::Handle<engine::Animation>> starAnims;
    int baseReward = 0;
    int carReward = 0;
    int totalReward = 0;
    int winCount = 0;
    engine::Handle<Common::UIButton> adCoinBt;
    engine::Handle<Common::UIButton> bt;
    engine::RoutineHandle btCor;

protected:
    void OnShow() override;
    void OnClose() override;

private:
    engine::Routine StarAnimIE(int starNewReward, int starLastReward, int lastStar);
    void PlayStar(int i, bool reached);
    void SetStarTexts(int counted);
    /// Ends the count: the coin text shows the whole balance and open windows are told.
    void FinishStars();

    int starCount_ = 0;
    /// The running star animation.
    engine::RoutineHandle starCor_;
    /// The star rewards of this showing, how much of them is in the store, and how much the
    /// coin text shows already.
    int starTotal = 0;
    int starPaid = 0;
    int starShown_ = 0;
};

}  // namespace Game
