/*
 * Turns an atlas's JSON text into its sprite list, treating damage by how far it reaches. Text
 * that is no JSON object yields nullopt, while a missing or malformed "sprites" yields a record
 * without sprites.
 */
#include "src/VelkResFrame/AtlasMetaData.h"

#include "engine/core/Log.h"

namespace VelkResFrame {

std::optional<AtlasMetaData> ParseAtlasMetaData(std::string_view text) {
    auto json = engine::ParseJson(text);
    if (!json) return std::nullopt;
    if (!json->is_object()) {
        engine::Log::Error("AtlasMetaData: the sprite data is no JSON object");
        return std::nullopt;
    }
    AtlasMetaData meta;
    auto it = json->find("sprites");
    if (it == json->end()) return meta;
    if (!it->is_array()) {
        engine::Log::Error("AtlasMetaData: \"sprites\" is no list");
        return meta;
    }
    // Record by record, so one bad entry costs that sprite only.
    meta.sprites.reserve(it->size());
    // Counts unreadable records too, so the logged number is the position in the source list,
    // which can differ from positions in meta.sprites.
    size_t index = 0;
    for (const auto& entry : *it) {
        if (auto sprite = engine::FromJsonSafe<SpriteMetaData>(entry))
            meta.sprites.push_back(std::move(*sprite));
        else
            engine::Log::Error("AtlasMetaData: sprite record ", index, " is unreadable");
        ++index;
    }
    return meta;
}

}  // namespace VelkResFrame
