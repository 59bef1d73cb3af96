/*
 * Opens a zip from disk or memory, indexes its entries once and decodes assets from it on demand.
 * Both loaders end in ReadEntries, which fills entries_ and assetNames_ or refuses the bundle.
 * LoadAsset looks in cache_ first, then hands a short-lived Source to LoadFromSource; the kind's
 * loader calls back through that Source for bytes (ReadEntry) and other assets (LoadAsset again).
 * zip_ doubles as the loaded flag: once Unload sets it to null, LoadAsset yields nothing, even for
 * assets still in cache_.
 */
#include "engine/assets/AssetBundle.h"

#include <zip.h>

#include <filesystem>

#include "engine/assets/AssetSource.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// More entries than any folder of ours holds: a larger count is a broken or hostile file.
constexpr zip_int64_t kMaxEntries = 100000;
// Deflate never inflates more than about 1032 bytes per compressed byte; a little slack covers
// the smallest streams.
constexpr uint64_t kMaxInflateRatio = 1032;
// An entry of 10 compressed bytes may claim up to 10 × 1032 + 1024 = 11344 bytes; 11345 is
// refused.
constexpr uint64_t kInflateSlack = 1024;

// Why the sizes an entry's directory record claims can't be true of an archive of
// `archiveBytes`; empty when they can.
std::string ImplausibleSizes(const zip_stat_t& st, uint64_t archiveBytes) {
    if (!(st.valid & ZIP_STAT_COMP_SIZE)) return "no compressed size";
    if (st.comp_size > archiveBytes) return "more compressed data than the archive holds";
    const bool stored = (st.valid & ZIP_STAT_COMP_METHOD) && st.comp_method == ZIP_CM_STORE;
    if (stored && st.size != st.comp_size) return "a stored entry whose two sizes differ";
    // The division comes first so that the multiplication after it can't wrap round uint64_t and
    // let a huge claim pass.
    if (st.comp_size > (UINT64_MAX - kInflateSlack) / kMaxInflateRatio ||
        st.size > st.comp_size * kMaxInflateRatio + kInflateSlack)
        return "more than its compressed data can inflate to";
    return {};
}
}  // namespace

// Presents the bundle to the kinds' loaders as an AssetSource. It borrows the bundle and lives on
// LoadAsset's stack, so a loader must not keep it beyond its call. LocalPath keeps its default, so
// loaders that need a file on disk get nullopt.
class AssetBundle::Source final : public AssetSource {
public:
    explicit Source(AssetBundle& bundle) : bundle_(bundle) {}
    bool HasFile(const std::string& file) const override { return bundle_.entries_.contains(file); }
    std::optional<std::string> ReadFile(const std::string& file) const override {
        return bundle_.ReadEntry(file);
    }
    std::string Describe(const std::string& file) const override { return bundle_.name_ + ":" + file; }
    // A bundle's asset refers first to assets of its own bundle, then to built-in resources.
    std::shared_ptr<void> LoadDependency(std::type_index kind, std::string_view path) override {
        // Going through LoadAsset lets a shared dependency come from cache_. Resources are asked
        // when the bundle lacks the asset and also when its own copy fails to decode.
        if (auto asset = bundle_.LoadAsset(kind, path)) return asset;
        return Resources::Load(kind, path);
    }

private:
    AssetBundle& bundle_;
};

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
    int error = 0;
    ::zip* z = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!z) {
        zip_error_t e;
        zip_error_init_with_code(&e, error);
        Log::Warning("AssetBundle: cannot open ", path, ": ", zip_error_strerror(&e));
        zip_error_fini(&e);
        return nullptr;
    }
    std::shared_ptr<AssetBundle> bundle(new AssetBundle());
    size_t slash = path.rfind('/');
    bundle->name_ = slash == std::string::npos ? path : path.substr(slash + 1);
    // From here the destructor closes the archive, so a failed ReadEntries only needs a return.
    bundle->zip_ = z;
    std::error_code ec;
    bundle->archiveBytes_ = std::filesystem::file_size(path, ec);
    // With a size of 0, ImplausibleSizes turns away every entry that has compressed data, so an
    // unknown archive size never loosens the checks.
    if (ec) bundle->archiveBytes_ = 0;
    if (!bundle->ReadEntries()) return nullptr;
    return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string name, std::string bytes) {
    // libzip takes no bytes at all for an empty archive; no bundle is ever empty.
    if (bytes.empty()) {
        Log::Warning("AssetBundle: ", name, " is empty");
        return nullptr;
    }
    std::shared_ptr<AssetBundle> bundle(new AssetBundle());
    bundle->name_ = std::move(name);
    // The bytes move into the bundle before libzip sees them. The 0 passed below leaves them owned
    // by memory_, which must stay unchanged until zip_ is closed.
    bundle->memory_ = std::move(bytes);
    bundle->archiveBytes_ = bundle->memory_.size();
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* src = zip_source_buffer_create(bundle->memory_.data(), bundle->memory_.size(), 0, &error);
    ::zip* z = src ? zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    if (!z) {
        Log::Warning("AssetBundle: cannot open ", bundle->name_, ": ", zip_error_strerror(&error));
        // A successful open takes over the source; after a failed one it is still ours to free.
        if (src) zip_source_free(src);
        zip_error_fini(&error);
        return nullptr;
    }
    zip_error_fini(&error);
    bundle->zip_ = z;
    if (!bundle->ReadEntries()) return nullptr;
    return bundle;
}

AssetBundle::~AssetBundle() {
    // Runs before the members are destroyed, so libzip lets go while memory_ still exists.
    Unload();
}

