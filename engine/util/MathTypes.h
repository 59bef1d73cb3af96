/*
 * Supplies the arithmetic for positions, sizes, colours and transforms as small structs that are
 * copied by value and hold no pointers. Matrix4x4 takes Vector3 values for translation, Euler
 * angles and scale, combines them in TRS, and then maps points and directions with MultiplyPoint
 * and MultiplyVector. Vectors act as columns, so in a product the right-hand matrix works first,
 * and the builders depend on that order. Default construction gives zero vectors, an empty
 * rectangle, opaque white and the identity matrix.
 */
#pragma once
// Plain value types shared by every engine facility: vectors, colours, rectangles and a 4x4 matrix.
// Rotations are Euler angles in degrees, applied z, then x, then y (as the original engine does).

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor isn't checked: zero gives infinities or NaN. normalized and MoveTowards test the
    // length before they divide.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison with no tolerance: results one rounding step apart are unequal, and a
    // vector with a NaN component is unequal even to itself.
    constexpr bool operator==(const Vector2&) const = default;

    // Enough for comparing lengths, and it saves the square root: (3, 4) gives 25 here and 5 from
    // magnitude.
    [[nodiscard]] float sqrMagnitude() const { return x * x + y * y; }
    [[nodiscard]] float magnitude() const { return std::sqrt(sqrMagnitude()); }
    [[nodiscard]] Vector2 normalized() const {
        float m = magnitude();
        // Vectors no longer than 1e-5 become zero instead of being divided by a tiny number, so
        // the result has length 1 or 0. For example, (0.000003, 0.000004) has length 0.000005 and
        // gives (0, 0).
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        // Holds the result between a and b: t = 1.5 acts as 1, and t = -0.2 acts as 0.
        t = std::clamp(t, 0.0f, 1.0f);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        // A t outside 0..1 carries on along the line: from 0 to 10, t = 1.5 gives 15.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        Vector2 d = target - current;
        float m = d.magnitude();
        // Returns the target itself once it is within reach, so repeated calls end exactly on it
        // and never overshoot. The zero test still matters when maxDelta is negative, where the
        // division below would otherwise be 0 / 0.
        if (m <= maxDelta || m == 0.0f) return target;
        // From (0, 0) towards (3, 4) with maxDelta 2, the length is 5, the direction (0.6, 0.8)
        // and the result (1.2, 1.6).
        return current + d / m * maxDelta;
    }
};
// A free function because the left operand is a float; it lets 2.0f * v work as well as v * 2.0f.
inline constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Lets a Vector2 go wherever a Vector3 is expected, at z = 0. The way back is explicit because
    // it drops z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: implicit as in the original engine

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }

    constexpr explicit operator Vector2() const { return {x, y}; }
    [[nodiscard]] constexpr Vector2 xy() const { return {x, y}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;

    [[nodiscard]] float sqrMagnitude() const { return x * x + y * y + z * z; }
    [[nodiscard]] float magnitude() const { return std::sqrt(sqrMagnitude()); }
    [[nodiscard]] Vector3 normalized() const {
        float m = magnitude();
        // Same cut-off as in Vector2: a length of 1e-5 or less gives the zero vector.
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 Cross(Vector3 a, Vector3 b) {
        // The result is perpendicular to both inputs and its sign depends on their order:
        // Cross(right(), up()) is forward(), and swapping them gives the opposite. Parallel inputs
        // give zero.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return LerpUnclamped(a, b, t);
    }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        // Keeps the Vector2 rule: the last step returns the target unchanged, so an equality test
        // can detect arrival.
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }
};
inline constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
    constexpr bool operator==(const Vector4&) const = default;
};

struct Vector2Int {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const Vector2Int&) const = default;
    // Plain int arithmetic, so sums must stay within int; signed overflow is undefined.
    constexpr Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2Int operator-(Vector2Int o) const { return {x - o.x, y - o.y}; }
};

struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;
    constexpr bool operator==(const Vector3Int&) const = default;
    constexpr Vector3Int operator+(Vector3Int o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3Int operator-(Vector3Int o) const { return {x - o.x, y - o.y, z - o.z}; }
};

struct Color {
    // Channels start at 1, so a default Color is opaque white and leaves another colour unchanged
    // when multiplied with it.
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.921568632f, 0.0156862754f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    /// 8-bit channels, 0..255.
    static constexpr Color FromRGBA8(uint8_t r8, uint8_t g8, uint8_t b8, uint8_t a8 = 255) {
        // Dividing by 255 rather than 256 makes 255 map to exactly 1; 128 becomes about 0.502.
        return {r8 / 255.0f, g8 / 255.0f, b8 / 255.0f, a8 / 255.0f};
    }
    [[nodiscard]] Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled along with the other channels; WithAlpha can put a chosen value back. None
    // of these operators clamps, so results may leave 0..1.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    static Color Lerp(Color x, Color y, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

/// Axis-aligned rectangle: position of the minimum corner plus size (y up, as world and UI space are).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static constexpr Rect MinMax(float xmin, float ymin, float xmax, float ymax) {
        // Corners (2, 3) and (10, 8) give width 8 and height 5. The corners aren't sorted: swapped
        // ones give a negative size, and Contains is then false for every point.
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }
    constexpr bool operator==(const Rect&) const = default;

    [[nodiscard]] constexpr float xMin() const { return x; }
    [[nodiscard]] constexpr float yMin() const { return y; }
    [[nodiscard]] constexpr float xMax() const { return x + width; }
    [[nodiscard]] constexpr float yMax() const { return y + height; }
    [[nodiscard]] constexpr Vector2 min() const { return {x, y}; }
    [[nodiscard]] constexpr Vector2 max() const { return {x + width, y + height}; }
    [[nodiscard]] constexpr Vector2 size() const { return {width, height}; }
    [[nodiscard]] constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    [[nodiscard]] constexpr bool Contains(Vector2 p) const {
        // The minimum edges are inside and the maximum edges outside, so a point on the border
        // shared by two adjoining rectangles belongs to just one of them. A rectangle with zero
        // width or height contains nothing.
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    [[nodiscard]] constexpr bool Overlaps(const Rect& o) const {
        // Strict comparisons: rectangles that only touch along an edge or at a corner don't
        // overlap.
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
};

struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    constexpr bool operator==(const RectInt&) const = default;
};

/// Column-major 4x4 matrix for affine transforms (m[col][row]).
struct Matrix4x4 {
    // Starts as the identity, so the builders below set only the elements that differ from it. The
    // first index is the column, which puts the translation in m[3][0] to m[3][2], the elements 12
    // to 14 in memory.
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 Translate(Vector3 t) {
        Matrix4x4 r;
        r.m[3][0] = t.x;
        r.m[3][1] = t.y;
        r.m[3][2] = t.z;
        return r;
    }
    static Matrix4x4 ScaleM(Vector3 s) {
        Matrix4x4 r;
        r.m[0][0] = s.x;
        r.m[1][1] = s.y;
        r.m[2][2] = s.z;
        return r;
    }
    /// Rotation from Euler degrees: z first, then x, then y.
    static Matrix4x4 RotateEuler(Vector3 euler) {
        // std::cos and std::sin take radians.
        constexpr float kDeg = 3.14159265358979f / 180.0f;
        float cx = std::cos(euler.x * kDeg), sx = std::sin(euler.x * kDeg);
        float cy = std::cos(euler.y * kDeg), sy = std::sin(euler.y * kDeg);
        float cz = std::cos(euler.z * kDeg), sz = std::sin(euler.z * kDeg);
        Matrix4x4 rx, ry, rz;
        // A positive x angle turns the y axis towards z.
        rx.m[1][1] = cx;
        rx.m[2][1] = -sx;
        rx.m[1][2] = sx;
        rx.m[2][2] = cx;
        // A positive y angle turns z towards x, which is why the minus sign sits on the other side
        // of the diagonal than in rx and rz.
        ry.m[0][0] = cy;
        ry.m[2][0] = sy;
        ry.m[0][2] = -sy;
        ry.m[2][2] = cy;
        // A positive z angle turns x towards y: at 90 degrees (1, 0, 0) becomes (0, 1, 0).
        rz.m[0][0] = cz;
        rz.m[1][0] = -sz;
        rz.m[0][1] = sz;
        rz.m[1][1] = cz;
        // The rightmost factor acts first, so this order is what gives z, then x, then y; changing
        // it changes any rotation about more than one axis.
        return ry * rx * rz;
    }
    static Matrix4x4 TRS(Vector3 t, Vector3 euler, Vector3 s) {
        // Scale acts first, then rotation, then translation, so the translation is neither scaled
        // nor turned. With t = (5, 0, 0), 90 degrees about z and scale 2, the point (1, 0, 0) goes
        // to (2, 0, 0), then (0, 2, 0), then (5, 2, 0).
        return Translate(t) * RotateEuler(euler) * ScaleM(s);
    }

