#pragma once
// The level tool's strict view of a level file's text, over the game's own records and card
// vocabulary (src/App/Game): a writer with the members in the file's order, and a reader that
// reports every departure from the format instead of the game's lenient defaults. Also the
// lower-case kind names the readable sources use and the shipped file names.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/Json.h"
#include "src/App/Game/CardRules.h"
#include "src/App/Game/CardTypes.h"
#include "src/App/Game/LevelData.h"

namespace levels {

using Game::CardColor;
using Game::CardNumType;
using Game::CardSpecialType;
using Game::FileKindFor;
using Game::IsNumberKind;
using Game::LevelCardData;
using Game::LevelCardTypeData;
using Game::LevelData;
using Game::MyCardSpecialType;
using Game::TableCardKind;

/// The kind a table card plays as, from the integer its file stores.
[[nodiscard]] inline MyCardSpecialType TableKind(CardSpecialType stored) {
    return TableCardKind(stored);
}
/// The stored integer of an enum field (rank, suit, kinds).
template <class Enum>
[[nodiscard]] constexpr int Stored(Enum value) {
    return static_cast<int>(value);
}

/// A card kind from the integers a file stores (any values).
[[nodiscard]] inline LevelCardTypeData StoredType(int cardType, int cardColor, int cardSpecialType,
                                                  int myCardSpecialType) {
    LevelCardTypeData t;
    t.cardType = static_cast<CardNumType>(cardType);
    t.cardColor = static_cast<CardColor>(cardColor);
    t.cardSpecialType = static_cast<CardSpecialType>(cardSpecialType);
    t.myCardSpecialType = static_cast<MyCardSpecialType>(myCardSpecialType);
    return t;
}

/// Lower-case name of a played kind ("normal", "wild", "clear3", "tornado", "vine", "lock", "key").
[[nodiscard]] std::string_view KindName(MyCardSpecialType kind);

[[nodiscard]] engine::Json ToJson(const LevelData& level);
/// Compact JSON text with the members in the file's order; indent >= 0 for a readable form.
[[nodiscard]] std::string WriteLevelJson(const LevelData& level, int indent = -1);

/// Result of reading a level text. `level` is set whenever the text is a JSON object; `errors`
/// lists every departure from the format (missing lists, wrong member types), each naming the
/// card or stock entry it concerns. `withoutDownCards` lists the table cards whose file has no
/// "downCards" member (allowed: the rules never read it).
struct LevelReadResult {
    std::optional<LevelData> level;
    std::vector<std::string> errors;
    std::vector<int> withoutDownCards;
};
[[nodiscard]] LevelReadResult ReadLevelJson(std::string_view text);

/// "Level_" + n in decimal, no padding, + ".txt".
[[nodiscard]] std::string LevelFileName(int number);
/// The file number of a name made by LevelFileName, or nullopt for any other name.
[[nodiscard]] std::optional<int> LevelFileNumber(std::string_view fileName);

}  // namespace levels
