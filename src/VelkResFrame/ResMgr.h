#pragma once
// The one place where a folder and an asset name become a loaded asset: window and object
// templates, text assets, textures, sprites, engine sprite atlases, materials, tiles and audio
// clips. One source serves the whole run: the built-in resources (the default), the bundles
// shipped in the package, or the bundles the hot-update loader downloaded. A ResMgr scene object
// chooses it; without one everything comes from the built-in resources.
//
// Bundles: a folder's key is the folder with every "/" made "_" ("Img/CardTex" → Img_CardTex);
// shipped bundle files carry the key in lower case (img_cardtex under ResInternalPath),
// downloaded ones the key unchanged (under ResExternalPath). A bundle holds every asset of its
// folder under the asset name. Opened bundles stay pooled for the run and are never reopened.
//
// Failures: a missing resource or bundle logs one error line ("内部资源为空！ " / "外部资源为空！ "
// with the path) and yields nullptr; a pooled bundle without the asset yields nullptr silently;
// Editor_Res yields nullptr silently. An asset of another kind than asked counts as missing.
// Main thread only.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "engine/core/Component.h"

namespace engine {
class AssetBundle;
class Sprite;
class SpriteAtlas;
}  // namespace engine

namespace VelkResFrame::Mgr {

/// The asset source of the run.
enum class LoadType {
    Resources = 0,        // the engine's built-in resources
    StreamingAssets = 1,  // bundles shipped in the package
    WebAB = 2,            // bundles downloaded into the persistent folder "Res"
    Editor_Res = 3,       // nothing: every load yields nullptr, without a log
};

/// Only UI is read: the default folder "UI" of window templates.
enum class ABType { UI = 0, lua = 1, Table = 2 };

/// The member's name, which is its folder ("UI").
[[nodiscard]] std::string_view ToString(ABType type);
[[nodiscard]] std::string_view ToString(Mgr::LoadType type);

/// The bundle key of a folder: every "/" replaced by "_".
[[nodiscard]] std::string BundleKey(std::string_view folder);

class ResMgr final : public engine::ComponentT<ResMgr> {
public:
    static constexpr std::string_view kTypeName = "ResMgr";

    /// Set on the scene object (field "loadType": a member name or its number); copied into the
    /// static LoadType when the first such object wakes. Later objects destroy themselves.
    Mgr::LoadType loadType = Mgr::LoadType::Resources;

    /// The asset `abName` of folder `resPath` as kind T; nullptr when missing (see above).
    /// An empty folder loads the built-in resource `abName` alone.
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> LoadAb(std::string_view resPath, std::string_view abName) {
        return std::static_pointer_cast<T>(LoadAbByKind(std::type_index(typeid(T)), resPath, abName));
    }
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> LoadAb(ABType resPath, std::string_view abName) {
        return LoadAb<T>(ToString(resPath), abName);
    }
    [[nodiscard]] static std::shared_ptr<void> LoadAbByKind(std::type_index kind, std::string_view resPath,
                                                            std::string_view abName);

    /// The whole texture `abName` of the folder as a new sprite, pivot in the centre, 100 pixels
    /// per unit; nullptr when the texture is missing.
    [[nodiscard]] static std::shared_ptr<engine::Sprite> LoadAb_Sprite(std::string_view aBType,
                                                                       std::string_view abName);
    /// The sprite `spriteName` of the engine sprite atlas `atlasName` of the folder; nullptr when
    /// the atlas is missing or has no such sprite. Atlases are loaded once per folder and name.
    [[nodiscard]] static std::shared_ptr<engine::Sprite> LoadSpriteWithAtlas(std::string_view aBType,
                                                                             std::string_view atlasName,
                                                                             std::string_view spriteName);

    /// A bare ResMgr made on first use; not the scene object. Nothing in the game needs it.
    [[nodiscard]] static ResMgr& Instance();

    void Awake() override;
    void ReadFields(engine::FieldReader& reader) override;

    /// A ResMgr object has woken in this run.
    static inline bool isInit = false;
    /// Bundles opened in this run, by bundle key.
    static inline std::map<std::string, std::shared_ptr<engine::AssetBundle>, std::less<>> abPool;
    /// Engine sprite atlases, by (folder, atlas name): two folders may hold atlases of one name.
    static inline std::map<std::pair<std::string, std::string>, std::shared_ptr<engine::SpriteAtlas>,
                           std::less<>>
        spriteAtlasDic;
    /// The source of this run; Resources until a ResMgr object wakes. Tests may set it.
    static inline Mgr::LoadType LoadType = Mgr::LoadType::Resources;

private:
    /// Clears the statics on Engine::Reset, so each test starts from the default source.
    static void EnsureResetHook();
    static std::shared_ptr<void> LoadFromBundleSource(std::type_index kind, const std::string& key,
                                                      std::string_view abName);
    static inline std::unique_ptr<ResMgr> instance;
};

}  // namespace VelkResFrame::Mgr
