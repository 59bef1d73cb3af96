#pragma once
// Reading point lists from template and scene fields.

#include <vector>

#include "engine/core/ComponentRegistry.h"

namespace engine::physics {

/// [x, y] with finite numbers.
bool ReadPoint(const Json& j, Vector2& out);
/// [[x, y], ...]; `out` is untouched when the JSON is not such a list.
bool ReadPath(const Json& j, std::vector<Vector2>& out);

}  // namespace engine::physics
