#pragma once
// The level file of the card game: one JSON object with the table cards ("showCards") and an
// optional preset stock ("bottomCards"). Enums are stored as their integer values, positions in
// thousandths of a world unit and tilts in hundredths of a degree. This is the writer's and the
// checker's view of the format; the game has its own reader.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/Json.h"

namespace levels {

enum class CardNumType : int { Random = 0, Ace = 1, Jack = 11, Queen = 12, King = 13 };
enum class CardColor : int { Spade = 0, Heart = 1, Club = 2, Diamond = 3 };

/// The file's vocabulary of special kinds (only the members below exist).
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

/// The kinds the rules know.
enum class MyCardSpecialType : int {
    Normal = 0,
    Wild = 1,
    Clear_3 = 2,
    Tornado = 3,
    Vine = 4,
    Lock = 5,
    Key = 6
};

/// Rank, suit and kind of one card. Kept as raw integers: a file may hold any value, and the
/// checker is the one that judges them.
struct LevelCardTypeData {
    int cardType = 0;
    int cardColor = 0;
    int cardSpecialType = 0;
    int myCardSpecialType = 0;
    bool operator==(const LevelCardTypeData&) const = default;
};

struct LevelCardData {
    LevelCardTypeData cardTypeData;
    int pos_x = 0;
    int pos_y = 0;
    int pos_z = 0;
    int rot_z = 0;
    std::vector<int> upCards;
    /// Absent in some files; the rules never read it.
    std::optional<std::vector<int>> downCards;
    bool operator==(const LevelCardData&) const = default;
};

struct LevelData {
    std::vector<LevelCardData> showCards;
    std::vector<LevelCardTypeData> bottomCards;
    bool operator==(const LevelData&) const = default;
};

/// The kind a table card plays as, from its stored file kind (the loader's normalisation).
[[nodiscard]] MyCardSpecialType TableKind(int cardSpecialType);
/// The file kind written for a table card that should play as `kind` (Normal for kinds that
/// have no table form).
[[nodiscard]] CardSpecialType FileKindFor(MyCardSpecialType kind);
/// Lower-case name of a played kind ("normal", "wild", "clear3", "tornado", "vine", "lock", "key").
[[nodiscard]] std::string_view KindName(MyCardSpecialType kind);
/// True for the kinds that carry a rank (normal and vine).
[[nodiscard]] bool IsNumberKind(MyCardSpecialType kind);

[[nodiscard]] engine::Json ToJson(const LevelData& level);
/// Compact JSON text with the members in the file's order; indent >= 0 for a readable form.
[[nodiscard]] std::string WriteLevelJson(const LevelData& level, int indent = -1);

/// Result of reading a level text. `level` is set whenever the text is a JSON object; `errors`
/// lists every departure from the format (missing lists, wrong member types), each naming the
/// card or stock entry it concerns.
struct LevelReadResult {
    std::optional<LevelData> level;
    std::vector<std::string> errors;
};
[[nodiscard]] LevelReadResult ReadLevelJson(std::string_view text);

/// "Level_" + n in decimal, no padding, + ".txt".
[[nodiscard]] std::string LevelFileName(int number);
/// The file number of a name made by LevelFileName, or nullopt for any other name.
[[nodiscard]] std::optional<int> LevelFileNumber(std::string_view fileName);

}  // namespace levels