    Matrix4x4 operator*(const Matrix4x4& o) const {
        Matrix4x4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) {
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k) sum += m[k][row] * o.m[c][k];
                // Results go into a separate matrix because later sums still read the operands;
                // all 16 elements of r are overwritten.
                r.m[c][row] = sum;
            }
        return r;
    }
    // Treats p as having w = 1, so translation applies. The bottom row is ignored and there is no
    // divide by w, so a projection matrix would give wrong results here.
    [[nodiscard]] Vector3 MultiplyPoint(Vector3 p) const {
        return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
                m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
                m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
    }
    // Leaves out the translation column, as suits directions and offsets. Scale still applies, so
    // a unit vector may come back with another length.
    [[nodiscard]] Vector3 MultiplyVector(Vector3 v) const {
        return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
                m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
    }
    [[nodiscard]] Vector3 GetPosition() const { return {m[3][0], m[3][1], m[3][2]}; }

    /// Inverse of an affine matrix; a singular one (zero scale) inverts to identity.
    [[nodiscard]] Matrix4x4 InverseAffine() const {
        // The letters name the upper 3x3 part row by row: a b c is the top row, hence the column
        // index changes first.
        float a = m[0][0], b = m[1][0], c = m[2][0];
        float d = m[0][1], e = m[1][1], f = m[2][1];
        float g = m[0][2], h = m[1][2], i = m[2][2];
        float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
        // For a TRS matrix the determinant is the product of the three scales, so very small
        // scales count as singular too: 0.00005 on each axis gives about 1.25e-13 and returns the
        // identity.
        if (std::fabs(det) < 1e-12f) return {};
        float inv = 1.0f / det;
        Matrix4x4 r;
        // Each element is a cofactor of the 3x3 part, transposed and divided by the determinant.
        r.m[0][0] = (e * i - f * h) * inv;
        r.m[1][0] = (c * h - b * i) * inv;
        r.m[2][0] = (b * f - c * e) * inv;
        r.m[0][1] = (f * g - d * i) * inv;
        r.m[1][1] = (a * i - c * g) * inv;
        r.m[2][1] = (c * d - a * f) * inv;
        r.m[0][2] = (d * h - e * g) * inv;
        r.m[1][2] = (b * g - a * h) * inv;
        r.m[2][2] = (a * e - b * d) * inv;
        Vector3 t = GetPosition();
        // Since p' = A * p + t, the way back is p = inv(A) * p' - inv(A) * t. The 3x3 part of r
        // must therefore be complete before this call. With scale 2 and translation 10 on x, the
        // inverse has scale 0.5 and translation -5.
        Vector3 nt = r.MultiplyVector(t);
        r.m[3][0] = -nt.x;
        r.m[3][1] = -nt.y;
        r.m[3][2] = -nt.z;
        return r;
    }
};

}  // namespace engine
