#pragma once
// Turns a collider's geometry into Box2D fixtures on a body. Degenerate or non-finite geometry
// (zero scale, a flat outline, NaN) gives no fixture rather than one Box2D would replace with a
// made-up box.

#include <span>
#include <vector>

#include <box2d/box2d.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Frame2D.h"

namespace engine::physics {

class FixtureBuilder final : public ShapeSink {
public:
    /// `frame` maps the collider's local points into the body's frame.
    FixtureBuilder(b2Body& body, const Frame2D& frame, const b2FixtureDef& proto,
                   std::vector<b2Fixture*>& out);

    void Polygon(std::span<const Vector2> outline) override;
    void Circle(Vector2 centre, float radius) override;
    void Polyline(std::span<const Vector2> points) override;

    /// A convex outline as Box2D accepts it (welded, enough area); false when it isn't one.
    static bool MakeConvex(std::span<const b2Vec2> points, b2PolygonShape& out);

private:
    void Add(const b2Shape& shape);

    b2Body& body_;
    Frame2D frame_;
    b2FixtureDef proto_;
    std::vector<b2Fixture*>& out_;
};

}  // namespace engine::physics
