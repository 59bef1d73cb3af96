#pragma once
// One card level as its level file holds it: the table cards and an optional preset stock.
// A file is one JSON object read by member name; unknown members are skipped, missing ones keep
// the defaults below (lists empty), and a member of the wrong type keeps its default with a
// warning. Positions are stored in thousandths of a world unit, tilts in hundredths of a degree.

#include <vector>

#include "engine/util/Json.h"
#include "engine/util/MathTypes.h"
#include "src/App/Game/CardTypes.h"

namespace Game {

/// The kind of one card, on the table or in the stock.
struct LevelCardTypeData {
    /// Random: a rank is drawn when the card is dealt.
    CardNumType cardType = CardNumType::Random;
    /// As stored; the dealer draws a suit of its own.
    CardColor cardColor = CardColor::Spade;
    /// The file's vocabulary.
    Game::CardSpecialType cardSpecialType = Game::CardSpecialType::None;
    /// As played. Table cards get it from cardSpecialType when loaded; stock entries keep theirs.
    Game::MyCardSpecialType myCardSpecialType = Game::MyCardSpecialType::Normal;

    /// The played kind under another name (no caller in the game).
    [[nodiscard]] Game::MyCardSpecialType CardSpecialType() const { return myCardSpecialType; }
    void CardSpecialType(Game::MyCardSpecialType value) { myCardSpecialType = value; }
    /// Applies the table cards' normalisation to this record alone.
    void InitSetMyCardSpecialType() { myCardSpecialType = TableCardKind(cardSpecialType); }

    bool operator==(const LevelCardTypeData&) const = default;
};

/// One table card. Its index is its place in LevelData::showCards.
struct LevelCardData {
    LevelCardTypeData cardTypeData;
    int pos_x = 0;
    int pos_y = 0;
    /// Depth: a smaller z lies in front.
    int pos_z = 0;
    int rot_z = 0;
    /// Indices of the cards lying on this one; it is playable once none of them is on the table.
    std::vector<int> upCards;
    /// Indices of the cards this one lies on (carried into the view only).
    std::vector<int> downCards;

    /// The position in world units, made on first use and kept in the record.
    [[nodiscard]] const engine::Vector3& Pos() const;
    /// The tilt about z in degrees.
    [[nodiscard]] float Rot_Z() const { return static_cast<float>(rot_z) / 100.0f; }

    bool operator==(const LevelCardData& other) const {
        return cardTypeData == other.cardTypeData && pos_x == other.pos_x && pos_y == other.pos_y &&
               pos_z == other.pos_z && rot_z == other.rot_z && upCards == other.upCards &&
               downCards == other.downCards;
    }

private:
    // Not file members. Records are shared read-only, so the cache is the one thing that changes.
    mutable bool isPosInit = false;
    mutable engine::Vector3 pos{};
};

struct LevelData {
    /// The table cards, dealt in this order.
    std::vector<LevelCardData> showCards;
    /// The preset stock, first entry turned first; empty: the dealer makes the stock.
    std::vector<LevelCardTypeData> bottomCards;

    /// Every table card's played kind from its stored kind (stock entries are left as stored).
    void NormaliseTableCards();

    bool operator==(const LevelData&) const = default;
};

COVE_JSON_RECORD(LevelCardTypeData, cardType, cardColor, cardSpecialType, myCardSpecialType)
// By hand, so the index lists go through the range-checked number reader element by element.
void to_json(engine::Json& j, const LevelCardData& card);
void from_json(const engine::Json& j, LevelCardData& card);
COVE_JSON_RECORD(LevelData, showCards, bottomCards)

}  // namespace Game
