/*
 * Resolves a folder and an asset name to an asset through one source chosen for the run.
 * LoadAbByKind turns the folder into a bundle key and asks the pool first; on a miss it goes to
 * the built-in resources or to LoadFromBundleSource, which opens the bundle file and pools it. The
 * sprite loaders build on the same path, and engine atlases get a cache of their own. The source,
 * the pools and the wake flag are static, so they are shared by all callers until an engine reset
 * clears them.
 */
#include "src/VelkResFrame/ResMgr.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "src/VelkResFrame/PathHelper.h"

namespace VelkResFrame::Mgr {

std::string_view ToString(ABType type) {
    switch (type) {
        case ABType::UI:
            return "UI";
        case ABType::lua:
            return "lua";
        case ABType::Table:
            return "Table";
    }
    // Reached only by a value outside the enum, such as a number cast to ABType.
    return "UI";
}

std::string_view ToString(Mgr::LoadType type) {
    switch (type) {
        case Mgr::LoadType::Resources:
            return "Resources";
        case Mgr::LoadType::StreamingAssets:
            return "StreamingAssets";
        case Mgr::LoadType::WebAB:
            return "WebAB";
        case Mgr::LoadType::Editor_Res:
            return "Editor_Res";
    }
    return "Resources";
}

std::string BundleKey(std::string_view folder) {
    std::string key(folder);
    std::replace(key.begin(), key.end(), '/', '_');
    return key;
}

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool IsFile(const std::string& path) {
    // With an error code the query doesn't throw: a path that can't be examined simply counts as
    // no file.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

void ResMgr::EnsureResetHook() {
    // The hook doesn't clear this flag, so it is added once per process however often the entry
    // points call here.
    static bool added = false;
    if (added) return;
    added = true;
    engine::Engine::Instance().AddResetHook([] {
        isInit = false;
        LoadType = Mgr::LoadType::Resources;
        abPool.clear();
        spriteAtlasDic.clear();
        instance.reset();
    });
}

ResMgr& ResMgr::Instance() {
    EnsureResetHook();
    if (!instance) instance = std::make_unique<ResMgr>();
    return *instance;
}

void ResMgr::ReadFields(engine::FieldReader& reader) {
    reader.ReadEnum("loadType", loadType, {"Resources", "StreamingAssets", "WebAB", "Editor_Res"});
}

// The first object to wake decides the source. A later one leaves before its loadType is copied,
// so loading a scene with another ResMgr can't switch sources in the middle of a run.
void ResMgr::Awake() {
    EnsureResetHook();
    if (isInit) {
        engine::Destroy(gameObject());
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
    isInit = true;
    LoadType = loadType;
}

// The returned pointer has lost its type, and LoadAb casts it back to T without a check, so
// whatever is returned here must really be of `kind`.
std::shared_ptr<void> ResMgr::LoadAbByKind(std::type_index kind, std::string_view resPath,
                                           std::string_view abName) {
    EnsureResetHook();
    const std::string key = BundleKey(resPath);

    // The pool is asked before LoadType is looked at, so a bundle already open keeps serving its
    // folder even if the source is changed afterwards.
    if (auto it = abPool.find(key); it != abPool.end()) {
        // An open bundle is never opened again: a name it lacks is simply missing.
        return it->second ? it->second->LoadAsset(kind, abName) : nullptr;
    }

    switch (LoadType) {
        case Mgr::LoadType::Resources: {
            // An empty folder adds no slash: "UI" and "Shop" give "UI/Shop", while an empty folder
            // and "Shop" give "Shop".
            std::string path =
                resPath.empty() ? std::string(abName) : std::string(resPath) + "/" + std::string(abName);
            std::shared_ptr<void> asset = engine::Resources::Load(kind, path);
            if (!asset) engine::Log::Error("内部资源为空！ ", path);
            return asset;
        }
        case Mgr::LoadType::StreamingAssets:
        case Mgr::LoadType::WebAB:
            return LoadFromBundleSource(kind, key, abName);
        case Mgr::LoadType::Editor_Res:
            return nullptr;
    }
    return nullptr;
}

std::shared_ptr<void> ResMgr::LoadFromBundleSource(std::type_index kind, const std::string& key,
                                                   std::string_view abName) {
    const bool shipped = LoadType == Mgr::LoadType::StreamingAssets;
    // Only the file name is lowered. The pool keeps the key as it came, since that is what
    // LoadAbByKind searches for; pooling under the lowered name would miss and open the file
    // again.
    const std::string fileName = shipped ? Lower(key) : key;
    const std::string file =
        (shipped ? PathHelper::ResInternalPath() : PathHelper::ResExternalPath()) + "/" + fileName;
    std::shared_ptr<engine::AssetBundle> bundle;
    // Folder names can come from data (level files, tables): one that would step outside the
    // bundle folder opens nothing.
    if (engine::IsSafeAssetPath(fileName) && IsFile(file)) bundle = engine::AssetBundle::LoadFromFile(file);
    if (!bundle) {
        engine::Log::Error("外部资源为空！ ", file);
        return nullptr;
    }
    // Only opened bundles are pooled, so a folder whose file was missing is tried, and logged,
    // again on the next request.
    abPool[key] = bundle;
    return bundle->LoadAsset(kind, abName);
}

// Each call makes a new sprite over the loaded texture; callers that need one shared sprite must
// keep it themselves.
std::shared_ptr<engine::Sprite> ResMgr::LoadAb_Sprite(std::string_view aBType, std::string_view abName) {
    auto texture = LoadAb<engine::Texture2D>(aBType, abName);
    if (!texture) return nullptr;
    return engine::Sprite::Create(
        texture,
        engine::Rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
        {0.5f, 0.5f}, 100.0f);
}

std::shared_ptr<engine::Sprite> ResMgr::LoadSpriteWithAtlas(std::string_view aBType,
                                                            std::string_view atlasName,
                                                            std::string_view spriteName) {
    EnsureResetHook();
    auto id = std::make_pair(std::string(aBType), std::string(atlasName));
    std::shared_ptr<engine::SpriteAtlas> atlas;
    if (auto it = spriteAtlasDic.find(id); it != spriteAtlasDic.end()) {
        atlas = it->second;
    } else {
        atlas = LoadAb<engine::SpriteAtlas>(aBType, atlasName);
        if (!atlas) return nullptr;
        // A missing atlas has returned above and is not remembered, so a later call tries to load
        // it again.
        spriteAtlasDic.emplace(std::move(id), atlas);
    }
    return atlas->GetSprite(spriteName);
}

}  // namespace VelkResFrame::Mgr
