/*
 * Keeps a collider's outline as a list of point paths and hands them to a shape sink, shifted by
 * the collider's offset. Setters and field loading edit the stored list and then call
 * ShapeChanged, while BuildShapes reads that list and leaves it as it was. Calls with a bad index
 * or count are logged and change nothing.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsFields.h"

namespace engine {

using physics::ReadPath;

void PolygonCollider2D::SetPathCount(int count) {
    if (count < 0 || count > kMaxPaths) {
        Log::Error("PolygonCollider2D '", gameObject() ? gameObject()->name() : "", "': path count ", count,
                   " is out of range");
        return;
    }
    // Returning here keeps an unchanged count from marking the shape as changed and costing a
    // rebuild.
    if (count == pathCount()) return;
    paths_.resize(static_cast<size_t>(count));
    ShapeChanged();
}

std::vector<Vector2> PolygonCollider2D::GetPath(int index) const {
    if (index < 0 || index >= pathCount()) {
        Log::Error("PolygonCollider2D::GetPath: index ", index, " out of range (", pathCount(), " paths)");
        return {};
    }
    return paths_[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::span<const Vector2> points) {
    if (index < 0 || index >= pathCount()) {
        Log::Error("PolygonCollider2D::SetPath: index ", index, " out of range (", pathCount(), " paths)");
        return;
    }
    paths_[static_cast<size_t>(index)].assign(points.begin(), points.end());
    ShapeChanged();
}

std::vector<Vector2> PolygonCollider2D::points() const {
    return paths_.empty() ? std::vector<Vector2>() : paths_[0];
}

void PolygonCollider2D::SetPoints(std::span<const Vector2> points) {
    // The new vector is complete before assign drops the old paths, so `points` may view one of
    // them.
    paths_.assign(1, std::vector<Vector2>(points.begin(), points.end()));
    ShapeChanged();
}

int PolygonCollider2D::GetTotalPointCount() const {
    size_t n = 0;
    for (const auto& p : paths_) n += p.size();
    return static_cast<int>(n);
}

void PolygonCollider2D::ReadFields(FieldReader& reader) {
    Collider2D::ReadFields(reader);
    if (const Json* j = reader.Raw("paths")) {
        // Parsed into a local list first: if the third of five paths is malformed, the collider
        // keeps its earlier outline whole.
        std::vector<std::vector<Vector2>> paths;
        bool ok = j->is_array() && j->size() <= static_cast<size_t>(kMaxPaths);
        if (ok) {
            for (const auto& e : *j) {
                std::vector<Vector2> path;
                if (!ReadPath(e, path)) {
                    ok = false;
                    break;
                }
                paths.push_back(std::move(path));
            }
        }
        if (ok) {
            paths_ = std::move(paths);
            ShapeChanged();
        } else {
            reader.AddError("field 'paths' should be a list of paths, each a list of [x, y]");
        }
    }
    // Read after "paths", so when both fields are valid this single path replaces the whole list.
    if (const Json* j = reader.Raw("points")) {
        std::vector<Vector2> path;
        if (ReadPath(*j, path))
            SetPoints(path);
        else
            reader.AddError("field 'points' should be a list of [x, y]");
    }
}

void PolygonCollider2D::BuildShapes(physics::ShapeSink& sink) const {
    Vector2 o = offset();
    std::vector<Vector2> moved;
    for (const auto& path : paths_) {
        // Fewer than three points enclose no area. SetPathCount adds empty paths, so short ones
        // are expected and pass without a log.
        if (path.size() < 3) continue;
        moved.resize(path.size());
        // With offset (1, 2) the point (3, 4) goes out as (4, 6).
        for (size_t i = 0; i < path.size(); ++i) moved[i] = path[i] + o;
        sink.Polygon(moved);
    }
}

}  // namespace engine
