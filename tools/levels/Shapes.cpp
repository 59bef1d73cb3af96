/*
 * Computes positions, layers and tilts for the basic shapes and changes finished shapes slot by
 * slot. The row-based builders centre each row on x = 0, so rows of different widths line up
 * symmetrically. Bend and Mirrored work about x = 0 as well, so a Move before them gives another
 * result than a Move after them.
 */
#include "tools/levels/Shapes.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace levels {

namespace {
constexpr double kDegrees = std::numbers::pi / 180.0;
}

Shape Pyramid(int rows, int bottom, double dx, double dy) {
    Shape shape;
    // Stops early when the rows run out of cards. A width of 3 puts cards at -dx, 0 and dx, a
    // width of 2 at -dx/2 and dx/2, between those of the row below.
    for (int r = 0; r < rows && bottom - r > 0; ++r) {
        const int width = bottom - r;
        for (int i = 0; i < width; ++i)
            shape.push_back({(i - (width - 1) / 2.0) * dx, r * dy, rows - 1 - r, 0});
    }
    return shape;
}

Shape Peaks(int peaks, int height, double dx, double dy) {
    Shape shape;
    // The bottom row has `height` cards, so this distance continues it without a gap. Two peaks of
    // height 3 are centred at -1.5 dx and 1.5 dx, and their bottom cards run from -2.5 dx to 2.5
    // dx in single steps.
    const double span = height * dx;
    for (int p = 0; p < peaks; ++p) {
        Shape one = Pyramid(height, height, dx, dy);
        Move(one, (p - (peaks - 1) / 2.0) * span, 0);
        Append(shape, one);
    }
    return shape;
}

Shape Rows(int rows, int columns, double dx, double dy, bool brick) {
    Shape shape;
    for (int r = 0; r < rows; ++r) {
        const bool shifted = brick && (r % 2 == 1);
        // Centring a row that is one card shorter is what shifts it by half a step.
        const int width = shifted ? columns - 1 : columns;
        for (int i = 0; i < width; ++i) shape.push_back({(i - (width - 1) / 2.0) * dx, -r * dy, r, 0});
    }
    return shape;
}

Shape Diamond(int half, double dx, double dy, bool centreFront) {
    Shape shape;
    const int rows = 2 * half - 1;
    for (int r = 0; r < rows; ++r) {
        // For half = 3 the widths are 1, 2, 3, 2, 1, and with centreFront the layers are 0, 1, 2,
        // 1, 0.
        const int width = half - std::abs(r - (half - 1));
        const int layer = centreFront ? half - 1 - std::abs(r - (half - 1)) : r;
        for (int i = 0; i < width; ++i) shape.push_back({(i - (width - 1) / 2.0) * dx, -r * dy, layer, 0});
    }
    return shape;
}

Shape Fan(int count, double radius, double spread, bool endsFront) {
    Shape shape;
    const int middle = count / 2;
    for (int i = 0; i < count; ++i) {
        // Five cards over 40 degrees stand at -20, -10, 0, 10 and 20. A single card is handled
        // apart, as count - 1 would be a zero divisor.
        const double a = count > 1 ? (-spread / 2 + spread * i / (count - 1)) : 0;
        const double x = radius * std::sin(a * kDegrees);
        const double y = radius * std::cos(a * kDegrees) - radius;
        const int layer = endsFront ? std::abs(i - middle) : i;
        // Positive tilts turn counterclockwise, so a card right of the middle needs a negative one
        // to follow the arc.
        shape.push_back({x, y, layer, -a});
    }
    return shape;
}

Shape Tower(int height, double dy, double lean) {
    Shape shape;
    for (int i = 0; i < height; ++i) shape.push_back({i * lean, -i * dy, i, 0});
    return shape;
}

Shape Pile(int depth, double sx, double sy, double turn) {
    Shape shape;
    for (int i = 0; i < depth; ++i) shape.push_back({i * sx, i * sy, i, FoldTilt(i * turn)});
    return shape;
}

Shape Chevron(int arm, double dx, double dy, bool tipFront) {
    Shape shape;
    shape.push_back({0, 0, tipFront ? arm : 0, 0});
    for (int j = 1; j <= arm; ++j) {
        const int layer = tipFront ? arm - j : j;
        shape.push_back({-j * dx, j * dy, layer, 0});
        shape.push_back({j * dx, j * dy, layer, 0});
    }
    return shape;
}

Shape Flower(int petals, double radius) {
    Shape shape;
    for (int k = 0; k < petals; ++k) {
        const double a = 90.0 + 360.0 * k / petals;
        // Neighbours always differ in layer; petals sharing a layer lie across the centre.
        const int layer = petals % 3 == 0 ? k % 3 : k % 2;
        shape.push_back(
            {radius * std::cos(a * kDegrees), radius * std::sin(a * kDegrees), layer, FoldTilt(a - 90.0)});
    }
    // Layer 3 lies above the highest petal layer, 2.
    shape.push_back({0, 0, 3, 0});
    return shape;
}

void Move(Shape& shape, double dx, double dy) {
    for (auto& s : shape) {
        s.x += dx;
        s.y += dy;
    }
}

void Turn(Shape& shape, double degrees, double cx, double cy) {
    const double c = std::cos(degrees * kDegrees);
    const double s = std::sin(degrees * kDegrees);
    for (auto& slot : shape) {
        // Both offsets are taken before the slot is written, because the new y still needs the old
        // x.
        const double x = slot.x - cx;
        const double y = slot.y - cy;
        slot.x = cx + x * c - y * s;
        slot.y = cy + x * s + y * c;
        slot.tilt = FoldTilt(slot.tilt + degrees);
    }
}

void Bend(Shape& shape, double k) {
    for (auto& slot : shape) {
        slot.y -= k * slot.x * slot.x;
        // The curve's slope at x is -2kx. With k = 0.1 and x = 2 the card drops by 0.4 and turns
        // by about -21.8 degrees.
        slot.tilt = FoldTilt(slot.tilt + std::atan(-2 * k * slot.x) / kDegrees);
    }
}

Shape Mirrored(const Shape& shape) {
    Shape out = shape;
    for (auto& s : out) {
        s.x = -s.x;
        s.tilt = FoldTilt(-s.tilt);
    }
    return out;
}

void RaiseLayers(Shape& shape, int by) {
    for (auto& s : shape) s.layer += by;
}

void Append(Shape& to, const Shape& from) {
    to.insert(to.end(), from.begin(), from.end());
}

Box ShapeBounds(const Shape& shape, const CardSize& size) {
    std::vector<CardPlace> places;
    places.reserve(shape.size());
    for (const auto& s : shape) places.push_back({s.x, s.y, 0, s.tilt});
    return BoundsOf(places, size);
}

void CentreAt(Shape& shape, const CardSize& size, double x, double y) {
    const Box b = ShapeBounds(shape, size);
    Move(shape, x - (b.left + b.right) / 2, y - (b.bottom + b.top) / 2);
}

double FoldTilt(double degrees) {
    // fmod keeps the sign and leaves a value between -180 and 180, so one step of 180 is enough:
    // 135 becomes -45, and -90 becomes 90.
    double t = std::fmod(degrees, 180.0);
    if (t <= -90.0) t += 180.0;
    if (t > 90.0) t -= 180.0;
    return t;
}

}  // namespace levels
