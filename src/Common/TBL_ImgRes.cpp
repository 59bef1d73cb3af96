/*
 * Builds a sprite in steps from a table row: look in the cache, fetch the row, decode its Base64,
 * make a texture, wrap it. A step that fails logs the key and returns nullptr before the cache is
 * written.
 */
#include "src/Common/TBL_ImgRes.h"

#include "engine/render/Texture.h"
#include "engine/util/Crypto.h"

namespace Common {

void TBL_ImgRes::Init() {
    TBL_CfgMgr::Init();
    // Drops sprites built before this Init, so the next request for a key goes back to its row.
    dic.clear();
}

std::shared_ptr<engine::Sprite> TBL_ImgRes::LoadSprite(int key) {
    return LoadSprite(std::to_string(key));
}

std::shared_ptr<engine::Sprite> TBL_ImgRes::LoadSprite(const std::string& key) {
    if (auto it = dic.find(key); it != dic.end()) return it->second;
    auto row = GetData(key);
    if (!row) {
        engine::Log::Error("TBL_ImgRes: no row ", key);
        return nullptr;
    }
    auto bytes = engine::Base64Decode(row->data);
    if (!bytes) {
        engine::Log::Error("TBL_ImgRes: the data of row ", key, " is not Base64");
        return nullptr;
    }
    auto texture = engine::Texture2D::FromEncoded("TBL_ImgRes_" + key, engine::TextOf(*bytes));
    if (!texture) {
        engine::Log::Error("TBL_ImgRes: the data of row ", key, " is not a PNG or JPG image");
        return nullptr;
    }
    auto sprite = engine::Sprite::FromTexture(texture);
    dic.emplace(key, sprite);
    return sprite;
}

}  // namespace Common
