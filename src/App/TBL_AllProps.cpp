/*
 * Finds a goods icon by using the enum's number as the row key, then loading the sprite that row
 * names from its atlas.
 */
#include "src/App/TBL_AllProps.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "src/App/Game/ResGameMgr.h"

namespace App {

std::shared_ptr<engine::Sprite> TBL_AllProps::GetPropsSprite(AllPropsType allPropsType) const {
    auto row = GetData(static_cast<int>(allPropsType));
    if (!row) {
        engine::Log::Error("TBL_AllProps: no row ", static_cast<int>(allPropsType));
        return nullptr;
    }
    return Game::ResGameMgr::LoadSpriteWithAtlas(row->AtlasName, row->SpriteName);
}

}  // namespace App
