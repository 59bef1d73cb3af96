/*
 * Cuts a polygon outline into convex counter-clockwise pieces with a limited vertex count.
 * DecomposeConvex drives the steps: Clean drops points that add nothing, the winding is made
 * counter-clockwise, and then a convex outline is fanned by SplitConvex while a concave one goes
 * through EarClip and Merge. Until the last loop a piece is a list of indices into the cleaned
 * points, so a shared edge is found by comparing integers rather than coordinates.
 */
#include "engine/physics/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Turn at b going a -> b -> c, relative to the lengths, so the test doesn't depend on scale.
float Turn(Vector2 a, Vector2 b, Vector2 c) {
    // The result is the sine of the turning angle, positive to the left: (0, 0), (2, 0), (2, 2)
    // gives 4 / (2 * 2) = 1. A zero-length side gives 0 and so counts as straight.
    Vector2 u = b - a, v = c - b;
    float lu = u.magnitude(), lv = v.magnitude();
    if (lu == 0.0f || lv == 0.0f) return 0.0f;
    return Cross(u, v) / (lu * lv);
}

// Compared with a sine, so a spike that doubles straight back counts as flat just like a straight
// run.
constexpr float kCollinear = 1e-5f;

std::vector<Vector2> Clean(std::span<const Vector2> in, float weld) {
    std::vector<Vector2> out;
    out.reserve(in.size());
    for (Vector2 p : in) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
        // Measured from the last point kept: with weld 0.1, x = 0, 0.06, 0.12 keeps 0 and 0.12.
        if (out.empty() || Vector2::Distance(p, out.back()) > weld) out.push_back(p);
    }
    while (out.size() > 1 && Vector2::Distance(out.front(), out.back()) <= weld) out.pop_back();
    // Drop collinear points and spikes until none is left.
    bool changed = true;
    // Removing a point changes the turn at both neighbours, one of them already passed, so passes
    // repeat until one removes nothing.
    while (changed && out.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < out.size() && out.size() >= 3;) {
            size_t n = out.size();
            Vector2 a = out[(i + n - 1) % n], b = out[i], c = out[(i + 1) % n];
            if (std::fabs(Turn(a, b, c)) <= kCollinear) {
                out.erase(out.begin() + static_cast<long>(i));
                changed = true;
            } else {
                ++i;
            }
        }
    }
    if (out.size() < 3) return {};
    return out;
}

bool PointInTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    // Counter-clockwise triangle; points on an edge count as inside so touching outlines stay safe.
    return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f;
}

using Piece = std::vector<int>;

// Cuts triangles off a shrinking ring of indices, at most n - 2 for n points; needs at least three
// points, as ring[2] is read at the end.
std::vector<Piece> EarClip(const std::vector<Vector2>& pts) {
    std::vector<int> ring(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) ring[i] = static_cast<int>(i);
    std::vector<Piece> tris;
    size_t start = 0;
    while (ring.size() > 3) {
        size_t n = ring.size();
        bool clipped = false;
        for (size_t k = 0; k < n; ++k) {
            size_t i = (start + k) % n;
            int ia = ring[(i + n - 1) % n], ib = ring[i], ic = ring[(i + 1) % n];
            Vector2 a = pts[static_cast<size_t>(ia)], b = pts[static_cast<size_t>(ib)],
                    c = pts[static_cast<size_t>(ic)];
            if (Turn(a, b, c) <= kCollinear) continue;  // reflex or flat: not an ear
            bool blocked = false;
            for (int j : ring) {
                if (j == ia || j == ib || j == ic) continue;
                Vector2 p = pts[static_cast<size_t>(j)];
                if (p == a || p == b || p == c) continue;  // a vertex touching the ear's corner
                if (PointInTriangle(p, a, b, c)) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            tris.push_back({ia, ib, ic});
            ring.erase(ring.begin() + static_cast<long>(i));
            // Resume at the vertex before the cut, whose angle has just changed.
            start = i == 0 ? 0 : i - 1;
            clipped = true;
            break;
        }
        if (!clipped) {
            // Self-intersecting or numerically stuck: cut off a vertex anyway so we always finish.
            size_t i = start % n;
            int ia = ring[(i + n - 1) % n], ib = ring[i], ic = ring[(i + 1) % n];
            Vector2 a = pts[static_cast<size_t>(ia)], b = pts[static_cast<size_t>(ib)],
                    c = pts[static_cast<size_t>(ic)];
            // A triangle without positive area is left out, since Join and PieceConvex count on
            // counter-clockwise pieces; the vertex still goes, so each round shortens the ring.
            if (Cross(b - a, c - a) > 0.0f) tris.push_back({ia, ib, ic});
            ring.erase(ring.begin() + static_cast<long>(i));
        }
    }
    {
        Vector2 a = pts[static_cast<size_t>(ring[0])], b = pts[static_cast<size_t>(ring[1])],
                c = pts[static_cast<size_t>(ring[2])];
        if (Cross(b - a, c - a) > 0.0f) tris.push_back({ring[0], ring[1], ring[2]});
    }
    return tris;
}

// Assumes counter-clockwise order: a right turn beyond the tolerance fails, a flat one passes.
bool PieceConvex(const Piece& piece, const std::vector<Vector2>& pts) {
    size_t n = piece.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = pts[static_cast<size_t>(piece[(i + n - 1) % n])];
        Vector2 b = pts[static_cast<size_t>(piece[i])];
        Vector2 c = pts[static_cast<size_t>(piece[(i + 1) % n])];
        if (Turn(a, b, c) < -kCollinear) return false;
    }
    return true;
}

