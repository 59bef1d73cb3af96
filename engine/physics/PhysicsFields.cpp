/*
 * Parses points and point lists from JSON, writing the caller's output only after the whole value
 * has passed.
 */
#include "engine/physics/PhysicsFields.h"

#include <cmath>

namespace engine::physics {

bool ReadPoint(const Json& j, Vector2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    Vector2 p{j[0].get<float>(), j[1].get<float>()};
    // Checked after the conversion, since a finite JSON number such as 1e300 doesn't fit a float.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    out = p;
    return true;
}

bool ReadPath(const Json& j, std::vector<Vector2>& out) {
    if (!j.is_array()) return false;
    std::vector<Vector2> path;
    path.reserve(j.size());
    for (const auto& e : j) {
        Vector2 p;
        if (!ReadPoint(e, p)) return false;
        path.push_back(p);
    }
    out = std::move(path);
    return true;
}

}  // namespace engine::physics
