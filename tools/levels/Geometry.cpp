/*
 * Turns card places into corner outlines, measures how pairs of outlines meet, and derives cover
 * lists and cover depth from that. ComputeCovers builds each outline once, asks Touch about each
 * pair and uses z to decide which card lies on top. LongestCoverChain then works on the resulting
 * `up` lists alone. The functions share no state.
 */
#include "tools/levels/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace levels {

// Corners run counter-clockwise from the lower left before turning, and a positive tilt turns
// counter-clockwise. Touch relies on neighbouring entries being card edges. At 90 degrees the
// corner (0.5, 0.7) moves to (-0.7, 0.5).
Outline CardOutline(const CardPlace& place, const CardSize& size) {
    const double radians = place.tilt * std::numbers::pi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double hw = size.width / 2;
    const double hh = size.height / 2;
    const std::array<Point2, 4> local = {Point2{-hw, -hh}, Point2{hw, -hh}, Point2{hw, hh}, Point2{-hw, hh}};
    Outline out;
    for (size_t i = 0; i < 4; ++i)
        out[i] = {place.x + local[i].x * c - local[i].y * s, place.y + local[i].x * s + local[i].y * c};
    return out;
}

Contact Touch(const Outline& a, const Outline& b) {
    double depth = std::numeric_limits<double>::max();
    double gap = -std::numeric_limits<double>::max();
    // Separating axes of two rectangles: the two edge normals of each.
    for (const Outline* shape : {&a, &b}) {
        // Opposite sides of a rectangle are parallel, so the first two edges give all its axes.
        for (size_t e = 0; e < 2; ++e) {
            const Point2& p = (*shape)[e];
            const Point2& q = (*shape)[e + 1];
            double nx = -(q.y - p.y);
            double ny = q.x - p.x;
            const double len = std::hypot(nx, ny);
            // An edge of no length has no direction, and dividing by it would spoil the
            // projections.
            if (len <= 0) continue;
            nx /= len;
            ny /= len;
            double minA = std::numeric_limits<double>::max(), maxA = -minA;
            double minB = minA, maxB = -minA;
            for (const Point2& v : a) {
                const double d = v.x * nx + v.y * ny;
                minA = std::min(minA, d);
                maxA = std::max(maxA, d);
            }
            for (const Point2& v : b) {
                const double d = v.x * nx + v.y * ny;
                minB = std::min(minB, d);
                maxB = std::max(maxB, d);
            }
            // Signed: spans 0 to 1 and 0.9 to 1.9 give 0.1, while 0 to 1 and 1.2 to 2.2 give -0.2,
            // a gap of 0.2. One axis with a negative value is enough to prove the cards apart, so
            // depth keeps the smallest value.
            const double overlap = std::min(maxA, maxB) - std::max(minA, minB);
            depth = std::min(depth, overlap);
            gap = std::max(gap, -overlap);
        }
    }
    return {depth, gap};
}

Box BoundsOf(const std::vector<CardPlace>& places, const CardSize& size) {
    // Without this, an empty list would return the inverted starting box.
    if (places.empty()) return {};
    Box box{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
            -std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()};
    for (const auto& place : places) {
        for (const Point2& p : CardOutline(place, size)) {
            box.left = std::min(box.left, p.x);
            box.right = std::max(box.right, p.x);
            box.bottom = std::min(box.bottom, p.y);
            box.top = std::max(box.top, p.y);
        }
    }
    return box;
}

Covers ComputeCovers(const std::vector<CardPlace>& places, const CardSize& size) {
    const size_t n = places.size();
    Covers covers;
    covers.up.assign(n, {});
    covers.down.assign(n, {});
    std::vector<Outline> outlines;
    outlines.reserve(n);
    for (const auto& place : places) outlines.push_back(CardOutline(place, size));
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            if (!Touch(outlines[i], outlines[j]).Overlaps()) continue;
            const int a = static_cast<int>(i);
            const int b = static_cast<int>(j);
            // Exact comparison works for Assemble because its depths come from integers divided by
            // 1000, so equal integers give equal doubles.
            if (places[i].z == places[j].z) {
                covers.sameDepth.emplace_back(a, b);
            } else if (places[j].z < places[i].z) {
                covers.up[i].push_back(b);
                covers.down[j].push_back(a);
            } else {
                covers.up[j].push_back(a);
                covers.down[i].push_back(b);
            }
        }
    }
    for (auto& list : covers.up) std::sort(list.begin(), list.end());
    for (auto& list : covers.down) std::sort(list.begin(), list.end());
    return covers;
}

// A memo of 0 means not yet computed, since a finished chain is at least 1. Each card is finished
// after the cards on it. Indices outside the list are ignored, and the onPath marks keep the walk
// finite even if the lists contain a cycle.
int LongestCoverChain(const std::vector<std::vector<int>>& up) {
    const int n = static_cast<int>(up.size());
    std::vector<int> memo(n, 0);
    std::vector<char> onPath(n, 0);
    int best = 0;
    // Iterative depth-first walk; a card's chain is 1 + the longest chain of any card on it.
    for (int start = 0; start < n; ++start) {
        if (memo[start]) continue;
        std::vector<std::pair<int, size_t>> stack{{start, 0}};
        onPath[start] = 1;
        while (!stack.empty()) {
            auto& [card, next] = stack.back();
            if (next < up[card].size()) {
                const int above = up[card][next++];
                if (above < 0 || above >= n || onPath[above] || memo[above]) continue;
                onPath[above] = 1;
                // `card` and `next` refer into the stack, and this call may move its storage, so
                // the loop restarts without touching them again.
                stack.emplace_back(above, 0);
                continue;
            }
            int length = 1;
            for (int above : up[card])
                if (above >= 0 && above < n && !onPath[above]) length = std::max(length, memo[above] + 1);
            memo[card] = length;
            onPath[card] = 0;
            best = std::max(best, length);
            stack.pop_back();
        }
    }
    return best;
}

}  // namespace levels
