#pragma once
// The card game's look-ups of pictures, templates and materials by name, all through ResMgr:
//
//   card bodies   "Img/CardTex"  "Card_Body_" + kind ("Card_Body_Clear_3"), kept per kind
//   goods icons   atlas "Goods" of "Atlas": "CoinIcon", "DiamondIcon", "Ads"
//   other icons   any atlas of "Atlas" (shop, decoration and booster icons)
//   templates     folder "Prefab" + path ("/Fx" for effects, "/GameBg" for table backgrounds)
//   materials     "Prefab/Mat"
//
// A missing asset yields nullptr (ResMgr logs it); callers decide. Main thread only.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "src/App/Game/CardTypes.h"
#include "src/App/Game/PropsTypes.h"
#include "src/VelkResFrame/BaseControl.h"

namespace engine {
class GameObject;
class Material;
class Sprite;
class Template;
class Texture2D;
class Transform;
}  // namespace engine

namespace Game {

class ResGameMgr final : public VelkResFrame::GameCore::BaseControl<ResGameMgr> {
public:
    static constexpr std::string_view kCardTexFolder = "Img/CardTex";
    static constexpr std::string_view kAtlasFolder = "Atlas";
    static constexpr std::string_view kPrefabFolder = "Prefab";
    static constexpr std::string_view kMaterialFolder = "Prefab/Mat";

    /// The body texture of a card kind; loaded once per kind (a failed load is tried again).
    [[nodiscard]] std::shared_ptr<engine::Texture2D> GetCardBodySkin(MyCardSpecialType myCardSpecialType);

    /// "CoinIcon" or "DiamondIcon" of the atlas "Goods".
    [[nodiscard]] static std::shared_ptr<engine::Sprite> GetGoodsSprite(GoodsType goodsType);
    /// Coin and Diamond: their goods icons; Ads: "Ads" of "Goods"; other kinds: none.
    [[nodiscard]] static std::shared_ptr<engine::Sprite> GetMapPriceSprite(MapPriceType mapPriceType);
    /// A sprite of the atlas "Map".
    [[nodiscard]] static std::shared_ptr<engine::Sprite> GetMapSprite(std::string_view name);
    /// The object template `name` of "Prefab", not instantiated.
    [[nodiscard]] static std::shared_ptr<engine::Template> GetMapPoints(std::string_view name);
    /// A sprite of any atlas of "Atlas".
    [[nodiscard]] static std::shared_ptr<engine::Sprite> LoadSpriteWithAtlas(std::string_view atlasName,
                                                                             std::string_view spriteName);
    /// A new instance of the template `name` of "Prefab" + `path` (a root of the active scene,
    /// or under `parent`); nullptr when the template is missing.
    static engine::GameObject* GetItem(std::string_view name, std::string_view path,
                                       engine::Transform* parent = nullptr);
    /// The material `abName` of "Prefab/Mat".
    [[nodiscard]] static std::shared_ptr<engine::Material> LoadMaterial(std::string_view abName);

    /// Loaded body textures by kind.
    std::map<MyCardSpecialType, std::shared_ptr<engine::Texture2D>> cardBodySkinDic;

private:
    friend class VelkResFrame::GameCore::BaseControl<ResGameMgr>;
    ResGameMgr() = default;
};

}  // namespace Game
