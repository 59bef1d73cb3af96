#pragma once
// A cell or block coordinate pair as the island's records store it ({"x":3,"y":-2}); the
// block-unlock map and the stored layouts use it. Value type.

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

#include "engine/util/Json.h"

namespace Island {

struct Point {
    int x = 0;
    int y = 0;

    constexpr Point() = default;
    constexpr Point(int x_, int y_) : x(x_), y(y_) {}

    constexpr void Set(int x_, int y_) {
        x = x_;
        y = y_;
    }

    constexpr bool operator==(const Point&) const = default;
    [[nodiscard]] constexpr bool Equals(const Point& other) const { return *this == other; }

    constexpr Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(Point o) const { return {x - o.x, y - o.y}; }

    /// Chebyshev distance: the larger of the two coordinate gaps.
    [[nodiscard]] static int Distance(Point p1, Point p2);
    /// Manhattan distance: the steps of a path of horizontal and vertical moves.
    [[nodiscard]] static int PathDistance(Point p1, Point p2);

    /// x, "_", y in decimal: (3, -2) reads "3_-2".
    [[nodiscard]] std::string ToString() const;
};
COVE_JSON_RECORD(Point, x, y)

inline std::ostream& operator<<(std::ostream& out, const Point& p) {
    return out << p.ToString();
}

}  // namespace Island

template <>
struct std::hash<Island::Point> {
    size_t operator()(const Island::Point& p) const noexcept {
        const size_t h = std::hash<int>{}(p.x);
        return h ^ (std::hash<int>{}(p.y) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
    }
};