bool AssetBundle::ReadEntries() {
    const zip_int64_t count = zip_get_num_entries(zip_, 0);
    if (count < 0 || count > kMaxEntries) {
        Log::Warning("AssetBundle: ", name_, " has ", count, " entries; refused");
        return false;
    }
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip_, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE)) {
            Log::Warning("AssetBundle: ", name_, ": entry ", i, " can't be read; skipped");
            continue;
        }
        std::string file = st.name;
        if (!file.empty() && file.back() == '/') continue;  // a folder
        if (!IsSafeAssetPath(file)) {
            Log::Warning("AssetBundle: ", name_, ": entry name '", file,
                         "' is not a plain relative path; skipped");
            continue;
        }
        if (const std::string why = ImplausibleSizes(st, archiveBytes_); !why.empty()) {
            Log::Warning("AssetBundle: ", name_, ": entry '", file, "' claims ", st.size, " bytes in ",
                         archiveBytes_, " (", why, "); skipped");
            continue;
        }
        // A repeated name overwrites the earlier Entry: the later index wins, and the total below
        // counts the name once.
        entries_[file] = Entry{static_cast<uint64_t>(i), st.size};
        // A sidecar such as "btn.png.meta.json" stays readable through entries_ but is not listed
        // as an asset.
        if (!AssetKinds::IsSidecar(file)) assetNames_.insert(AssetKinds::AssetNameOf(file));
    }
    uint64_t total = 0;
    for (const auto& [file, entry] : entries_) {
        total += entry.size;  // each at most ratio × archive size: no overflow
        if (total > kMaxBundleBytes) {
            Log::Warning("AssetBundle: ", name_, " would inflate to more than ", kMaxBundleBytes,
                         " bytes; refused");
            entries_.clear();
            assetNames_.clear();
            return false;
        }
    }
    return true;
}

std::optional<std::string> AssetBundle::ReadEntry(const std::string& file) const {
    auto it = entries_.find(file);
    if (!zip_ || it == entries_.end()) return std::nullopt;
    const Entry& entry = it->second;
    if (entry.size > kMaxAssetFileBytes) {
        Log::Warning("AssetBundle: ", name_, ":", file, " is too large (", entry.size, " bytes); refused");
        return std::nullopt;
    }
    zip_file_t* f = zip_fopen_index(zip_, entry.index, 0);
    if (!f) {
        Log::Warning("AssetBundle: ", name_, ":", file, ": ", zip_strerror(zip_));
        return std::nullopt;
    }
    std::string bytes(static_cast<size_t>(entry.size), '\0');
    size_t got = 0;
    bool ok = true;
    // zip_fread may deliver less than asked, so this loops until the buffer is full. 0 means the
    // entry ended early and a negative value an error; both count as damage.
    while (got < bytes.size()) {
        const zip_int64_t n = zip_fread(f, bytes.data() + got, bytes.size() - got);
        if (n <= 0) {
            ok = false;
            break;
        }
        got += static_cast<size_t>(n);
    }
    // The stated size must be the whole entry: one more byte means the directory lied.
    char extra;
    if (ok && zip_fread(f, &extra, 1) != 0) ok = false;
    // The error text belongs to f, so it is logged before zip_fclose frees it.
    if (!ok) Log::Warning("AssetBundle: ", name_, ":", file, " is damaged: ", zip_file_strerror(f));
    if (zip_fclose(f) != 0) ok = false;
    if (!ok) return std::nullopt;
    return bytes;
}

std::shared_ptr<void> AssetBundle::LoadAsset(std::type_index kind, std::string_view assetName) {
    if (!zip_) return nullptr;
    // "Cards#Ace" asks for the sprite "Ace" of the atlas "Cards". The atlas goes through the
    // normal path below and is cached there; the sprite gets no cache entry of its own.
    if (auto atlasPath = SplitAtlasSpritePath(assetName)) {
        if (kind != std::type_index(typeid(Sprite))) return nullptr;
        auto atlas = LoadAsset<SpriteAtlas>(atlasPath->atlas);
        return atlas ? atlas->GetSprite(atlasPath->sprite) : nullptr;
    }
    const AssetKind* info = AssetKinds::Find(kind);
    if (!info) {
        Log::Error("AssetBundle: no asset kind loads the type ", kind.name());
        return nullptr;
    }
    // The kind is part of the key because one file can serve several: "Card_Back.png" is both a
    // Texture2D and a Sprite named "Card_Back".
    std::pair<std::type_index, std::string> key{kind, std::string(assetName)};
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    if (!assetNames_.contains(assetName)) return nullptr;
    Source source(*this);
    auto asset = LoadFromSource(source, *info, assetName);
    // Only successes are kept, so a failed asset is tried again at the next request.
    if (asset) cache_[std::move(key)] = asset;
    return asset;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    return {assetNames_.begin(), assetNames_.end()};
}

bool AssetBundle::Contains(std::string_view assetName) const {
    return assetNames_.contains(assetName);
}

std::vector<std::string> AssetBundle::GetAllFileNames() const {
    std::vector<std::string> out;
    for (const auto& [file, entry] : entries_) out.push_back(file);
    return out;
}

// Without the flag, cache_ keeps its share of the assets until the bundle is destroyed or a later
// call sets the flag.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (zip_) {
        zip_discard(zip_);  // read-only: nothing to write back
        zip_ = nullptr;
    }
    entries_.clear();
    assetNames_.clear();
    if (unloadAllLoadedObjects) cache_.clear();
}

}  // namespace engine
