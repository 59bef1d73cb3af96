/*
 * Builds a tile from JSON fields through a FieldReader that gathers problems, and still returns a
 * tile when some fields are bad.
 */
#include "engine/render/Tile.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

std::shared_ptr<Tile> Tile::FromJson(const nlohmann::ordered_json& fields, std::string name,
                                     std::vector<std::string>* errors) {
    auto tile = std::make_shared<Tile>();
    tile->name = std::move(name);
    FieldReader reader(fields, "Tile " + tile->name, nullptr);
    reader.ReadAsset("sprite", tile->sprite);
    reader.Read("color", tile->color);
    reader.ReadEnum("colliderType", tile->colliderType, {"None", "Sprite", "Grid"});
    if (static_cast<int>(tile->colliderType) < 0 || static_cast<int>(tile->colliderType) > 2) {
        reader.AddError("field 'colliderType' out of range");
        tile->colliderType = TileColliderType::Sprite;
    }
    // The unread fields are asked for after all reads, since a field not yet read would be
    // reported as unknown. With no `errors` list the problems are dropped.
    if (errors) {
        errors->insert(errors->end(), reader.errors().begin(), reader.errors().end());
        for (const std::string& f : reader.UnreadFields())
            errors->push_back("Tile " + tile->name + ": unknown field '" + f + "'");
    }
    return tile;
}

}  // namespace engine
