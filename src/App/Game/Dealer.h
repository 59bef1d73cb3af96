#pragma once
// The deal of a card level, without scene objects: the ranks and suits of the table cards, the
// stock (preset or computed), the rank pools that every Random rank and every bought stock card
// draws from, and where the boosters chosen before a level go. GameControl makes the card
// objects from a Deal; the golden deal test and the deal benchmark call the dealer directly.
// All randomness comes from the RandomSource it is given (the game passes its shared stream,
// which `cove --seed N` seeds), so a seed reproduces a deal.

#include <vector>

#include "engine/util/MathTypes.h"
#include "engine/util/Random.h"
#include "src/App/Game/CardTypes.h"
#include "src/App/Game/LevelData.h"
#include "src/App/Game/PropsTypes.h"

namespace Game {

struct DealtCard {
    /// Random only for a preset stock entry stored as Random: the card view draws that rank.
    CardNumType cardType = CardNumType::Random;
    CardColor cardColor = CardColor::Spade;
    MyCardSpecialType kind = MyCardSpecialType::Normal;
    bool operator==(const DealtCard&) const = default;
};

struct Deal {
    /// One per entry of showCards, in that order (a card's index is its place here).
    std::vector<DealtCard> table;
    /// The stock in the order the cards are made: the first one ends on top and is turned first.
    std::vector<DealtCard> stock;
};

class Dealer {
public:
    explicit Dealer(engine::RandomSource& random) : random_(random) {}

    /// Refills and shuffles both rank pools (once per deal).
    void InitCardPoolData();
    /// A table card's rank (the stored one, or a table-pool draw for Random) and a random suit.
    void GetCardShowData(CardNumType& cardType, CardColor& cardColor);
    /// A stock card's rank (always a stock-pool draw) and a random suit.
    void GetCardBottomData(CardNumType& cardType, CardColor& cardColor);

    /// Refills the pools and deals `level` as level number `levelNumber` (which sizes a computed
    /// stock). Linear in the number of cards.
    [[nodiscard]] Deal DealLevel(const LevelData& level, int levelNumber);

    /// The card a booster becomes: PregameProps_0 → Wild, _1 → Clear_3, _2 → Tornado.
    [[nodiscard]] static MyCardSpecialType BoosterKind(PregamePropsType type);
    /// Where booster i of `count` comes to rest, from the booster anchor: centred, 1.05 apart.
    [[nodiscard]] static engine::Vector3 BoosterOffset(int i, int count);

    [[nodiscard]] const std::vector<int>& ShowPool() const { return pool_showCards; }
    [[nodiscard]] const std::vector<int>& BottomPool() const { return pool_bottomCards; }

private:
    [[nodiscard]] CardColor DrawColor();

    engine::RandomSource& random_;
    std::vector<int> pool_showCards;
    std::vector<int> pool_bottomCards;
};

}  // namespace Game
