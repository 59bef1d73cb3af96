/*
 * Measures how far apart two cells lie and writes a cell as text: from (0, 0) to (3, -2) the
 * distances are 3 and 5.
 */
#include "src/Island/World/Grid/Point.h"

#include <algorithm>
#include <cstdlib>

namespace Island {

int Point::Distance(Point p1, Point p2) {
    return std::max(std::abs(p1.x - p2.x), std::abs(p1.y - p2.y));
}

int Point::PathDistance(Point p1, Point p2) {
    return std::abs(p1.x - p2.x) + std::abs(p1.y - p2.y);
}

std::string Point::ToString() const {
    return std::to_string(x) + "_" + std::to_string(y);
}

}  // namespace Island
