#pragma once
// The goods a reward can hold. Boosters take their PregamePropsType value + 3.

namespace App {

enum class AllPropsType : int {
    Coin = 1,
    Diamond = 2,
    PregameProps_0 = 3,
    PregameProps_1 = 4,
    PregameProps_2 = 5,
};

}  // namespace App
