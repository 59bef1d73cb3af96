/*
 * Draws random symmetric layouts for a family and keeps only those that meet the level's aim.
 * AimFor turns the difficulty into ranges, FamilyOrder picks which families to try, and DrawLayout
 * has Builder compose a Shape that JudgeLayout then assembles and tests. The builders only come
 * near the card budget and the limits, so a drawn shape may well be refused, and callers are
 * expected to draw again. Builder's draws come from the caller's random stream, so their order is
 * part of the result.
 */
#include "tools/levels/Layouts.h"

#include <algorithm>
#include <cmath>

#include "tools/levels/Assemble.h"
#include "tools/levels/Geometry.h"
#include "tools/levels/Shapes.h"

namespace levels {

namespace {

// The numbers in a row are the minimums FamilyOrder tests against the level's aim. Pyramid and
// rows ask the least, which keeps them available at the easiest levels.
constexpr FamilyInfo kFamilies[] = {
    {Family::Pyramid, "pyramid", 0.0, 0, 1},  {Family::Rows, "rows", 0.0, 0, 1},
    {Family::Peaks, "peaks", 0.05, 0, 2},     {Family::Diamond, "diamond", 0.1, 0, 2},
    {Family::Twin, "twin", 0.15, 0, 2},       {Family::Towers, "towers", 0.2, 0, 3},
    {Family::Stacked, "stacked", 0.25, 0, 3}, {Family::Chevrons, "chevrons", 0.3, 0, 3},
    {Family::Piles, "piles", 0.35, 0, 3},     {Family::Fan, "fan", 0.2, 10, 3},
    {Family::Flower, "flower", 0.3, 15, 3},
};

// PilesOf limits its depth with this, and Build divides by the same limit when it chooses the
// number of columns.
constexpr int kDeepestPile = 5;

// Holds references only, so the stream, aim and settings must outlive it. Adding, removing or
// reordering a draw in a method changes the layouts made from the same seed.
struct Builder {
    Rng& rng;
    const Aim& aim;
    const CardSize& cs;
    const Box& table;

    /// Cards in the widest straight row the table takes at the narrowest spacing.
    int WidestRow() const {
        // On a table 10 wide with cards 1 wide, (10 - 1) / 1.05 is 8.57, so 8 more cards fit
        // beside the first and the row takes 9.
        return 1 + static_cast<int>(std::floor((table.right - table.left - cs.width) / (cs.width * 1.05)));
    }

    // Above one card width, so neighbours in a row stay apart; at width 1 the smallest gap is
    // 0.06, which clears kLeastGap. RowStep is well below one card height, so successive rows
    // overlap.
    double AcrossStep() { return cs.width * rng.Uniform(1.06, 1.18); }
    double RowStep() { return cs.height * rng.Uniform(0.45, 0.58); }
    // `most` must be at least 1, or the clamp bounds would cross.
    int DepthCap(int most) const { return std::clamp(aim.depthMax, 1, most); }

    Shape PyramidOf(int budget) {
        const int rows = rng.Int(2, std::max(2, DepthCap(6)));
        // Solves for the bottom row when each row above is one card shorter. A budget of 18 in 4
        // rows gives (18 + 6) / 4 = 6, and 6 + 5 + 4 + 3 is 18. The random step then varies it,
        // and the bound below keeps at least one card in the top row.
        int bottom =
            static_cast<int>(std::lround((budget + rows * (rows - 1) / 2.0) / rows)) + rng.Int(-1, 1);
        bottom = std::max(bottom, rows);
        return Pyramid(rows, bottom, AcrossStep(), RowStep());
    }

    Shape RowsOf(int budget, int maxRows) {
        const int rows = rng.Int(2, std::max(2, DepthCap(maxRows)));
        const bool brick = rng.Chance(0.5);
        // The extra half column makes up for every second brick row being counted as one card
        // shorter: 22 cards in 4 rows give 5.5 + 0.5 = 6 columns, and 6 + 5 + 6 + 5 is 22.
        const int columns = std::max(
            2, static_cast<int>(std::lround(budget / static_cast<double>(rows) + (brick ? 0.5 : 0))));
        return Rows(rows, columns, AcrossStep(), RowStep(), brick);
    }

