#pragma once
// Building blocks of table layouts. Each shape is a list of slots in its own frame: a card
// centre, a layer (a higher layer lies in front) and a tilt in degrees. Shapes are combined
// into layouts by moving, turning and mirroring them (Layouts.h).

#include <vector>

#include "tools/levels/Geometry.h"

namespace levels {

struct Slot {
    double x = 0;
    double y = 0;
    int layer = 0;
    double tilt = 0;
};

using Shape = std::vector<Slot>;

// Spacing arguments: `dx` is the step between neighbouring cards across, `dy` the step between
// rows; a step below the card's width or height makes neighbours overlap.

/// Rows narrowing upwards, the widest row at the bottom and in front; each card lies under the
/// two below it. `rows` <= `bottom`.
[[nodiscard]] Shape Pyramid(int rows, int bottom, double dx, double dy);
/// `peaks` pyramids of `height` rows side by side, sharing one continuous bottom row.
[[nodiscard]] Shape Peaks(int peaks, int height, double dx, double dy);
/// A grid whose lower rows lie in front of the rows above; with `brick`, every other row is
/// shifted by half a step and one card shorter.
[[nodiscard]] Shape Rows(int rows, int columns, double dx, double dy, bool brick);
/// Rows of 1, 2 … `half` … 2, 1 cards. With `centreFront` the middle row lies in front and the
/// tips at the back; otherwise lower rows lie in front.
[[nodiscard]] Shape Diamond(int half, double dx, double dy, bool centreFront);
/// `count` (odd) cards along an arc of `spread` degrees whose pivot lies `radius` below the
/// middle card, each turned with the arc. With `endsFront` the two ends lie in front and the
/// middle card at the back; otherwise each card lies on its left neighbour.
[[nodiscard]] Shape Fan(int count, double radius, double spread, bool endsFront);
/// A column hanging downwards, each card in front of the one above, `dy` apart, drifting `lean`
/// sideways per card.
[[nodiscard]] Shape Tower(int height, double dy, double lean);
/// Cards nearly on top of each other: each next one shifted by (sx, sy), turned by `turn` more
/// degrees and lying in front.
[[nodiscard]] Shape Pile(int depth, double sx, double sy, double turn);
/// A V: two arms of `arm` cards rising from a tip card, `dx` and `dy` apart along each arm.
/// With `tipFront` the tip lies in front; otherwise the arm ends do.
[[nodiscard]] Shape Chevron(int arm, double dx, double dy, bool tipFront);
/// A centre card in front of `petals` (4 or 6) cards around it at `radius`, turned along the
/// circle; neighbouring petals lie in different layers.
[[nodiscard]] Shape Flower(int petals, double radius);

// Changes to a shape.
void Move(Shape& shape, double dx, double dy);
/// Turns the shape (positions and tilts) by `degrees` about (cx, cy).
void Turn(Shape& shape, double degrees, double cx, double cy);
/// Bends the shape along the parabola y = -k·x² (k > 0: an arch, k < 0: a bowl), each card
/// turned along the curve.
void Bend(Shape& shape, double k);
/// Mirror image across the vertical line x = 0 (tilts change sign).
[[nodiscard]] Shape Mirrored(const Shape& shape);
void RaiseLayers(Shape& shape, int by);
void Append(Shape& to, const Shape& from);
[[nodiscard]] Box ShapeBounds(const Shape& shape, const CardSize& size);
/// Moves the shape so the centre of its bounds lies at (x, y).
void CentreAt(Shape& shape, const CardSize& size, double x, double y);
/// Keeps a tilt in (-90, 90]: a card turned half a turn has the same outline.
[[nodiscard]] double FoldTilt(double degrees);

}  // namespace levels
