#pragma once
// The card table: makes the cards of the current level's deal (the Dealer draws it from the
// game's random stream), keeps the table, stock and discard piles where the PileLayout puts them,
// fits the camera to the level (TableFit), and runs play with the rules of CardRules.h: taps
// against the discard top, face-up cards, stock turns, undo and extra cards with their prices,
// score through GameModel, and the win sequence. Depth: a smaller z lies in front; piles step by
// gapZ. Boosters other than the wild, special stock cards, vine clearing and lock-and-key pairs
// are handed to SkillControl, which blocks taps (IsSkill) while a booster effect runs.
//
// The windows the rules open (in-game bar, hint, win, fail, shop) are reached through `windows`,
// so the table runs without them; each hook may be empty.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Routines.h"
#include "engine/tween/Tween.h"
#include "engine/util/MathTypes.h"
#include "src/App/Game/CardRules.h"
#include "src/App/Game/CardTypes.h"
#include "src/App/Game/Dealer.h"
#include "src/App/Game/LevelData.h"
#include "src/App/Game/PileLayout.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Game {

class CardItem;

/// A pile held across frames: a card destroyed while listed tests false and is skipped.
using CardList = std::vector<engine::Handle<CardItem>>;

class GameControl : public engine::ComponentT<GameControl> {
public:
    static constexpr std::string_view kTypeName = "GameControl";
    static GameControl* Instance();

    struct Windows {
        std::function<void()> openGame, closeGame, openHint, openWinWait, openFail, openShop;
    };
    static Windows& windows();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void RefreshLevel();
    virtual void SetLevelData();
    virtual void InitEnd() {}

    /// Rank pools (the dealer's).
    void InitCardPoolData() { dealer.InitCardPoolData(); }
    void GetCardShowData(CardNumType& cardType, CardColor& cardColor) {
        dealer.GetCardShowData(cardType, cardColor);
    }
    void GetCardBottomData(CardNumType& cardType, CardColor& cardColor) {
        dealer.GetCardBottomData(cardType, cardColor);
    }

    void SetUsedCardParent(CardItem* cardItem, bool isUsedCard);
    void RefreshBottomCardOrderLayer(bool isMoreCardAnim);

    /// The tap test at a screen point (pixels from the bottom left).
    void TapAt(engine::Vector2 screen);
    [[nodiscard]] bool PD_IsTop(const CardItem* cardItem) const;
    [[nodiscard]] bool PD_IsAdjacent(const CardItem* cardItem) const;
    [[nodiscard]] std::vector<CardItem*> GetAllTopCards() const;
    [[nodiscard]] CardItem* GetUsedCard() const;
    void ClickCard(CardItem* cardItem);
    void RefreshShow();
    void StartFlip();
    void Shake();
    void RemoveCard(CardItem* cardItem);
    /// Takes the cards out of the table list (those present).
    void RemoveCards(const std::vector<CardItem*>& list);
    void WithdrawClick();
    void Withdraw();
    void MoreCardClick();
    void MoreCard(int count);
    void MoreCardRefrsh(bool isMoreCardAnim);
    /// The give-up button's entrance beside the stock (also when the extra cards' ad is refused).
    void ShowEndButton();
    void EndClick();
    void Quit();
    void Win();
    void CloseUIWin();
    /// Re-deal the current level; Lose first reports "Level_Lose" with the level number.
    void Lose();
    void NextLevel();

    [[nodiscard]] bool CanMove() const { return isStart && !isSkill && !isGameOver; }
    [[nodiscard]] bool IsStart() const { return isStart; }
    [[nodiscard]] bool IsGameOver() const { return isGameOver; }
    [[nodiscard]] bool IsSkill() const { return isSkill; }
    /// Set while a booster or special effect runs: no tap is accepted.
    void SetIsSkill(bool value);
    [[nodiscard]] int Level() const { return level; }
    /// The piles; an entry may be empty for the frame after its card was destroyed elsewhere
    /// (the next move drops it).
    [[nodiscard]] const CardList& CardItems() const { return cardItems; }
    [[nodiscard]] const CardList& BottomCardItems() const { return bottomCardItems; }
    [[nodiscard]] const CardList& UsedCardItems() const { return usedCardItems; }
    /// Booster cards waiting at their spots.
    [[nodiscard]] const CardList& PropCardItems() const { return propCardItems; }

    /// The pile layout of the anchor and step fields below.
    [[nodiscard]] PileLayout Layout() const {
        return {bottomPos, usedPos, withdrawPos, propsPos, gapX, gapZ};
    }

    engine::Vector3 bottomPos{-0.5f, -2.9f, 0.0f};
    engine::Vector3 usedPos{1.0f, -2.9f, 0.0f};
    engine::Vector3 withdrawPos{2.5f, -2.9f, 0.0f};
    engine::Vector3 propsPos{5.0f, -2.9f, 0.0f};
    float gapX = 0.15f;
    float gapZ = 0.7f;

    void DescribeState(nlohmann::ordered_json& node) const override;

protected:
    CardItem* GetCardPrefab();
    /// Takes a card out of the table list and the cover count.
    void TakeFromTable(CardItem* cardItem);
    [[nodiscard]] PileCard AsPileCard(const CardItem* cardItem) const;
    engine::Routine LevelIE();
    engine::Routine LockIE();
    engine::Routine WinIE();
    engine::Routine PregamePropsIE(CardItem* cardItem, engine::Vector3 target);
    void PD_IsLock(CardItem* cardItem);
    void RefreshWithdraw();
    void RefreshMoreCard();
    void RefreshPlayable();
    void DestroyAll(CardList& list);
    /// Drops the cards destroyed elsewhere from every pile (a table card also leaves the cover
    /// count, so what it covered can be played).
    void PruneDead();
    /// Sizes and places the main camera for the dealt level and `boosters` booster cards.
    void FitCamera(int boosters);

    LevelData levelData;
    engine::Handle<engine::GameObject> cardPrefab;
    engine::Handle<engine::GameObject> withdrawObj;
    engine::Handle<engine::GameObject> moreCardObj;
    engine::Handle<engine::GameObject> endObj;
    engine::Handle<engine::Transform> userdPoint;
    engine::Handle<engine::Transform> propsPoint;
    CardList cardItems;
    CardList bottomCardItems;
    CardList usedCardItems;
    CardList propCardItems;
    bool isStart = false;
    bool isSkill = false;
    bool isGameOver = false;
    bool winStarted = false;
    int level = 1;
    engine::RoutineHandle levelCor;
    engine::RoutineHandle lockCor;
    int lockIeCount = 0;
    /// Deals from the game's shared random stream.
    Dealer dealer{engine::Random::Source()};
    /// Which of the dealt table cards are still covered; kept in step with cardItems.
    TableCover cover;
    bool moreCardIsShow = false;
    bool endIsShow = false;
    engine::Tween moreCardTw;
};

}  // namespace Game