    /// Two to four peaks side by side, with up to two rows in front of their feet.
    Shape PeaksOf(int budget) {
        struct Option {
            int peaks, height, base, error;
        };
        std::vector<Option> options;
        for (int p = 2; p <= 4; ++p) {
            for (int h = 2; h <= 4; ++h) {
                // The widest row must fit the table with a small gap between cards.
                for (int base = 0; base <= 2 && p * h + (base > 0 ? 1 : 0) <= WidestRow(); ++base) {
                    // Each row of a peak and each base row can add one card to the cover chain, so
                    // their sum is held to the depth limit, with 2 as the least.
                    if (h + base > std::max(2, aim.depthMax)) continue;
                    // Two peaks of height 3 hold 2 * 6 = 12 cards. The first base row adds 7 and
                    // the second 6, for 25 in all.
                    int cards = p * h * (h + 1) / 2;
                    for (int b = 0; b < base; ++b) cards += p * h + (b % 2 == 0 ? 1 : 0);
                    options.push_back({p, h, base, std::abs(cards - budget)});
                }
            }
        }
        // An empty shape is refused by JudgeLayout when it comes straight from Build, because
        // cardsMin is at least 1.
        if (options.empty()) return {};
        std::sort(options.begin(), options.end(),
                  [](const Option& a, const Option& b) { return a.error < b.error; });
        // Chooses between the two options nearest the budget for variety, or takes the only one
        // there is.
        const Option& o = options[rng.Int(0, std::min<int>(1, static_cast<int>(options.size()) - 1))];
        const double dx = cs.width * rng.Uniform(1.05, 1.1);
        const double dy = cs.height * rng.Uniform(0.45, 0.55);
        Shape shape = Peaks(o.peaks, o.height, dx, dy);
        // Frees layers 0 to o.base - 1 for the base rows. The row nearest the peaks takes the
        // highest of these, so each further row down lies behind the one above it.
        RaiseLayers(shape, o.base);
        for (int b = 0; b < o.base; ++b) {
            // Alternating widths shift each row by half a step. With 2 peaks of height 3, the
            // first row has 7 cards from -3 dx to 3 dx and the second has 6 from -2.5 dx to 2.5
            // dx.
            const int width = o.peaks * o.height + (b % 2 == 0 ? 1 : 0);
            for (int i = 0; i < width; ++i)
                shape.push_back({(i - (width - 1) / 2.0) * dx, -(b + 1) * dy, o.base - 1 - b, 0});
        }
        return shape;
    }

    /// One diamond, or two side by side for a larger budget.
    Shape DiamondOf(int budget) {
        const bool twin = budget > 27;
        const int each = twin ? budget / 2 : budget;
        // Takes the card count as about half squared. A budget of 36 is split into two diamonds of
        // 18, whose root rounds to 4, so half becomes 3 or 4.
        const int half =
            std::clamp(static_cast<int>(std::lround(std::sqrt(std::max(1, each)))) + rng.Int(-1, 0), 2, 5);
        // For a half of 3 the limit is 5: a depthMax of 4 forces the centre to the front, and in
        // that case no random draw is made.
        const bool centreFront = aim.depthMax < 2 * half - 1 ? true : rng.Chance(0.5);
        Shape one = Diamond(half, cs.width * rng.Uniform(1.06, 1.15), cs.height * rng.Uniform(0.45, 0.55),
                            centreFront);
        if (!twin) return one;
        CentreAt(one, cs, 0, 0);
        const Box b = ShapeBounds(one, cs);
        // Centred first, so this puts the right edge 0.06 to 0.4 left of x = 0. The mirrored copy
        // does the same on the other side, leaving twice that distance between them.
        Move(one, -(b.right - b.left) / 2 - rng.Uniform(0.06, 0.4), 0);
        Shape shape = one;
        Append(shape, Mirrored(one));
        return shape;
    }