// Vertices of `piece` that sit on a straight run add nothing; dropping them lets more merge.
void DropStraight(Piece& piece, const std::vector<Vector2>& pts) {
    for (size_t i = 0; i < piece.size() && piece.size() > 3;) {
        size_t n = piece.size();
        Vector2 a = pts[static_cast<size_t>(piece[(i + n - 1) % n])];
        Vector2 b = pts[static_cast<size_t>(piece[i])];
        Vector2 c = pts[static_cast<size_t>(piece[(i + 1) % n])];
        if (std::fabs(Turn(a, b, c)) <= kCollinear)
            piece.erase(piece.begin() + static_cast<long>(i));
        else
            ++i;
    }
}

// Joins two counter-clockwise pieces across their shared edge; empty when they share none.
Piece Join(const Piece& p, const Piece& q) {
    // Neighbouring counter-clockwise pieces run along a shared edge in opposite directions. {0, 1,
    // 2} and {0, 2, 3} share 2 -> 0 in the first and 0 -> 2 in the second, and give {0, 1, 2, 3}.
    size_t np = p.size(), nq = q.size();
    for (size_t i = 0; i < np; ++i) {
        int u = p[i], v = p[(i + 1) % np];
        for (size_t j = 0; j < nq; ++j) {
            if (q[j] != v || q[(j + 1) % nq] != u) continue;
            Piece out;
            out.reserve(np + nq - 2);
            // p from v around to u, then q's vertices strictly between u and v.
            for (size_t k = 0; k < np; ++k) out.push_back(p[(i + 1 + k) % np]);
            for (size_t k = 2; k < nq; ++k) out.push_back(q[(j + k) % nq]);
            return out;
        }
    }
    return {};
}

// Hertel-Mehlhorn: remove diagonals while the pieces on both sides stay convex and small.
void Merge(std::vector<Piece>& pieces, const std::vector<Vector2>& pts, size_t maxVertices) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i) {
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                // Joining changes the angle only at the two ends of the shared edge, so two extra
                // vertices may still turn out straight and be dropped. With a limit of 8, sizes 6
                // and 6 make 10 and are tried; 7 and 6 make 11 and are skipped.
                if (pieces[i].size() + pieces[j].size() - 2 > maxVertices + 2) continue;
                Piece joined = Join(pieces[i], pieces[j]);
                if (joined.empty()) continue;
                DropStraight(joined, pts);
                if (joined.size() > maxVertices || !PieceConvex(joined, pts)) continue;
                pieces[i] = std::move(joined);
                pieces.erase(pieces.begin() + static_cast<long>(j));
                // Ends both loops; the search restarts because the erase shifted the pieces. Each
                // merge leaves one piece fewer, so this finishes.
                merged = true;
            }
        }
    }
}

// A convex polygon with too many vertices becomes a fan of pieces that share vertex 0.
std::vector<Piece> SplitConvex(size_t n, size_t maxVertices) {
    std::vector<Piece> out;
    if (n <= maxVertices) {
        Piece all(n);
        for (size_t i = 0; i < n; ++i) all[i] = static_cast<int>(i);
        out.push_back(std::move(all));
        return out;
    }
    size_t first = 1;
    while (first + 1 < n) {
        // Vertex 0 takes one place, leaving maxVertices - 1 for first to last. With n = 10 and a
        // limit of 8 the pieces are 0, 1..7 and 0, 7..9. A limit of 2 would never advance, and
        // DecomposeConvex rejects anything below 3.
        size_t last = std::min(n - 1, first + maxVertices - 2);
        Piece piece;
        piece.push_back(0);
        for (size_t k = first; k <= last; ++k) piece.push_back(static_cast<int>(k));
        out.push_back(std::move(piece));
        first = last;
    }
    return out;
}

}  // namespace

// Shoelace sum; the unit square taken counter-clockwise gives 2.
float SignedArea2(std::span<const Vector2> polygon) {
    float area = 0.0f;
    size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) area += Cross(polygon[i], polygon[(i + 1) % n]);
    return area;
}

bool IsConvex(std::span<const Vector2> polygon) {
    size_t n = polygon.size();
    if (n < 3) return false;
    float sign = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        float t = Turn(polygon[(i + n - 1) % n], polygon[i], polygon[(i + 1) % n]);
        // Flat vertices have no say; the first real turn sets the sign the rest must share, so
        // either winding passes.
        if (std::fabs(t) <= kCollinear) continue;
        if (sign == 0.0f)
            sign = t;
        else if ((t > 0.0f) != (sign > 0.0f))
            return false;
    }
    return sign != 0.0f;
}

std::vector<std::vector<Vector2>> DecomposeConvex(std::span<const Vector2> outline, int maxVertices,
                                                  float weld) {
    std::vector<std::vector<Vector2>> result;
    if (maxVertices < 3) return result;
    std::vector<Vector2> pts = Clean(outline, weld);
    if (pts.size() < 3) return result;
    float area2 = SignedArea2(pts);
    if (area2 == 0.0f) return result;
    // Must come before the cutting: the helpers expect counter-clockwise order and the pieces
    // index into this one.
    if (area2 < 0.0f) std::reverse(pts.begin(), pts.end());

    std::vector<Piece> pieces;
    if (IsConvex(pts)) {
        pieces = SplitConvex(pts.size(), static_cast<size_t>(maxVertices));
    } else {
        pieces = EarClip(pts);
        Merge(pieces, pts, static_cast<size_t>(maxVertices));
    }
    result.reserve(pieces.size());
    for (const Piece& piece : pieces) {
        std::vector<Vector2> poly;
        poly.reserve(piece.size());
        for (int i : piece) poly.push_back(pts[static_cast<size_t>(i)]);
        result.push_back(std::move(poly));
    }
    return result;
}

}  // namespace engine::physics
