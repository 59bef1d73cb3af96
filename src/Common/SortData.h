#pragma once
// A sort record for Utils::Sort: any payload and the float it is sorted by.

#include <any>
#include <utility>

namespace Common {

struct SortData {
    SortData() = default;
    SortData(std::any obj, float num) : obj(std::move(obj)), num(num) {}

    /// The payload; read it back with std::any_cast.
    std::any obj;
    /// The sort key.
    float num = 0.0f;
};

}  // namespace Common