    Shape TowersOf(int budget, int columns) {
        // Flat tops are the plainest look, so they are the rarest.
        const double roll = rng.Uniform(0, 1);
        const int profile = roll < 0.2 ? 0 : (roll < 0.6 ? 1 : 2);  // flat, middle tallest, ends tallest
        const double mid = (columns - 1) / 2.0;
        std::vector<int> extra(columns, 0);
        int extraSum = 0;
        for (int i = 0; i < columns; ++i) {
            // For 5 columns `far` runs 2, 1, 0, 1, 2 and `near` runs 0, 1, 2, 1, 0. For 4 columns
            // they are 2, 1, 1, 2 and 0, 1, 1, 0, so the profile is symmetric for even counts too.
            const int far = static_cast<int>(std::lround(std::fabs(i - mid)));
            const int near = static_cast<int>(std::lround(mid)) - far;
            extra[i] = profile == 0 ? 0 : (profile == 1 ? near : far);
            extraSum += extra[i];
        }
        // The extras are taken out before sharing the budget. With 24 cards, 5 columns and the
        // middle tallest, (24 - 4) / 5 = 4 gives heights 4, 5, 6, 5, 4. The depth limit below can
        // still cut towers, leaving fewer cards than the budget.
        const int base =
            std::max(1, static_cast<int>(std::lround((budget - extraSum) / static_cast<double>(columns))));
        const double dx = AcrossStep();
        const double dy = cs.height * rng.Uniform(0.24, 0.38);
        const double lean = rng.Chance(0.4) ? rng.Uniform(0.02, 0.1) : 0.0;
        Shape shape;
        for (int i = 0; i < columns; ++i) {
            const int height = std::clamp(base + extra[i], 1, std::max(1, aim.depthMax));
            // Opposite signs left and right keep the lean symmetric, and a middle tower stands
            // straight.
            const double side = i < mid ? -1.0 : (i > mid ? 1.0 : 0.0);
            Shape tower = Tower(height, dy, side * lean);
            Move(tower, (i - mid) * dx, 0);
            Append(shape, tower);
        }
        return shape;
    }

    Shape PilesOf(int budget, int columns, int rowsOfPiles) {
        // Deeper piles read as one card.
        const int depth =
            std::clamp(static_cast<int>(std::lround(budget / static_cast<double>(columns * rowsOfPiles))), 2,
                       std::clamp(aim.depthMax, 2, kDeepestPile));
        const double sx = rng.Uniform(0.05, 0.13);
        const double sy = rng.Uniform(-0.1, 0.12);
        // The turn is passed to Pile once per pile, so the cap is shared among its cards: with a
        // tiltCap of 12 and a depth of 4 it is at most 3 degrees.
        const double turn = rng.Uniform(0.0, std::min(aim.tiltCap / depth, 7.0));
        // Allows for the sideways drift of a whole pile, so even deep piles keep at least 0.2
        // between columns. The row gap does the same for the vertical drift.
        const double dx = cs.width + depth * sx + rng.Uniform(0.2, 0.9);
        const double rowGap = cs.height + depth * std::fabs(sy) + rng.Uniform(0.15, 0.6);
        const double mid = (columns - 1) / 2.0;
        Shape shape;
        for (int r = 0; r < rowsOfPiles; ++r) {
            for (int i = 0; i < columns; ++i) {
                const double side = i < mid ? -1.0 : (i > mid ? 1.0 : 0.0);
                Shape pile = Pile(depth, side * sx, sy, side * turn);
                Move(pile, (i - mid) * dx, -r * rowGap);
                Append(shape, pile);
            }
        }
        return shape;
    }

    /// V shapes in one or two rows of two or three; each V is a short chain from its tip.
    Shape ChevronsOf(int budget) {
        const int rows = budget > 16 ? 2 : 1;
        const int columns = rng.Int(2, 3);
        // Counts a V as two arms and a tip. A budget of 20 in 2 rows of 2 gives 5 cards each, so
        // (5 - 1) / 2 = 2 per arm. The tip takes one step of the chain, hence depthMax - 1.
        const int arm =
            std::clamp(static_cast<int>(std::lround((budget / static_cast<double>(rows * columns) - 1) / 2)),
                       1, std::clamp(aim.depthMax - 1, 1, 3));
        const double dx = cs.width * rng.Uniform(0.56, 0.7);
        const double dy = cs.height * rng.Uniform(0.2, 0.36);
        const bool tipFront = rng.Chance(0.5);
        const double lean = rng.Chance(0.5) ? std::min(aim.tiltCap, rng.Uniform(4, 16)) : 0.0;
        const double across = 2 * arm * dx + cs.width + rng.Uniform(0.1, 0.4);
        const double down = arm * dy + cs.height + rng.Uniform(0.1, 0.4);
        Shape shape;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                Shape v = Chevron(arm, dx, dy, tipFront);
                // Must run before Move, while x is still measured from the V's own middle. The
                // small tolerance keeps a tip upright when its x is off zero by rounding only.
                for (auto& slot : v) slot.tilt = slot.x < -1e-9 ? lean : (slot.x > 1e-9 ? -lean : 0.0);
                Move(v, (c - (columns - 1) / 2.0) * across, -r * down);
                Append(shape, v);
            }
        }
        return shape;
    }

