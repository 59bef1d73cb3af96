/*
 * Maps a collider's geometry through a Frame2D into the body's frame and creates Box2D fixtures
 * from it. Polygon, Circle and Polyline each map and check their points, build Box2D shapes and
 * pass them to Add, which combines each shape with the shared prototype and appends the new
 * fixture to the caller's list. Outlines are first cut into convex pieces, and MakeConvex decides
 * piece by piece, so a refused piece costs its own fixture and no other.
 */
#include "engine/physics/FixtureBuilder.h"

#include <cmath>

#include "engine/physics/ConvexDecomposition.h"

namespace engine::physics {

namespace {
// Box2D welds polygon points closer than half a linear slop and gives up (with a unit box in
// its place) when fewer than three remain.
constexpr float kWeld = b2_linearSlop;
constexpr float kMinArea = b2_linearSlop * b2_linearSlop;
// Far beyond any game world; past it float maths in Box2D's mass and contact code breaks down.
constexpr float kMaxCoordinate = 1.0e6f;

bool Finite(Vector2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= kMaxCoordinate &&
           std::fabs(p.y) <= kMaxCoordinate;
}
}  // namespace

FixtureBuilder::FixtureBuilder(b2Body& body, const Frame2D& frame, const b2FixtureDef& proto,
                               std::vector<b2Fixture*>& out)
    : body_(body), frame_(frame), proto_(proto), out_(out) {}

void FixtureBuilder::Add(const b2Shape& shape) {
    b2FixtureDef def = proto_;
    // CreateFixture clones the shape, so callers may pass one that lives on their stack.
    def.shape = &shape;
    out_.push_back(body_.CreateFixture(&def));
}

bool FixtureBuilder::MakeConvex(std::span<const b2Vec2> points, b2PolygonShape& out) {
    if (points.size() < 3 || points.size() > static_cast<size_t>(b2_maxPolygonVertices)) return false;
    b2Vec2 welded[b2_maxPolygonVertices];
    int n = 0;
    for (const b2Vec2& p : points) {
        if (!p.IsValid()) return false;
        bool unique = true;
        for (int i = 0; i < n; ++i)
            if (b2DistanceSquared(p, welded[i]) < 0.25f * b2_linearSlop * b2_linearSlop) unique = false;
        if (unique) welded[n++] = p;
    }
    if (n < 3) return false;
    float area2 = 0.0f;
    // The shoelace sum gives twice the signed area, hence the half below; taking its absolute
    // value lets either winding through.
    for (int i = 0; i < n; ++i) area2 += b2Cross(welded[i], welded[(i + 1) % n]);
    if (std::fabs(area2) * 0.5f < kMinArea) return false;
    out.Set(welded, n);
    return true;
}

void FixtureBuilder::Polygon(std::span<const Vector2> outline) {
    std::vector<Vector2> mapped;
    mapped.reserve(outline.size());
    for (Vector2 p : outline) {
        Vector2 q = frame_.Apply(p);
        // One bad point drops the whole outline, before any fixture is made.
        if (!Finite(q)) return;
        mapped.push_back(q);
    }
    for (const auto& piece : DecomposeConvex(mapped, b2_maxPolygonVertices, kWeld)) {
        b2Vec2 pts[b2_maxPolygonVertices];
        size_t n = piece.size();
        for (size_t i = 0; i < n; ++i) pts[i] = {piece[i].x, piece[i].y};
        b2PolygonShape shape;
        if (MakeConvex(std::span<const b2Vec2>(pts, n), shape)) Add(shape);
    }
}

void FixtureBuilder::Circle(Vector2 centre, float radius) {
    Vector2 c = frame_.Apply(centre);
    float r = std::fabs(radius) * frame_.RadiusScale();
    // Written as a negated comparison so that a NaN radius is refused too.
    if (!Finite(c) || !(r <= kMaxCoordinate) || r < 0.5f * b2_linearSlop) return;
    b2CircleShape shape;
    shape.m_p = {c.x, c.y};
    shape.m_radius = r;
    Add(shape);
}

void FixtureBuilder::Polyline(std::span<const Vector2> points) {
    bool have = false;
    Vector2 last;
    for (Vector2 p : points) {
        Vector2 q = frame_.Apply(p);
        if (!Finite(q)) return;
        // `last` advances only when an edge is made, so short steps add up: points at 0, 0.6 and
        // 1.2 times kWeld give one edge, from the first to the third.
        if (have && Vector2::Distance(q, last) > kWeld) {
            b2EdgeShape edge;
            edge.SetTwoSided({last.x, last.y}, {q.x, q.y});
            Add(edge);
            last = q;
        } else if (!have) {
            last = q;
            have = true;
        }
    }
}

}  // namespace engine::physics
