/*
 * Maps the booster, goods and price enums to the spelling of their members. Each public overload
 * looks the value up in a switch and passes the result, with the number, to MemberNameOr.
 */
#include "src/App/Game/PropsTypes.h"

#include "src/App/Game/CardTypes.h"

#include <string_view>

namespace Game {
namespace {

std::string_view Name(PregamePropsType value) {
    switch (value) {
        case PregamePropsType::PregameProps_0:
            return "PregameProps_0";
        case PregamePropsType::PregameProps_1:
            return "PregameProps_1";
        case PregamePropsType::PregameProps_2:
            return "PregameProps_2";
    }
    // Reached by a value cast from a number without a member, such as 7; the empty view leaves
    // MemberNameOr with just the number to go by.
    return {};
}

std::string_view Name(GoodsType value) {
    switch (value) {
        case GoodsType::Coin:
            return "Coin";
        case GoodsType::Diamond:
            return "Diamond";
    }
    return {};
}

// Coin and Diamond are spelled as in GoodsType, and ResGameMgr builds the same icon names from
// both enums, so the spellings must stay equal.
std::string_view Name(MapPriceType value) {
    switch (value) {
        case MapPriceType::Free:
            return "Free";
        case MapPriceType::Coin:
            return "Coin";
        case MapPriceType::Diamond:
            return "Diamond";
        case MapPriceType::Ads:
            return "Ads";
        case MapPriceType::Money:
            return "Money";
    }
    return {};
}

}  // namespace

std::string MemberName(PregamePropsType value) {
    return MemberNameOr(Name(value), static_cast<int>(value));
}
std::string MemberName(GoodsType value) {
    return MemberNameOr(Name(value), static_cast<int>(value));
}
std::string MemberName(MapPriceType value) {
    return MemberNameOr(Name(value), static_cast<int>(value));
}

}  // namespace Game
