/*
 * Turns a dealt level into a target score and prices, and played cards into score and coins.
 * InitData comes first, because it sets the rewardRate by which FlyReward converts points into
 * coins. FlyReward credits GamePrefs at once and sums the same coins in curReward, which the win
 * window reads as its base reward.
 */
#include "src/App/GameModel.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/util/Mathf.h"
#include "src/App/GamePrefs.h"
#include "src/App/UIFlyGoods.h"
#include "src/VelkResFrame/UIMgr.h"

namespace App {
namespace {

int Saturate(int64_t v) {
    return static_cast<int>(
        std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// The score of a run of k steps of `gap`: gap × k(k + 1)/2, 0 for no run; saturated.
int64_t RunScore(int64_t gap, int64_t k) {
    if (k <= 0) return 0;
    const int64_t steps = k * (k + 1) / 2;  // k is at most 2^31
    int64_t out = 0;
    // The builtin returns true on overflow. `steps` is positive here, so the sign of `gap` alone
    // decides which limit applies.
    if (__builtin_mul_overflow(gap, steps, &out))
        return gap < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    return out;
}

/// a / b in float; 1 when b is 0 (the constants are never 0, but they are public fields).
float Ratio(int64_t a, int64_t b) {
    return b != 0 ? static_cast<float>(a) / static_cast<float>(b) : 1.0f;
}

}  // namespace

void GameModel::InitData(int level, const Game::LevelData& levelData, int bottomCount) {
    const int n = Saturate(static_cast<int64_t>(levelData.showCards.size()));
    const int s = bottomCount;

    // Assumes a combo run over 40 % of the table cards and a fifth of the stock left over. Level
    // 10 with 30 table and 20 stock cards: c = 2 × 78 = 156, downBonus = 10 × 10 = 100, sum = 556,
    // f = 0.75, target 417.
    const int64_t a = engine::FloatToInt(static_cast<float>(n) * 0.4f);
    const int c = Saturate(RunScore(comboGapScore, a));
    const int64_t d = engine::FloatToInt(static_cast<float>(s) * 0.2f);
    const int downBonus = Saturate(RunScore(downGapScore, d));
    // Rises from half the sum at level 0 to the full sum at level 20, then stays there.
    const float f = engine::Mathf::Clamp01(static_cast<float>(level) / 20.0f * 0.5f + 0.5f);
    const int sum = Saturate(static_cast<int64_t>(c) + downBonus + static_cast<int64_t>(n) * upGapScore);
    targetScore = engine::FloatToInt(f * static_cast<float>(sum));

    starCount = 0;
    curDownCount = 0;
    curScore = 0;
    curReward = 0;
    useMoreCardCount = 0;
    engine::Log::Info("f:", f, "_targetScore:", targetScore);
    InitTargetRewardValue(level, Saturate(static_cast<int64_t>(n) * upGapScore + c / 4));
}

// The parameter hides the field of the same name and holds other points: in the example above 300
// + 156 / 4 = 339, not 417. With the cost of 400 at level 10, costRate is 2, moreCardCost 100 and
// starReward 66.
void GameModel::InitTargetRewardValue(int level, int targetScore) {
    const int needCost = GetNeedCost(level);
    const float x = Ratio(needCost, baseCost);
    costRate = x;
    moreCardCost = engine::FloatToInt(static_cast<float>(baseMoreCardCost) * x);
    withdrawCost = engine::FloatToInt(static_cast<float>(baseWithdrawCost) * x);
    starReward = needCost / 6;
    // A level without table cards has no reward points; a rate of 1 keeps its flights finite.
    rewardRate = targetScore > 0 ? static_cast<float>(needCost) / static_cast<float>(targetScore) : 1.0f;
    engine::Log::Info("CoinReward needCost:", needCost, " rewardRate:", rewardRate, " costRate:", costRate,
                      " moreCardCost:", moreCardCost, " withdrawCost:", withdrawCost);
}

int GameModel::GetNeedCost(int level) const {
    return Saturate(static_cast<int64_t>(baseCost) + static_cast<int64_t>(level / 5) * 100);
}

float GameModel::GetCurPassLevelGoodsRate() const {
    const int64_t passLevel = GamePrefs::Instance().PassLevel();
    // Prices the level after the last passed one; the division comes before × 100 to keep steps of
    // five levels. With level 4 passed: 300 / 200 = 1.5.
    const int cost = Saturate(static_cast<int64_t>(baseCost) + (passLevel + 1) / 5 * 100);
    return Ratio(cost, baseCost);
}

void GameModel::AddUpScore(engine::Vector2 pos) {
    // The combo before this card, so the first card of a run gets no bonus. At 3 the card brings
    // 12 reward points and 16 score, then the combo becomes 4.
    const int64_t k = comboCount;
    FlyReward(Saturate(upGapReward + k * comboGapReward), pos);
    curScore = Saturate(static_cast<int64_t>(curScore) + upGapScore + k * comboGapScore);
    comboCount = Saturate(k + 1);
    DataUpdate(GameModelEvent::RefreshGameScore);
}

void GameModel::AddDownScore(engine::Vector2 pos) {
    curDownCount = Saturate(static_cast<int64_t>(curDownCount) + 1);
    FlyReward(downGapReward, pos);
    // Each further card is worth more: 10, 20, 30. Three cards give 60, the same as the overload
    // below adds in one call.
    curScore = Saturate(static_cast<int64_t>(curScore) + static_cast<int64_t>(curDownCount) * downGapScore);
    DataUpdate(GameModelEvent::RefreshGameScore);
}

void GameModel::AddDownScore(int downCount, engine::Vector2 /*pos*/) {
    curScore = Saturate(static_cast<int64_t>(curScore) + Saturate(RunScore(downGapScore, downCount)));
    DataUpdate(GameModelEvent::RefreshGameScore);
}

void GameModel::FlyReward(int reward, engine::Vector2 pos) {
    int r = engine::FloatToInt(rewardRate * static_cast<float>(reward));
    if (r < kMinFlyReward) r = kMinFlyReward;
    curReward = Saturate(static_cast<int64_t>(curReward) + r);
    GamePrefs& prefs = GamePrefs::Instance();
    const int64_t coin = prefs.Coin();
    // Compares before adding so that the sum can't overflow. The minimum above keeps r positive,
    // which the subtraction needs.
    prefs.SetCoin(coin > std::numeric_limits<int64_t>::max() - r ? std::numeric_limits<int64_t>::max()
                                                                 : coin + r);
    // The coin text needs the window manager; without one (tools, benchmarks) coins still pay.
    if (VelkResFrame::UIMgr::Instance())
        VelkResFrame::UIMgr::GetUI<UIFlyGoods>().Open(r, engine::Vector3{pos.x, pos.y, 0.0f});
    DataUpdate(GameModelEvent::GoodsValue);
}

}  // namespace App