    Shape FanOf(int cards) {
        // Setting the lowest bit makes the count odd, so 8 becomes 9 and one card stands in the
        // middle.
        const int count = std::clamp(cards | 1, 5, 11);
        // The fan opens to both sides, so twice the cap keeps the outermost card within it. The
        // cap must be above zero: a spread of 0 would make the step 0 and the radius division
        // meaningless.
        const double spread = std::min(2 * aim.tiltCap, rng.Uniform(36, 90));
        const double stepDeg = spread / (count - 1);
        // Sets the arc between neighbouring cards to 0.42 to 0.62 of a card width, so they
        // overlap. A spread of 60 over 7 cards is 10 degrees a step, and half a card width of 1
        // then needs a radius of about 2.86.
        const double radius = cs.width * rng.Uniform(0.42, 0.62) / (stepDeg * 3.14159265358979 / 180);
        return Fan(count, radius, spread, rng.Chance(0.6));
    }

    /// A smaller shape for pairs and sides.
    Shape SmallOf(int budget) {
        budget = std::max(2, budget);
        // The fan is the default case and is only drawn from a tiltCap of 10 upwards, which also
        // meets FanOf's need for some tilt.
        switch (rng.Int(0, aim.tiltCap >= 10 ? 5 : 4)) {
            case 0: {
                const int rows = std::clamp(rng.Int(2, 4), 2, std::max(2, DepthCap(4)));
                const int bottom =
                    std::max(rows, static_cast<int>(std::lround((budget + rows * (rows - 1) / 2.0) / rows)));
                return Pyramid(rows, bottom, AcrossStep(), RowStep());
            }
            case 1: {
                const int half = std::clamp(static_cast<int>(std::lround(std::sqrt(budget))), 2, 3);
                return Diamond(half, cs.width * rng.Uniform(1.06, 1.15), cs.height * rng.Uniform(0.45, 0.55),
                               true);
            }
            case 2:
                return TowersOf(budget, std::clamp(budget / std::max(2, aim.depthMax), 1, 2));
            case 3:
                // Rounds the number of piles up: a budget of 10 with a depthMax of 4 gives 13 / 4
                // = 3.
                return PilesOf(budget, std::max(1, (budget + aim.depthMax - 1) / std::max(2, aim.depthMax)),
                               1);
            case 4:
                return RowsOf(budget, 3);
            default: {
                Shape fan = FanOf(budget);
                return fan;
            }
        }
    }

    Shape TwinOf(int budget) {
        const int centreKind = rng.Int(0, 4);  // none, tower, pile, pyramid, diamond
        int centreBudget =
            centreKind == 0 ? 0 : static_cast<int>(std::lround(budget * rng.Uniform(0.15, 0.35)));
        Shape centre;
        switch (centreKind) {
            case 1:
                centre = Tower(std::clamp(centreBudget, 2, std::max(2, aim.depthMax)),
                               cs.height * rng.Uniform(0.26, 0.38), 0);
                break;
            case 2:
                centre = Pile(std::clamp(centreBudget, 2, std::max(2, aim.depthMax)), 0,
                              rng.Uniform(0.06, 0.12), 0);
                break;
            case 3:
                centre = PyramidOf(centreBudget);
                break;
            case 4:
                centre = DiamondOf(centreBudget);
                break;
            default:
                break;
        }
        // Uses the centre's real size, not its budget, since the builders only approximate it.
        // With 24 cards and a centre of 5, each side gets 19 / 2 = 9.
        const int side = std::max(2, (budget - static_cast<int>(centre.size())) / 2);
        Shape left = SmallOf(side);
        if (aim.tiltCap > 0) {
            const Box b = ShapeBounds(left, cs);
            // Turned about its own middle. The turn changes the bounds, so the shape is centred
            // and measured again afterwards.
            Turn(left, rng.Uniform(0, aim.tiltCap), (b.left + b.right) / 2, (b.bottom + b.top) / 2);
        }
        CentreAt(left, cs, 0, 0);
        const Box lb = ShapeBounds(left, cs);
        double centreHalf = 0;
        if (!centre.empty()) {
            CentreAt(centre, cs, 0, 0);
            const Box cb = ShapeBounds(centre, cs);
            centreHalf = (cb.right - cb.left) / 2;
        }
        const double gap = rng.Uniform(0.1, 0.5);
        // Leaves `gap` between the side and the centre. With a centre half width of 1, a gap of
        // 0.3 and a side 3 wide, the middle goes to -2.8 and the side spans -4.3 to -1.3.
        // Mirroring happens after the move, so both sides share the same height.
        Move(left, -(centreHalf + gap + (lb.right - lb.left) / 2), rng.Uniform(-0.6, 0.6));
        Shape shape = centre;
        Append(shape, left);
        Append(shape, Mirrored(left));
        return shape;
    }

