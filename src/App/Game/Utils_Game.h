#pragma once
// Conversions between the booster, goods and card vocabularies, and the texts that name card
// pictures. The conversions are plain arithmetic and don't check their argument's range: a value
// without a member maps to a value without a member, which the name look-ups then answer for.

#include <string>

#include "src/App/AllPropsType.h"
#include "src/App/Game/CardTypes.h"
#include "src/App/Game/PropsTypes.h"

namespace Game {

class Utils_Game {
public:
    Utils_Game() = delete;

    /// Booster → reward goods: value + 3.
    [[nodiscard]] static App::AllPropsType ToAllPropsType(PregamePropsType pregamePropsType);
    /// True for the three boosters (3, 4 and 5).
    [[nodiscard]] static bool IsPregamePropsType(App::AllPropsType allPropsType);
    /// Reward goods → booster: value - 3.
    [[nodiscard]] static PregamePropsType ToPregamePropsType(App::AllPropsType allPropsType);
    /// Booster → the card it deals: value + 1 (Wild, Clear_3, Tornado).
    [[nodiscard]] static MyCardSpecialType ToMyCardSpecialType(PregamePropsType pregamePropsType);
    /// The card skin of rank pictures: "Def".
    [[nodiscard]] static std::string GetCardSkinKey();
    /// "Red" for hearts and diamonds, "Black" for anything else.
    [[nodiscard]] static std::string GetCardNumColorResStr(CardColor cardColor);
    /// "b" hearts, "c" clubs, "d" diamonds, "a" spades and anything else.
    [[nodiscard]] static std::string GetCardColorResStr(CardColor cardColor);
};

}  // namespace Game
