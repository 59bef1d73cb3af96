#pragma once
// A tile asset: a sprite and a tint that tilemaps place in cells. Tiles are shared; a tilemap
// holds them by pointer, so changing a tile's sprite changes every cell that uses it.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Texture.h"
#include "engine/util/MathTypes.h"

namespace engine {

enum class TileColliderType { None = 0, Sprite = 1, Grid = 2 };

class Tile {
public:
    std::string name;
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    TileColliderType colliderType = TileColliderType::Sprite;

    /// A tile from its asset file's fields ({"sprite": path, "color": ..., "colliderType": ...});
    /// the sprite is resolved through the installed asset resolver. Problems are appended to
    /// `errors` (when given) and leave the defaults.
    static std::shared_ptr<Tile> FromJson(const nlohmann::ordered_json& fields, std::string name,
                                          std::vector<std::string>* errors = nullptr);
};

}  // namespace engine