    /// One shape above another, the lower one in front where they meet.
    Shape StackedOf(int budget) {
        const int topBudget = static_cast<int>(std::lround(budget * rng.Uniform(0.3, 0.5)));
        Shape top;
        switch (rng.Int(0, 2)) {
            case 0:
                top = Rows(rng.Int(1, 2), std::max(2, topBudget / 2), AcrossStep(), RowStep(), false);
                break;
            case 1:
                top = ChevronsOf(topBudget);
                break;
            default:
                top = PeaksOf(topBudget);
                break;
        }
        Shape bottom = rng.Chance(0.5) ? PyramidOf(budget - static_cast<int>(top.size()))
                                       : RowsOf(budget - static_cast<int>(top.size()), 3);
        CentreAt(top, cs, 0, 0);
        CentreAt(bottom, cs, 0, 0);
        const Box tb = ShapeBounds(top, cs);
        const Box bb = ShapeBounds(bottom, cs);
        const double overlap = rng.Uniform(-0.15, 0.55);
        // Brings the lower shape's top edge to `overlap` above the upper shape's bottom edge. With
        // edges at 1.2 and -1 and an overlap of 0.3, the move is -1.9 and the edge ends at -0.7. A
        // negative overlap leaves a gap.
        Move(bottom, 0, tb.bottom + overlap - bb.top);
        int topLayer = 0;
        for (const auto& s : top) topLayer = std::max(topLayer, s.layer);
        // Starting above the highest layer in use means no card of one part shares a depth with a
        // card of the other, so their overlaps always have a clear front card.
        RaiseLayers(bottom, topLayer + 1);
        Append(top, bottom);
        return top;
    }

    Shape FanAndBaseOf(int budget) {
        Shape fan = FanOf(rng.Int(5, std::max(5, std::min(11, budget / 2))));
        const int rest = budget - static_cast<int>(fan.size());
        // Too few cards remain for a base, so the fan stands alone; JudgeLayout still decides
        // whether its count suits the level.
        if (rest < 4) return fan;
        Shape base = rng.Chance(0.5) ? PyramidOf(rest) : RowsOf(rest, 3);
        CentreAt(fan, cs, 0, 0);
        CentreAt(base, cs, 0, 0);
        const Box fb = ShapeBounds(fan, cs);
        const Box bb = ShapeBounds(base, cs);
        Move(base, 0, fb.bottom + rng.Uniform(-0.1, 0.5) - bb.top);
        int fanLayer = 0;
        for (const auto& s : fan) fanLayer = std::max(fanLayer, s.layer);
        RaiseLayers(base, fanLayer + 1);
        Append(fan, base);
        return fan;
    }

    Shape FlowerOf(int budget) {
        Shape flower = Flower(rng.Chance(0.7) ? 6 : 4, cs.height * rng.Uniform(0.48, 0.62));
        const int side = (budget - static_cast<int>(flower.size())) / 2;
        // With fewer than two cards for each side, the flower is returned without sides.
        if (side < 2) return flower;
        Shape left =
            rng.Chance(0.5)
                ? TowersOf(side, std::clamp(side / std::max(2, aim.depthMax), 1, 2))
                : PilesOf(side, std::max(1, (side + aim.depthMax - 1) / std::max(2, aim.depthMax)), 1);
        CentreAt(flower, cs, 0, 0);
        CentreAt(left, cs, 0, 0);
        const Box fb = ShapeBounds(flower, cs);
        const Box lb = ShapeBounds(left, cs);
        // The flower is centred on x = 0, so placing the left side 0.15 to 0.5 clear of it also
        // leaves the same room for the mirrored copy.
        Move(left, fb.left - rng.Uniform(0.15, 0.5) - lb.right, rng.Uniform(-0.5, 0.5));
        Append(flower, left);
        Append(flower, Mirrored(left));
        return flower;
    }

