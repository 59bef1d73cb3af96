/*
 * Turns the card enums into text and translates between the card kinds of level files and those
 * used in play. Each Name overload yields an empty view for a value it doesn't know, and
 * MemberName passes that view on with the number to MemberNameOr. TableCardKind and FileKindFor
 * mirror each other for wild, vine, lock and key; the other kinds fall back to a plain card.
 */
#include "src/App/Game/CardTypes.h"

namespace Game {
namespace {

// Switches instead of name tables: a value from a file can be anything, and a table indexed by
// it would read past its end.
std::string_view Name(CardNumType value) {
    // There is no default case, so a compiler that checks enum switches can point out a member
    // added later without a name.
    switch (value) {
        case CardNumType::Random:
            return "Random";
        case CardNumType::Ace:
            return "Ace";
        case CardNumType::Two:
            return "Two";
        case CardNumType::Three:
            return "Three";
        case CardNumType::Four:
            return "Four";
        case CardNumType::Five:
            return "Five";
        case CardNumType::Six:
            return "Six";
        case CardNumType::Seven:
            return "Seven";
        case CardNumType::Eight:
            return "Eight";
        case CardNumType::Nine:
            return "Nine";
        case CardNumType::Ten:
            return "Ten";
        case CardNumType::Jack:
            return "Jack";
        case CardNumType::Queen:
            return "Queen";
        case CardNumType::King:
            return "King";
    }
    // Reached by a number that matches no member, which a cast from int can produce.
    return {};
}

// CardItem uses these words as the file names of the suit pictures, so they must stay in step with
// the assets.
std::string_view Name(CardColor value) {
    switch (value) {
        case CardColor::Spade:
            return "Spade";
        case CardColor::Heart:
            return "Heart";
        case CardColor::Club:
            return "Club";
        case CardColor::Diamond:
            return "Diamond";
    }
    return {};
}

// Names the kinds as a level file stores them; what each one becomes on the table is decided in
// TableCardKind.
std::string_view Name(CardSpecialType value) {
    switch (value) {
        case CardSpecialType::None:
            return "None";
        case CardSpecialType::Wild:
            return "Wild";
        case CardSpecialType::NormalBonus:
            return "NormalBonus";
        case CardSpecialType::HazardTrap:
            return "HazardTrap";
        case CardSpecialType::HazardDynamite:
            return "HazardDynamite";
        case CardSpecialType::HazardShark:
            return "HazardShark";
        case CardSpecialType::HazardSharkBait:
            return "HazardSharkBait";
        case CardSpecialType::HazardBigWave:
            return "HazardBigWave";
        case CardSpecialType::HazardIce:
            return "HazardIce";
    }
    return {};
}

// Names the kinds used in play. CardItem reports them as "kind" in its described state.
std::string_view Name(MyCardSpecialType value) {
    switch (value) {
        case MyCardSpecialType::Normal:
            return "Normal";
        case MyCardSpecialType::Wild:
            return "Wild";
        case MyCardSpecialType::Clear_3:
            return "Clear_3";
        case MyCardSpecialType::Tornado:
            return "Tornado";
        case MyCardSpecialType::Vine:
            return "Vine";
        case MyCardSpecialType::Lock:
            return "Lock";
        case MyCardSpecialType::Key:
            return "Key";
    }
    return {};
}

std::string_view Name(CardStateType value) {
    switch (value) {
        case CardStateType::Up:
            return "Up";
        case CardStateType::Down:
            return "Down";
        case CardStateType::Props:
            return "Props";
    }
    return {};
}

}  // namespace

// The number goes along so that a value without a name can still be told apart from others.
std::string MemberName(CardNumType value) {
    return MemberNameOr(Name(value), static_cast<int>(value));
}
std::string MemberName(CardColor value) {
    return MemberNameOr(Name(value), static_cast<int>(value));
}
std::string MemberName(CardSpecialType value) {
    return MemberNameOr(Name(value), static_cast<int>(value));
}
std::string MemberName(MyCardSpecialType value) {
    return MemberNameOr(Name(value), static_cast<int>(value));
}
std::string MemberName(CardStateType value) {
    return MemberNameOr(Name(value), static_cast<int>(value));
}

// Hazards stand in for the game's own kinds: a trap is dealt as a vine, a shark as a lock and its
// bait as the key.
MyCardSpecialType TableCardKind(CardSpecialType stored) {
    switch (stored) {
        case CardSpecialType::Wild:
            return MyCardSpecialType::Wild;
        case CardSpecialType::HazardTrap:
            return MyCardSpecialType::Vine;
        case CardSpecialType::HazardShark:
            return MyCardSpecialType::Lock;
        case CardSpecialType::HazardSharkBait:
            return MyCardSpecialType::Key;
        // Bonus, dynamite, big wave and ice cards, as well as unknown numbers, are dealt as normal
        // cards. Clear-three and tornado never come out of this mapping.
        default:
            return MyCardSpecialType::Normal;
    }
}

// Undoes TableCardKind where a kind has a counterpart. The way through both isn't lossless: a
// stored HazardIce becomes Normal and comes back as None.
CardSpecialType FileKindFor(MyCardSpecialType kind) {
    switch (kind) {
        case MyCardSpecialType::Wild:
            return CardSpecialType::Wild;
        case MyCardSpecialType::Vine:
            return CardSpecialType::HazardTrap;
        case MyCardSpecialType::Lock:
            return CardSpecialType::HazardShark;
        case MyCardSpecialType::Key:
            return CardSpecialType::HazardSharkBait;
        // Normal cards end up here, and so do clear-three and tornado, which have no stored kind.
        default:
            return CardSpecialType::None;
    }
}

}  // namespace Game
