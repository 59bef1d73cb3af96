/*
 * Builds asset names from enum members or caller strings and loads them through ResMgr from fixed
 * folders. Card body textures are the one kind kept here; the other look-ups go to ResMgr on each
 * call.
 */
#include "src/App/Game/ResGameMgr.h"

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "src/VelkResFrame/ResMgr.h"

namespace Game {

using VelkResFrame::Mgr::ResMgr;

std::shared_ptr<engine::Texture2D> ResGameMgr::GetCardBodySkin(MyCardSpecialType myCardSpecialType) {
    if (auto it = cardBodySkinDic.find(myCardSpecialType); it != cardBodySkinDic.end()) return it->second;
    auto texture =
        ResMgr::LoadAb<engine::Texture2D>(kCardTexFolder, "Card_Body_" + MemberName(myCardSpecialType));
    // A null texture is not stored, since a stored null would be returned by the find above on
    // each later call and block another try.
    if (texture) cardBodySkinDic.emplace(myCardSpecialType, texture);
    return texture;
}

std::shared_ptr<engine::Sprite> ResGameMgr::GetGoodsSprite(GoodsType goodsType) {
    return LoadSpriteWithAtlas("Goods", MemberName(goodsType) + "Icon");
}

std::shared_ptr<engine::Sprite> ResGameMgr::GetMapPriceSprite(MapPriceType mapPriceType) {
    switch (mapPriceType) {
        case MapPriceType::Coin:
        case MapPriceType::Diamond:
            return LoadSpriteWithAtlas("Goods", MemberName(mapPriceType) + "Icon");
        case MapPriceType::Ads:
            return LoadSpriteWithAtlas("Goods", "Ads");
        // Free, Money and values without a member get no picture, and no load is tried for them.
        default:
            return nullptr;
    }
}

std::shared_ptr<engine::Sprite> ResGameMgr::GetMapSprite(std::string_view name) {
    return LoadSpriteWithAtlas("Map", name);
}

std::shared_ptr<engine::Template> ResGameMgr::GetMapPoints(std::string_view name) {
    return ResMgr::LoadAb<engine::Template>(kPrefabFolder, name);
}

std::shared_ptr<engine::Sprite> ResGameMgr::LoadSpriteWithAtlas(std::string_view atlasName,
                                                                std::string_view spriteName) {
    return ResMgr::LoadSpriteWithAtlas(kAtlasFolder, atlasName, spriteName);
}

// The path is appended without a separator, so it must bring its own slash: "Prefab" + "/Fx" gives
// "Prefab/Fx". An empty path loads from "Prefab" itself.
engine::GameObject* ResGameMgr::GetItem(std::string_view name, std::string_view path,
                                        engine::Transform* parent) {
    auto item = ResMgr::LoadAb<engine::Template>(std::string(kPrefabFolder) + std::string(path), name);
    return item ? item->Instantiate(parent) : nullptr;
}

std::shared_ptr<engine::Material> ResGameMgr::LoadMaterial(std::string_view abName) {
    return ResMgr::LoadAb<engine::Material>(kMaterialFolder, abName);
}

}  // namespace Game