    /// Arches or bowls a straight shape about its middle, as far as the level's tilt allows.
    Shape MaybeBent(Shape shape) {
        if (aim.tiltCap < 6 || !rng.Chance(0.5)) return shape;
        double half = 0;
        double mid = 0;
        // The mean x is the centre of the bend. For an empty shape neither loop runs, `half` stays
        // 0 and the shape is returned unchanged.
        for (const auto& s : shape) mid += s.x / static_cast<double>(shape.size());
        for (auto& s : shape) {
            s.x -= mid;
            half = std::max(half, std::fabs(s.x));
        }
        if (half < 0.5) return shape;
        // The largest k for which the curve y = k * x * x is no steeper than the tilt cap at the
        // outermost card, since its slope there is 2 * k * half. A cap of 10 degrees and a half of
        // 3 give 0.176 / 6, about 0.029. The test above keeps the divisor away from zero.
        const double most = std::tan(aim.tiltCap * 3.14159265358979 / 180) / (2 * half);
        Bend(shape, rng.Sign() * most * rng.Uniform(0.4, 1.0));
        return shape;
    }

    Shape Build(Family family) {
        // The budget is only a target drawn from the allowed range; JudgeLayout checks the count
        // that really results.
        const int budget = rng.Int(aim.cardsMin, aim.cardsMax);
        switch (family) {
            case Family::Pyramid:
                return MaybeBent(PyramidOf(budget));
            case Family::Rows:
                return MaybeBent(RowsOf(budget, 5));
            case Family::Peaks:
                return MaybeBent(PeaksOf(budget));
            case Family::Diamond:
                return DiamondOf(budget);
            case Family::Twin:
                return TwinOf(budget);
            case Family::Towers:
                return MaybeBent(TowersOf(budget, rng.Int(3, 7)));
            case Family::Stacked:
                return StackedOf(budget);
            case Family::Chevrons:
                return ChevronsOf(budget);
            case Family::Piles: {
                const int rows = budget > 22 ? 2 : 1;
                // A budget of 30 makes two rows, and with a depthMax of 4 that is 30 / 8 = 3
                // columns, or 4 with the random extra.
                const int columns = std::clamp(
                    budget / (rows * std::clamp(aim.depthMax, 2, kDeepestPile)) + rng.Int(0, 1), 3, 7);
                return MaybeBent(PilesOf(budget, columns, rows));
            }
            case Family::Fan:
                return FanAndBaseOf(budget);
            case Family::Flower:
                return FlowerOf(budget);
        }
        return {};
    }
};

/// Covered cards must look covered and separate cards must look separate.
constexpr double kLeastCoverDepth = 0.1;
constexpr double kLeastGap = 0.04;

std::vector<CardPlace> PlacesOf(const LevelData& level) {
    std::vector<CardPlace> places;
    for (const auto& c : level.showCards)
        places.push_back({c.pos_x / 1000.0, c.pos_y / 1000.0, c.pos_z / 1000.0, c.rot_z / 100.0});
    return places;
}

}  // namespace

// Later code relies on the bounds set here: cards, cardsMin and both depth limits are at least 1,
// and tiltCap is never negative.
Aim AimFor(const Settings& s, int level) {
    Aim a;
    a.level = level;
    a.d = Difficulty(s, level);
    a.cards = std::max(1, static_cast<int>(std::lround(s.cards.At(a.d))));
    // An aim of 30 cards allows 24 to 36: 25.8 rounds down to 25 less 1, and 34.2 rounds up to 35
    // plus 1.
    a.cardsMin = std::max(1, static_cast<int>(std::floor(a.cards * 0.86)) - 1);
    a.cardsMax = static_cast<int>(std::ceil(a.cards * 1.14)) + 1;
    a.depthMax = std::max(1, static_cast<int>(std::lround(s.depth.At(a.d))));
    a.depthMin = std::max(1, a.depthMax - 3);
    a.tiltCap = std::max(0.0, s.tilt.At(a.d));
    a.clear = std::clamp(s.clearRate.At(a.d), 0.0, 1.0);
    return a;
}

