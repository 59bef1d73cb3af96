/*
 * Turns a pair of scrambled texts into a set of named sprites that share one texture. Load fetches
 * both texts, decodes the sheet and then the sprite list, and hands them to Cut, which checks each
 * record against the sheet, flips it to top-down coordinates and makes the sprite. A caller gets
 * either nullptr or a finished atlas, which may hold fewer sprites than the list has records.
 */
#include "src/VelkResFrame/ResAtlasData.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "src/Common/Utils.h"
#include "src/VelkResFrame/AtlasMetaData.h"
#include "src/VelkResFrame/ResMgr.h"

namespace VelkResFrame {

namespace {

constexpr float kPixelsPerUnit = 100.0f;

// Negative, infinite and NaN values become 0 and the rest are capped at `limit`: on a sprite 40
// wide, a left border of 50 gives 40 and one of -3 gives 0.
float Border(float value, float limit) {
    if (!std::isfinite(value) || value < 0.0f) return 0.0f;
    return std::min(value, limit);
}

// Touching the edge is allowed: on a sheet 256 wide, x 192 with width 64 passes and x 193 fails. A
// zero or negative size fails too.
bool OnSheet(const SpriteMetaData& s, const engine::Texture2D& sheet) {
    const float w = static_cast<float>(sheet.width());
    const float h = static_cast<float>(sheet.height());
    for (float v : {s.x, s.y, s.width, s.height})
        if (!std::isfinite(v)) return false;
    return s.width > 0.0f && s.height > 0.0f && s.x >= 0.0f && s.y >= 0.0f && s.x + s.width <= w &&
           s.y + s.height <= h;
}

}  // namespace

ResAtlasData::ResAtlasData(std::shared_ptr<engine::Texture2D> sheet,
                           std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> sprites)
    : sheet_(std::move(sheet)), atlasDic_(std::move(sprites)) {}

std::shared_ptr<engine::Sprite> ResAtlasData::GetSprite(std::string_view resName) const {
    auto it = atlasDic_.find(resName);
    return it == atlasDic_.end() ? nullptr : it->second;
}

std::shared_ptr<ResAtlasData> ResAtlasData::Load(std::string_view name) {
    const std::string atlas(name);
    // Both texts are asked for before anything is decoded, so a half-shipped atlas logs both misses.
    auto image = Mgr::ResMgr::LoadAb<engine::TextAsset>(kFolder, atlas);
    auto data = Mgr::ResMgr::LoadAb<engine::TextAsset>(kFolder, atlas + std::string(kDataSuffix));
    if (!image || !data) return nullptr;

    // The sheet is decoded before the list is parsed, so when both texts are unreadable only the
    // sheet is logged.
    auto sheet = Common::Utils::Base64ToTexture2D(Common::Utils::Unscramble(image->text()));
    if (!sheet) {
        engine::Log::Error("ResAtlasMgr: the sheet of the atlas ", atlas, " is unreadable");
        return nullptr;
    }
    sheet->name = atlas;
    auto meta = ParseAtlasMetaData(Common::Utils::Unscramble(data->text()));
    if (!meta) {
        engine::Log::Error("ResAtlasMgr: the sprite data of the atlas ", atlas, " is unreadable");
        return nullptr;
    }
    return Cut(atlas, std::move(sheet), *meta);
}

std::shared_ptr<ResAtlasData> ResAtlasData::Cut(std::string_view name,
                                                std::shared_ptr<engine::Texture2D> sheet,
                                                const AtlasMetaData& meta) {
    if (!sheet) return nullptr;
    std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> sprites;
    // Needed to flip y: on a sheet 256 high, a record with y 16 and height 64 gets a rect starting
    // at 256 - 16 - 64 = 176.
    const float sheetHeight = static_cast<float>(sheet->height());
    for (const SpriteMetaData& s : meta.sprites) {
        // A rectangle off the sheet would read pixels that aren't there.
        if (!OnSheet(s, *sheet)) {
            engine::Log::Warning("ResAtlasMgr: the sprite \"", s.name, "\" of the atlas ", name,
                                 " lies outside its sheet; left out");
            continue;
        }
        // The records count y up from the sheet's bottom edge; sprite rects count down from the top.
        const engine::Rect rect(s.x, sheetHeight - s.y - s.height, s.width, s.height);
        const engine::SpriteBorder border{Border(s.borderLeft, s.width), Border(s.borderBottom, s.height),
                                          Border(s.borderRight, s.width), Border(s.borderTop, s.height)};
        auto sprite = engine::Sprite::Create(sheet, rect, {0.5f, 0.5f}, kPixelsPerUnit, border);
        // A record skipped here or above leaves an earlier sprite of the same name in the map.
        if (!sprite) continue;
        sprite->name = s.name;
        sprites.insert_or_assign(s.name, std::move(sprite));
    }
    // The sheet is moved only now because the loop still passes it to Sprite::Create. A list
    // without usable records gives an atlas with no sprites, not nullptr.
    return std::make_shared<ResAtlasData>(std::move(sheet), std::move(sprites));
}

}  // namespace VelkResFrame
