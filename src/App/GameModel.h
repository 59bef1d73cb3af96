#pragma once
// The card mode's economy and scoring: a level's layout becomes its target score, entry cost and
// prices; every played card pays coins into GamePrefs at once (with a floating coin text) and
// adds score and combo; change events go to the registered windows (GameModelEvent).
//
// The rules' constants are the fields' initial values. Arithmetic is 32-bit float in the order
// written; every float-to-int conversion truncates and saturates (engine::FloatToInt), and
// integer sums saturate instead of overflowing. Per-level values stay set until the next deal,
// so the win and fail windows read the finished level. Nothing of the model is stored.
//
// Main thread only.

#include <vector>

#include "engine/util/MathTypes.h"
#include "src/App/Game/LevelData.h"
#include "src/App/Game/PropsTypes.h"
#include "src/Common/BaseModel.h"

namespace App {

/// The card mode's event codes.
enum class GameModelEvent : int {
    GoodsValue = 0,           // a balance changed: coin and diamond texts refresh
    RefreshPregameProps = 1,  // booster stocks changed
    RefreshLivesProps = 2,
    RefreshLives = 3,
    RefreshGameScore = 4,   // score or combo changed
    RefreshShopBuy = 5,     // a shop purchase or collected reward
    RefreshVehicle = 6,     // vehicle bought or selected
    RefreshBackground = 7,  // table background bought or selected
    PassLevel = 8,          // a new level was passed
    Get_Time = 100,         // network time synchronised
    AF_Msg = 101,           // the platform reported the user type
    Ready_OpenAd = 102,     // the platform's open ad is ready
};

class GameModel final : public Common::BaseModel<GameModel> {
public:
    /// Boosters chosen in the level-start window for the next level.
    std::vector<Game::PregamePropsType> pregamePropsTypes;

    int targetScore = 0;
    int curDownCount = 0;
    int curScore = 0;
    int curReward = 0;
    int comboCount = 0;
    int starCount = 0;

    int upGapScore = 10;
    int downGapScore = 10;
    int comboGapScore = 2;
    int baseCost = 200;
    int baseMoreCardCost = 50;
    int baseWithdrawCost = 20;
    int upGapReward = 6;
    int downGapReward = 2;
    int comboGapReward = 2;
    int starReward = 0;
    float rewardRate = 5.0f;
    float costRate = 1.0f;
    int moreCardCost = 0;
    int withdrawCost = 0;
    int useMoreCardCount = 0;

    int EveryDayAdGoodsMax = 10;
    int EveryAdDiamondReward_Base = 100;
    int EveryAdDiamondReward = 100;
    int EveryAdCoinReward_Base = 1000;
    int EveryAdCoinReward = 1000;

    /// The least a coin flight pays.
    static constexpr int kMinFlyReward = 5;

    [[nodiscard]] int TargetScore() const { return targetScore; }
    [[nodiscard]] int CurScore() const { return curScore; }
    [[nodiscard]] int CurReward() const { return curReward; }
    [[nodiscard]] int StarCount() const { return starCount; }
    void SetStarCount(int value) { starCount = value; }
    [[nodiscard]] int MoreCardCost() const { return moreCardCost; }
    [[nodiscard]] int WithdrawCost() const { return withdrawCost; }
    [[nodiscard]] int UseMoreCardCount() const { return useMoreCardCount; }
    void SetUseMoreCardCount(int value) { useMoreCardCount = value; }
    [[nodiscard]] int BaseCost() const { return baseCost; }

    /// A level was dealt with `bottomCount` stock cards: target score and prices for `level`,
    /// per-level counters back to 0.
    void InitData(int level, const Game::LevelData& levelData, int bottomCount);
    /// Cost-derived values of `level`; targetScore is the reward points of a full clear.
    void InitTargetRewardValue(int level, int targetScore);

    /// A table card was played (or removed by an effect); `pos` is where its coin text shows.
    void AddUpScore(engine::Vector2 pos);
    /// One stock card counted by the end-of-level bonus.
    void AddDownScore(engine::Vector2 pos);
    /// The bonus of `downCount` stock cards at once, without coins.
    void AddDownScore(int downCount, engine::Vector2 pos);
    void ClearComboCount() { comboCount = 0; }
    void ClearGameData() { pregamePropsTypes.clear(); }

    /// Entry cost of `level`: baseCost + (level / 5) × 100.
    [[nodiscard]] int GetNeedCost(int level) const;
    /// Coin prices and rewards scale with progress: 1.0 until level 4 is passed, then +0.5 every
    /// five levels.
    [[nodiscard]] float GetCurPassLevelGoodsRate() const;
    [[nodiscard]] int GetStarReward() const { return starReward; }
    [[nodiscard]] int GetLastStarReward() const { return starReward / 5; }

    /// Pays `reward` points as coins: (int)(rewardRate × reward), at least kMinFlyReward.
    void FlyReward(int reward, engine::Vector2 pos);

private:
    friend class Common::BaseModel<GameModel>;
    GameModel() = default;
};

}  // namespace App