std::vector<FamilyInfo> FamilyOrder(const Settings& s, int level) {
    // Lists the families whose minimums level `l` meets and shuffles them with that level's own
    // seed. This lets the previous level's shuffle be worked out again below instead of being
    // remembered.
    auto firstChoice = [&](int l, std::vector<FamilyInfo>& list) {
        const Aim aim = AimFor(s, l);
        list.clear();
        for (const auto& f : kFamilies)
            if (aim.d >= f.minDifficulty && aim.tiltCap >= f.minTilt && aim.depthMax >= f.minDepth)
                list.push_back(f);
        Rng rng(StreamSeed(s.seed, static_cast<uint32_t>(l), kFamilySalt));
        rng.Shuffle(list);
    };
    std::vector<FamilyInfo> order, previous;
    firstChoice(level, order);
    if (level > 1 && order.size() > 1) {
        firstChoice(level - 1, previous);
        // No family twice in a row.
        if (!previous.empty() && previous.front().family == order.front().family)
            std::rotate(order.begin(), order.begin() + 1, order.end());
    }
    return order;
}

int FaceUpCount(const LevelData& level) {
    return static_cast<int>(std::count_if(level.showCards.begin(), level.showCards.end(),
                                          [](const LevelCardData& c) { return c.upCards.empty(); }));
}

double MaxTilt(const LevelData& level) {
    double t = 0;
    for (const auto& c : level.showCards) t = std::max(t, std::fabs(c.rot_z / 100.0));
    return t;
}

std::vector<std::vector<int>> UpLists(const LevelData& level) {
    std::vector<std::vector<int>> up;
    for (const auto& c : level.showCards) up.push_back(c.upCards);
    return up;
}

// Edges are inclusive: a card exactly on the border of the table fits.
bool Fits(const Box& b, const Box& table) {
    return b.left >= table.left && b.right <= table.right && b.bottom >= table.bottom && b.top <= table.top;
}

namespace {

// Takes the shape by value because centring moves it. The tests run from the card count, through
// the table area, to pairs of cards and the cover chain, and the first failure ends the judging.
std::optional<LevelData> JudgeLayout(Shape shape, const Aim& aim, const Settings& s) {
    const int n = static_cast<int>(shape.size());
    // Also stops an empty shape here, before anything is measured.
    if (n < aim.cardsMin || n > aim.cardsMax) return std::nullopt;
    CentreAt(shape, s.card, (s.table.left + s.table.right) / 2, (s.table.bottom + s.table.top) / 2);
    if (!Fits(ShapeBounds(shape, s.card), s.table)) return std::nullopt;
    Assembled a = Assemble(CardsOf(shape, s.depthStep), s.card);
    if (!a.sameDepth.empty()) return std::nullopt;
    // Rounding may move a card by half a thousandth; the rounded layout is the one judged.
    const std::vector<CardPlace> places = PlacesOf(a.level);
    if (!Fits(BoundsOf(places, s.card), s.table)) return std::nullopt;
    std::vector<Outline> outlines;
    for (const auto& p : places) outlines.push_back(CardOutline(p, s.card));
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            const Contact c = Touch(outlines[i], outlines[j]);
            // With an overlap deeper than kOverlapTolerance the depth counts, otherwise the gap. A
            // depth of 0.05 is refused and 0.12 passes; a gap of 0.03 is refused and 0.05 passes.
            // Cards laid exactly edge to edge are therefore refused as well.
            if (c.Overlaps() ? c.depth < kLeastCoverDepth : c.gap < kLeastGap) return std::nullopt;
        }
    }
    // Same-depth overlaps were refused above, so each cover leads to a strictly smaller z and the
    // lists have no cycle, as LongestCoverChain expects.
    const int depth = LongestCoverChain(UpLists(a.level));
    if (depth < aim.depthMin || depth > aim.depthMax) return std::nullopt;
    // At least 3 cards must start uncovered in a layout of 16 or more, and 2 in a smaller one.
    if (FaceUpCount(a.level) < (n >= 16 ? 3 : 2)) return std::nullopt;
    // A member of a local object is not moved on return by itself, so without std::move the whole
    // level would be copied.
    return std::move(a.level);
}

}  // namespace

// A refused draw still advances `rng`, so calling again with the same arguments tries a new shape.
std::optional<LevelData> DrawLayout(Family family, Rng& rng, const Aim& aim, const Settings& settings) {
    Builder builder{rng, aim, settings.card, settings.table};
    return JudgeLayout(builder.Build(family), aim, settings);
}

}  // namespace levels
