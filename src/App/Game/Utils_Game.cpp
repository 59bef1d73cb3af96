/*
 * Converts between the booster, goods and card enums by shifting their numeric values, and picks
 * the text parts of card pictures by suit. The shifts rely on the boosters standing in the same
 * order in all three enums, so reordering one breaks the mapping without a compile error.
 */
#include "src/App/Game/Utils_Game.h"

#include <cstdint>

namespace Game {
namespace {

// Offsets of values that may hold anything: wrap like the 32-bit original instead of overflowing.
int Offset(int value, int by) {
    // A negative `by` works through the wrap: -3 becomes 2^32 - 3, and 5 plus that wraps to 2.
    return static_cast<int>(static_cast<uint32_t>(value) + static_cast<uint32_t>(by));
}

}  // namespace

App::AllPropsType Utils_Game::ToAllPropsType(PregamePropsType pregamePropsType) {
    return static_cast<App::AllPropsType>(Offset(static_cast<int>(pregamePropsType), 3));
}

bool Utils_Game::IsPregamePropsType(App::AllPropsType allPropsType) {
    return allPropsType == App::AllPropsType::PregameProps_0 ||
           allPropsType == App::AllPropsType::PregameProps_1 ||
           allPropsType == App::AllPropsType::PregameProps_2;
}

// Reverses ToAllPropsType. Goods other than boosters give a value outside the three members, which
// IsPregamePropsType can rule out beforehand.
PregamePropsType Utils_Game::ToPregamePropsType(App::AllPropsType allPropsType) {
    return static_cast<PregamePropsType>(Offset(static_cast<int>(allPropsType), -3));
}

MyCardSpecialType Utils_Game::ToMyCardSpecialType(PregamePropsType pregamePropsType) {
    return static_cast<MyCardSpecialType>(Offset(static_cast<int>(pregamePropsType), 1));
}

std::string Utils_Game::GetCardSkinKey() {
    return "Def";
}

std::string Utils_Game::GetCardNumColorResStr(CardColor cardColor) {
    return cardColor == CardColor::Heart || cardColor == CardColor::Diamond ? "Red" : "Black";
}

std::string Utils_Game::GetCardColorResStr(CardColor cardColor) {
    switch (cardColor) {
        case CardColor::Heart:
            return "b";
        case CardColor::Club:
            return "c";
        case CardColor::Diamond:
            return "d";
        default:
            return "a";
    }
}

}  // namespace Game
