#pragma once
// The card game's booster, goods and price vocabularies, and their names. Values can come from
// stores and tables, so every name look-up answers for any value: the member name, or the decimal
// text of a value without a member.

#include <string>

namespace Game {

/// The boosters a player takes into a level.
enum class PregamePropsType : int {
    PregameProps_0 = 0,  // wild card
    PregameProps_1 = 1,  // clear-three card
    PregameProps_2 = 2,  // tornado card
};

/// The two balances of the card mode.
enum class GoodsType : int { Coin = 0, Diamond = 1 };

/// How a map is paid for.
enum class MapPriceType : int { Free = 0, Coin = 1, Diamond = 2, Ads = 3, Money = 4 };

[[nodiscard]] std::string MemberName(PregamePropsType value);
[[nodiscard]] std::string MemberName(GoodsType value);
[[nodiscard]] std::string MemberName(MapPriceType value);

}  // namespace Game
