#pragma once
// Built-in resources: the files under `<dataPath>/Resources/`, loaded by asset path without
// extension ("UI/btn_green", "Table/Item") as a kind. The engine's kinds and their files:
//   TextAsset .txt .json .bytes (.anim.json .controller.json too)   JsonAsset any JSON file
//   Texture2D, Sprite .png .jpg (+ "<file>.meta.json": border, pivot, pixelsPerUnit)
//   SpriteAtlas .atlas.json (+ its sheet .png)    Material .mat.json    Tile .tile.json
//   Template .prefab.json    SceneAsset .scene.json    AudioClip .wav .ogg    Font .ttf .otf
// Other libraries add kinds (AssetKinds::Register); animation clips and controllers are theirs.
//
//   auto sprite = Resources::Load<Sprite>("UI/btn_green");        // UI/btn_green.png (+ .meta.json)
//   auto card = Resources::Load<Sprite>("Atlas/Cards#card_A");    // a sprite of an engine atlas
//   auto table = Resources::Load<TextAsset>("Table/Item");        // Table/Item.txt
//   auto shop = Resources::Load<Template>("UI/UIShop");           // UI/UIShop.prefab.json
//
// Kinds are checked: a path whose file is of another kind yields nothing. Loaded assets are kept
// by (kind, path) and shared, until UnloadUnusedAssets or a change of folder. Missing assets
// yield nullptr without a log line (callers say what was missing); files that don't decode are
// logged with their path.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/TextAsset.h"

namespace engine {

class Resources {
public:
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(Load(std::type_index(typeid(T)), path));
    }
    /// nullptr when no kind loads `kind`, or there's no such asset of it.
    [[nodiscard]] static std::shared_ptr<void> Load(std::type_index kind, std::string_view path);

    /// Every asset of the kind in the folder and its subfolders, by path order ("" is the top).
    template <class T>
    [[nodiscard]] static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& asset : LoadAll(std::type_index(typeid(T)), folder))
            out.push_back(std::static_pointer_cast<T>(asset));
        return out;
    }
    [[nodiscard]] static std::vector<std::shared_ptr<void>> LoadAll(std::type_index kind,
                                                                    std::string_view folder);
    /// The asset paths of every asset of the kind under the folder, sorted.
    [[nodiscard]] static std::vector<std::string> List(std::type_index kind, std::string_view folder);

    /// Any JSON asset, parsed: "Anim/Walk" finds Anim/Walk.json, .anim.json, .controller.json (in
    /// that order), then the other JSON kinds. nullptr when missing or not JSON (logged).
    [[nodiscard]] static std::shared_ptr<const JsonAsset> LoadJson(std::string_view path);

    /// The folder read: as set, else Application::dataPath() + "/Resources".
    [[nodiscard]] static std::string root();
    /// An empty path goes back to the default. Forgets every loaded asset.
    static void SetRoot(std::string folder);

    /// Forgets loaded assets nobody else holds any more.
    static void UnloadUnusedAssets();
    /// Forgets every loaded asset (holders keep theirs).
    static void ClearCache();
    [[nodiscard]] static size_t CachedCount();
};

}  // namespace engine
