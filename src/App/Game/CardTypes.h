#pragma once
// The card vocabulary: ranks, suits, the level files' special kinds and the kinds the rules play.
// All are stored as integers in level files. A file may hold any integer, so an enum value need
// not be a member: every name look-up below answers for any value (the decimal text for one
// without a member), and every reader keeps out-of-range integers as they are for the rules to
// judge.

#include <string>
#include <string_view>

#include "engine/util/Json.h"

namespace Game {

/// The member name of an enum value, or its decimal text when the value has no member.
inline std::string MemberNameOr(std::string_view name, int value) {
    return name.empty() ? std::to_string(value) : std::string(name);
}

enum class CardNumType : int {
    Random = 0,
    Ace = 1,
    Two = 2,
    Three = 3,
    Four = 4,
    Five = 5,
    Six = 6,
    Seven = 7,
    Eight = 8,
    Nine = 9,
    Ten = 10,
    Jack = 11,
    Queen = 12,
    King = 13,
};

enum class CardColor : int { Spade = 0, Heart = 1, Club = 2, Diamond = 3 };

/// Special kinds as level files write them (4 and 9 to 13 have no member).
enum class CardSpecialType : int {
    None = 0,
    Wild = 1,
    NormalBonus = 2,
    HazardTrap = 3,
    HazardDynamite = 5,
    HazardShark = 6,
    HazardSharkBait = 7,
    HazardBigWave = 8,
    HazardIce = 14,
};

/// Special kinds as the rules play them.
enum class MyCardSpecialType : int {
    Normal = 0,
    Wild = 1,
    Clear_3 = 2,
    Tornado = 3,
    Vine = 4,
    Lock = 5,
    Key = 6,
};

/// Where a card lives: table card, stock card, or booster card dealt at the start of a level.
enum class CardStateType : int { Up = 0, Down = 1, Props = 2 };

enum class PropsType : int { Wild = 1, Clear_3 = 2, Tornado = 3 };

enum class CardBodySkin : int { Normal = 0, Wild = 101, Clear_3 = 102, Tornado = 103 };

/// The member name ("Queen", "Heart", "HazardShark", "Clear_3"...), or the decimal text of a
/// value without a member, so a bad value from a file gives a name that simply finds no asset.
[[nodiscard]] std::string MemberName(CardNumType value);
[[nodiscard]] std::string MemberName(CardColor value);
[[nodiscard]] std::string MemberName(CardSpecialType value);
[[nodiscard]] std::string MemberName(MyCardSpecialType value);
[[nodiscard]] std::string MemberName(CardStateType value);

/// The kind a table card plays as, from the kind its file stores: Wild → Wild, HazardTrap →
/// Vine, HazardShark → Lock, HazardSharkBait → Key, anything else (members or not) → Normal.
[[nodiscard]] MyCardSpecialType TableCardKind(CardSpecialType stored);
/// The stored kind a level writer gives a table card that should play as `kind` (None for the
/// kinds that have no table form: Clear_3, Tornado). TableCardKind undoes it.
[[nodiscard]] CardSpecialType FileKindFor(MyCardSpecialType kind);

/// The most table cards a level may have. The table area (about 10 × 7.7 units) holds some 55
/// card faces side by side; past twice that, stacked cards hide the ones below them entirely
/// and a layout can't be read or tapped. The game refuses a larger level and the level tool's
/// check does too.
inline constexpr int kMaxTableCards = 110;

// Level files store these enums as integers. Reading takes any 32-bit integer (a whole number
// written with a point too); anything else fails the field, which then keeps its default.
namespace card_json {
/// The stored integer of an enum field; throws (caught by the record reader) when there is none.
template <class J>
int ReadStoredInt(const J& j, const char* type) {
    int v = 0;
    if (!engine::json_detail::ReadNumber(j, v))
        throw engine::json_detail::ShapeError(std::string(type) + " expects a 32-bit integer, got " +
                                              j.type_name());
    return v;
}
}  // namespace card_json

#define GAME_INT_ENUM_JSON(Enum)                                       \
    template <class J>                                                 \
    requires engine::json_detail::kIsJson<J>                           \
    void to_json(J& j, Enum value) {                                   \
        j = static_cast<int>(value);                                   \
    }                                                                  \
    template <class J>                                                 \
    requires engine::json_detail::kIsJson<J>                           \
    void from_json(const J& j, Enum& value) {                          \
        value = static_cast<Enum>(card_json::ReadStoredInt(j, #Enum)); \
    }

GAME_INT_ENUM_JSON(CardNumType)
GAME_INT_ENUM_JSON(CardColor)
GAME_INT_ENUM_JSON(CardSpecialType)
GAME_INT_ENUM_JSON(MyCardSpecialType)
GAME_INT_ENUM_JSON(CardStateType)

}  // namespace Game
