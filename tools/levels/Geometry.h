#pragma once
// Card outlines on the table and which cards lie on which. A card is a rectangle of the card
// size turned about its centre by its tilt; a smaller z lies in front. Two outlines overlap
// when they really share area: anything deeper than the rounding of the files' thousandths of a
// unit and hundredths of a degree (kOverlapTolerance), so cards laid edge to edge do not cover
// each other but a sliver of one card drawn over another does.

#include <array>
#include <string>
#include <vector>

namespace levels {

struct CardSize {
    double width = 1.0;
    double height = 1.4;
};

/// Place of one table card in world units and degrees.
struct CardPlace {
    double x = 0;
    double y = 0;
    double z = 0;
    double tilt = 0;
};

struct Point2 {
    double x = 0;
    double y = 0;
};

using Outline = std::array<Point2, 4>;

inline constexpr double kOverlapTolerance = 0.002;

[[nodiscard]] Outline CardOutline(const CardPlace& place, const CardSize& size);

/// How two convex outlines meet: `depth` is the smallest penetration over the separating-axis
/// candidates (positive when they overlap), `gap` the largest separation (positive when apart).
struct Contact {
    double depth = 0;
    double gap = 0;
    [[nodiscard]] bool Overlaps() const { return depth > kOverlapTolerance; }
};
[[nodiscard]] Contact Touch(const Outline& a, const Outline& b);

struct Box {
    double left = 0;
    double bottom = 0;
    double right = 0;
    double top = 0;
};
/// Axis-aligned bounds of the outlines of all places.
[[nodiscard]] Box BoundsOf(const std::vector<CardPlace>& places, const CardSize& size);

/// Cover lists of a layout: up[i] lists the cards in front of card i that overlap it, down[i]
/// those behind it, both ascending. Overlapping cards at the same depth cover neither way and are
/// listed in `sameDepth` as index pairs, for the caller to refuse.
struct Covers {
    std::vector<std::vector<int>> up;
    std::vector<std::vector<int>> down;
    std::vector<std::pair<int, int>> sameDepth;
};
[[nodiscard]] Covers ComputeCovers(const std::vector<CardPlace>& places, const CardSize& size);

/// Length (in cards) of the longest chain of cards each lying on the next; 0 for no cards.
/// Expects an acyclic cover graph.
[[nodiscard]] int LongestCoverChain(const std::vector<std::vector<int>>& up);

}  // namespace levels
