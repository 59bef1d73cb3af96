#pragma once
// Engine sprite atlases: one sheet texture (".png") and a list of named sprite rectangles
// (".atlas.json" beside it, same asset path):
//
//   {"texture": "Cards",          optional: the sheet's asset name in the same folder
//    "pixelsPerUnit": 100,        optional, for every sprite
//    "sprites": [{"name": "card_heart_A", "rect": [x, y, w, h], "pivot": [0.5, 0.5],
//                 "border": [left, bottom, right, top]}, ...]}
//
// Rectangles are in sheet pixels from the top-left corner, y down, as Sprite::rect is. Pivot and
// border are optional (centre, none). A rectangle outside the sheet is logged and skipped.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/util/Json.h"

namespace engine {

class SpriteAtlas {
public:
    SpriteAtlas(std::string name, std::shared_ptr<Texture2D> texture)
        : name(std::move(name)), texture_(std::move(texture)) {}

    /// Reads the atlas description; problems are logged naming `where`, bad entries skipped.
    /// nullptr when `json` is no object or the sheet is missing.
    [[nodiscard]] static std::shared_ptr<SpriteAtlas> FromJson(std::string name, const Json& json,
                                                               std::shared_ptr<Texture2D> sheet,
                                                               std::string_view where);

    std::string name;
    [[nodiscard]] const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    /// nullptr when the atlas has no sprite of that name.
    [[nodiscard]] std::shared_ptr<Sprite> GetSprite(std::string_view spriteName) const;
    /// Every sprite, in the order of the file.
    [[nodiscard]] const std::vector<std::shared_ptr<Sprite>>& GetSprites() const { return sprites_; }
    [[nodiscard]] int spriteCount() const { return static_cast<int>(sprites_.size()); }
    /// Adds a sprite; one of the same name is replaced in place.
    void Add(std::shared_ptr<Sprite> sprite);

private:
    std::shared_ptr<Texture2D> texture_;
    std::vector<std::shared_ptr<Sprite>> sprites_;
    std::map<std::string, size_t, std::less<>> index_;
};

}  // namespace engine
