/*
 * Builds a sprite atlas from its JSON description and an already loaded sheet, and looks its
 * sprites up by name. FromJson reads the settings shared by the sprites, then checks the entries
 * one by one, so a bad entry costs only itself. Accepted sprites go through Add, which keeps the
 * list in file order and an index from name to list position in step.
 */
#include "engine/assets/SpriteAtlas.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

void LogReader(const FieldReader& reader) {
    for (const auto& e : reader.errors()) Log::Warning(e);
}

void LogUnknown(const FieldReader& reader, std::string_view where) {
    for (const auto& f : reader.UnreadFields()) Log::Warning(where, ": unknown field '", f, "'");
}

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromJson(std::string name, const Json& json,
                                                   std::shared_ptr<Texture2D> sheet, std::string_view where) {
    if (!json.is_object()) {
        Log::Warning("Sprite atlas ", where, ": expected an object");
        return nullptr;
    }
    if (!sheet) {
        Log::Warning("Sprite atlas ", where, ": its sheet texture is missing");
        return nullptr;
    }
    FieldReader top(json, std::string("Sprite atlas ") + std::string(where), nullptr);
    std::string textureName;
    top.Read("texture", textureName);  // the loader has found the sheet by it
    top.Raw("comment");
    float ppu = 100.0f;
    top.Read("pixelsPerUnit", ppu);
    // The negated comparison also catches NaN, which a plain ppu <= 0 would let through; infinity
    // needs the second test.
    if (!(ppu > 0.0f) || !std::isfinite(ppu)) {
        Log::Warning("Sprite atlas ", where, ": pixelsPerUnit must be above 0; 100 is used");
        ppu = 100.0f;
    }
    const Json* list = top.Raw("sprites");
    LogReader(top);
    LogUnknown(top, std::string("Sprite atlas ") + std::string(where));

    // From here on an atlas is returned whatever the sprite list holds, if need be an empty one.
    auto atlas = std::make_shared<SpriteAtlas>(std::move(name), sheet);
    if (!list) return atlas;
    if (!list->is_array()) {
        Log::Warning("Sprite atlas ", where, ": 'sprites' should be a list");
        return atlas;
    }
    const float tw = static_cast<float>(sheet->width()), th = static_cast<float>(sheet->height());
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        std::string context =
            std::string("Sprite atlas ") + std::string(where) + " sprite " + std::to_string(i);
        if (!entry.is_object()) {
            Log::Warning(context, ": expected an object");
            continue;
        }
        FieldReader reader(entry, context, nullptr);
        std::string spriteName;
        Rect rect;
        Vector2 pivot{0.5f, 0.5f};
        Vector4 border;
        reader.Read("name", spriteName);
        reader.Read("rect", rect);
        reader.Read("pivot", pivot);
        reader.Read("border", border);
        reader.Raw("comment");
        LogReader(reader);
        LogUnknown(reader, context);
        if (spriteName.empty()) {
            Log::Warning(context, ": no name; skipped");
            continue;
        }
        context += " '" + spriteName + "'";
        // Written as a negated whole so that a NaN in the rect fails it too. Touching the edge is
        // allowed: on a sheet 256 wide, x 192 with width 64 ends at 256 and fits, while x 200 ends
        // at 264 and is skipped.
        if (!(rect.width > 0 && rect.height > 0 && rect.x >= 0 && rect.y >= 0 && rect.x + rect.width <= tw &&
              rect.y + rect.height <= th)) {
            Log::Warning(context, ": rect is empty or outside the ", sheet->width(), "x", sheet->height(),
                         " sheet; skipped");
            continue;
        }
        if (!Finite(pivot)) pivot = {0.5f, 0.5f};
        SpriteBorder b{border.x, border.y, border.z, border.w};
        // Opposite borders may meet but not overlap: in a rect 40 wide, left 20 and right 20 fit,
        // while left 30 and right 20 make 50 and drop all four borders.
        if (b.left < 0 || b.bottom < 0 || b.right < 0 || b.top < 0 || b.left + b.right > rect.width ||
            b.bottom + b.top > rect.height) {
            Log::Warning(context, ": border doesn't fit the rect; none is used");
            b = {};
        }
        auto sprite = Sprite::Create(sheet, rect, pivot, ppu, b);
        sprite->name = spriteName;
        // Asked before Add, which replaces a sprite of the same name without a word.
        if (atlas->GetSprite(spriteName))
            Log::Warning(context, ": a second sprite of that name replaces the first");
        atlas->Add(std::move(sprite));
    }
    return atlas;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view spriteName) const {
    auto it = index_.find(spriteName);
    return it == index_.end() ? nullptr : sprites_[it->second];
}

void SpriteAtlas::Add(std::shared_ptr<Sprite> sprite) {
    if (!sprite) return;
    auto it = index_.find(sprite->name);
    if (it != index_.end()) {
        // Replacing in the same slot keeps the positions stored in the index valid; erasing and
        // appending would shift the later sprites.
        sprites_[it->second] = std::move(sprite);
        return;
    }
    // The index entry comes before the push: size() is still the new sprite's position, and its
    // name can still be read before the pointer is moved away.
    index_.emplace(sprite->name, sprites_.size());
    sprites_.push_back(std::move(sprite));
}

}  // namespace engine
