/*
 * Loads, caches and lists assets by kind and extensionless path from one root folder. Load answers
 * atlas sprite paths through the atlas they name; for other paths it looks in the cache and, on a
 * miss, gives LoadFromSource a FolderSource to read with. What a loader depends on comes back
 * through Load, so it lands in the same cache. The cache is dropped once the root differs from the
 * folder it was filled from.
 */
#include "engine/assets/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "engine/app/Application.h"
#include "engine/assets/AssetSource.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

using Key = std::pair<std::type_index, std::string>;

struct State {
    std::string explicitRoot;
    std::string cacheRoot;  // the folder the cached assets came from
    // The kind is part of the key because one path can load as several kinds: a .png is both a
    // Texture2D and a Sprite. The void pointers keep the deleters they were made with.
    std::map<Key, std::shared_ptr<void>> cache;
};

State& S() {
    static State state;
    return state;
}

class FolderSource final : public AssetSource {
public:
    explicit FolderSource(fs::path root) : root_(std::move(root)) {}

    bool HasFile(const std::string& file) const override {
        std::error_code ec;
        return fs::is_regular_file(root_ / file, ec);
    }

    std::optional<std::string> ReadFile(const std::string& file) const override {
        const fs::path p = root_ / file;
        std::error_code ec;
        // The size is checked before the buffer is allocated. An empty file passes and gives an
        // empty string, while a file that shrinks before the read fails it.
        const auto size = fs::file_size(p, ec);
        if (ec || size > kMaxAssetFileBytes) {
            Log::Warning("Resources: cannot read ", p.string(), ec ? ": " + ec.message() : ": too large");
            return std::nullopt;
        }
        std::ifstream in(p, std::ios::binary);
        std::string bytes(static_cast<size_t>(size), '\0');
        if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
            Log::Warning("Resources: cannot read ", p.string());
            return std::nullopt;
        }
        return bytes;
    }

    std::string Describe(const std::string& file) const override { return (root_ / file).string(); }
    std::optional<std::string> LocalPath(const std::string& file) const override {
        return (root_ / file).string();
    }

    std::shared_ptr<void> LoadDependency(std::type_index kind, std::string_view path) override {
        return Resources::Load(kind, path);
    }

private:
    fs::path root_;
};

// Cached assets belong to the folder they were read from.
void SyncRoot(State& s) {
    // Without an explicit root the folder comes from Application::dataPath(), so a change there is
    // noticed only by this comparison.
    std::string r = Resources::root();
    if (r != s.cacheRoot) {
        s.cache.clear();
        s.cacheRoot = std::move(r);
    }
}

const AssetKind* KindOf(std::type_index kind) {
    const AssetKind* info = AssetKinds::Find(kind);
    if (!info) Log::Error("Resources: no asset kind loads the type ", kind.name());
    return info;
}

}  // namespace

std::string Resources::root() {
    const auto& s = S();
    if (!s.explicitRoot.empty()) return s.explicitRoot;
    return Application::dataPath() + "/Resources";
}

void Resources::SetRoot(std::string folder) {
    auto& s = S();
    s.explicitRoot = std::move(folder);
    s.cache.clear();
    s.cacheRoot.clear();
}

std::shared_ptr<void> Resources::Load(std::type_index kind, std::string_view path) {
    // "Atlas/Cards#card_A" loads the atlas "Atlas/Cards" and asks it for "card_A". Only the atlas
    // is cached; the sprite is shared through it.
    if (auto atlasPath = SplitAtlasSpritePath(path)) {
        if (kind != std::type_index(typeid(Sprite))) return nullptr;
        auto atlas = Load<SpriteAtlas>(atlasPath->atlas);
        return atlas ? atlas->GetSprite(atlasPath->sprite) : nullptr;
    }
    const AssetKind* info = KindOf(kind);
    if (!info) return nullptr;
    auto& s = S();
    SyncRoot(s);
    Key key{kind, std::string(path)};
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    FolderSource source(s.cacheRoot);
    // Failures are not cached, so a missing file is looked for again on the next call.
    std::shared_ptr<void> asset = LoadFromSource(source, *info, path);
    // A kind's loader may have loaded others (and changed the cache) meanwhile: insert afresh.
    if (asset) S().cache[std::move(key)] = asset;
    return asset;
}

std::vector<std::string> Resources::List(std::type_index kind, std::string_view folder) {
    std::vector<std::string> out;
    const AssetKind* info = KindOf(kind);
    if (!info) return out;
    if (!folder.empty() && !IsSafeAssetPath(folder)) {
        Log::Warning("Resources: folder '", folder, "' is not a plain relative path; refused");
        return out;
    }
    const fs::path top = root();
    const fs::path dir = folder.empty() ? top : top / std::string(folder);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    // Two files can share an asset path, as Icon.png and Icon.jpg do for Sprite; the set lists it
    // once and keeps the paths sorted.
    std::set<std::string> paths;
    // An error on one entry skips that entry, since a successful increment clears ec. A failed
    // increment ends the walk, and what was found so far is still returned.
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        // Relative to the root and not to the searched folder, so the result can be passed to Load
        // as it is.
        const std::string rel = fs::relative(it->path(), top, ec).generic_string();
        if (ec || AssetKinds::IsSidecar(rel)) continue;
        const std::string ext = AssetKinds::KnownExtension(rel);
        if (std::find(info->extensions.begin(), info->extensions.end(), ext) == info->extensions.end())
            continue;
        paths.insert(rel.substr(0, rel.size() - ext.size()));
    }
    if (ec) Log::Warning("Resources: listing ", dir.string(), ": ", ec.message());
    return {paths.begin(), paths.end()};
}

std::vector<std::shared_ptr<void>> Resources::LoadAll(std::type_index kind, std::string_view folder) {
    std::vector<std::shared_ptr<void>> out;
    for (const auto& path : List(kind, folder))
        if (auto asset = Load(kind, path)) out.push_back(std::move(asset));
    return out;
}

std::shared_ptr<const JsonAsset> Resources::LoadJson(std::string_view path) {
    return Load<JsonAsset>(path);
}

void Resources::UnloadUnusedAssets() {
    auto& cache = S().cache;
    // A sprite holds its texture: dropping the sprite may free the texture on the next round.
    for (bool changed = true; changed;) {
        changed = false;
        for (auto it = cache.begin(); it != cache.end();) {
            // A count of 1 means only the cache holds the asset. An unused sprite's texture has a
            // count of 2 until the sprite goes, so it may survive this round and go in the next; a
            // round without changes ends the loop.
            if (it->second.use_count() == 1) {
                it = cache.erase(it);
                changed = true;
            } else {
                ++it;
            }
        }
    }
}

void Resources::ClearCache() {
    S().cache.clear();
}

size_t Resources::CachedCount() {
    return S().cache.size();
}

}  // namespace engine
