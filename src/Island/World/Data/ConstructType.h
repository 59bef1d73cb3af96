#pragma once
// Construction categories: the parent object a placed object hangs under, its template folder
// and its construction-menu tab. Tables carry the integer.

namespace Island {

enum class ConstructType : int {
    Building = 1,
    Crop = 2,
    Animal = 3,
    Other = 4,
    /// Trees and stones: made by the ground, never listed in the menu.
    Res = 10,
};

}  // namespace Island
