/*
 * Keeps the registry that maps C++ types to file extensions and loaders, and runs the load of one
 * asset from any source. LoadFromSource checks the path, picks the file by the kind's extensions,
 * reads it and calls the kind's loader with an AssetLoadContext. The loader can use that context
 * to read sidecars or load further assets, which may lead back into LoadFromSource. The registry
 * and the nesting depth are shared by the whole process, and built-in kinds are registered on
 * first use.
 */
#include "engine/assets/AssetKinds.h"

#include <algorithm>
#include <map>

#include "engine/assets/AssetSource.h"
#include "engine/core/Log.h"

namespace engine {

void RegisterBuiltinAssetKinds();  // BuiltinKinds.cpp

namespace {

constexpr std::string_view kSidecarSuffix = ".meta.json";
constexpr size_t kMaxPathBytes = 1024;
// Kinds load their dependencies (sprite → texture, tile → sprite); data can't make that endless.
constexpr int kMaxLoadDepth = 16;

// The map finds a kind by type; order remembers registration, which a map sorted by type_index
// would lose. Each type in order must have an entry in kinds.
struct Registry {
    std::map<std::type_index, AssetKind> kinds;
    std::vector<std::type_index> order;
    std::vector<std::string> extensions;  // every kind's, plus the sidecar suffix
};

Registry& State() {
    static Registry registry;
    return registry;
}

void EnsureBuiltins() {
    static bool done = false;
    if (done) return;
    done = true;  // before registering: Register calls back in here
    RegisterBuiltinAssetKinds();
}

// Starts from scratch each time, so extensions that only a replaced kind used disappear.
void RebuildExtensions(Registry& r) {
    r.extensions.assign(1, std::string(kSidecarSuffix));
    for (const auto& type : r.order)
        for (const auto& ext : r.kinds.at(type).extensions)
            if (std::find(r.extensions.begin(), r.extensions.end(), ext) == r.extensions.end())
                r.extensions.push_back(ext);
}

// The strict > requires something before the suffix: a file named just ".png" doesn't match
// ".png".
bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() > suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Counts loads in progress across all sources. An asset isn't cached until its load ends, so two
// assets that refer to each other would recurse without end if this count didn't stop them.
int& LoadDepth() {
    static int depth = 0;
    return depth;
}

}  // namespace

AssetLoadContext::AssetLoadContext(AssetSource& source, std::string path, std::string extension,
                                   std::string bytes)
    : source_(source), path_(std::move(path)), extension_(std::move(extension)), bytes_(std::move(bytes)) {}

std::string AssetLoadContext::name() const {
    size_t slash = path_.rfind('/');
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

std::string AssetLoadContext::folder() const {
    size_t slash = path_.rfind('/');
    return slash == std::string::npos ? std::string() : path_.substr(0, slash);
}

std::string AssetLoadContext::Describe() const {
    return source_.Describe(path_ + extension_);
}

std::optional<std::string> AssetLoadContext::LocalPath() const {
    return source_.LocalPath(path_ + extension_);
}

// "UI/btn" with ".png" and ".meta.json" reads "UI/btn.png.meta.json". Asking HasFile first keeps a
// missing sidecar, a normal case, out of the log.
std::optional<std::string> AssetLoadContext::ReadSidecar(std::string_view suffix) const {
    std::string file = path_ + extension_ + std::string(suffix);
    if (!source_.HasFile(file)) return std::nullopt;
    return source_.ReadFile(file);
}

std::shared_ptr<void> AssetLoadContext::Load(std::type_index kind, std::string_view path) const {
    return source_.LoadDependency(kind, path);
}

void AssetKinds::Register(std::type_index type, std::string name, std::vector<std::string> extensions,
                          AssetKind::Loader load) {
    // Built-ins go in first, so a caller's kind for the same type replaces the built-in one rather
    // than being overwritten by it later.
    EnsureBuiltins();
    auto& r = State();
    auto it = r.kinds.find(type);
    if (it == r.kinds.end()) {
        r.kinds.emplace(type, AssetKind{type, std::move(name), std::move(extensions), std::move(load)});
        r.order.push_back(type);
    } else {
        // Replaced in place: the kind keeps its position in order, and pointers from Find stay
        // valid but now show the new loader.
        it->second = AssetKind{type, std::move(name), std::move(extensions), std::move(load)};
    }
    RebuildExtensions(r);
}

const AssetKind* AssetKinds::Find(std::type_index type) {
    EnsureBuiltins();
    auto& r = State();
    auto it = r.kinds.find(type);
    return it == r.kinds.end() ? nullptr : &it->second;
}

std::vector<const AssetKind*> AssetKinds::All() {
    EnsureBuiltins();
    std::vector<const AssetKind*> out;
    for (const auto& type : State().order) out.push_back(&State().kinds.at(type));
    return out;
}

// Looks through the extensions of all kinds, so registering a longer one can change which kind a
// file belongs to.
std::string AssetKinds::KnownExtension(std::string_view fileName) {
    EnsureBuiltins();
    std::string_view best;
    for (const auto& ext : State().extensions)
        if (ext.size() > best.size() && EndsWith(fileName, ext)) best = ext;
    return std::string(best);
}

bool AssetKinds::IsSidecar(std::string_view fileName) {
    return EndsWith(fileName, kSidecarSuffix);
}

std::string AssetKinds::AssetNameOf(std::string_view fileName) {
    std::string ext = KnownExtension(fileName);
    if (!ext.empty()) return std::string(fileName.substr(0, fileName.size() - ext.size()));
    size_t slash = fileName.rfind('/');
    size_t dot = fileName.rfind('.');
    // Without a slash, slash + 1 wraps round to 0, so the last test also covers a leading dot:
    // ".hidden" and "a/.hidden" keep their names, "a.b/c" has no extension, and "a/c.txt" becomes
    // "a/c".
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash) || dot == slash + 1)
        return std::string(fileName);
    return std::string(fileName.substr(0, dot));
}

bool IsSafeAssetPath(std::string_view path) {
    if (path.empty() || path.size() > kMaxPathBytes) return false;
    size_t start = 0;
    // The <= lets a trailing slash be seen: for "a/" start reaches 2, the size, and the empty last
    // part is refused.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == '\\') return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

// The first extension with a matching file decides. If that file can't be read or decoded, later
// extensions aren't tried.
std::shared_ptr<void> LoadFromSource(AssetSource& source, const AssetKind& kind, std::string_view path) {
    if (!IsSafeAssetPath(path)) {
        Log::Warning("Asset path '", path, "' is not a plain relative path; refused");
        return nullptr;
    }
    if (LoadDepth() >= kMaxLoadDepth) {
        Log::Error("Asset '", path, "': assets refer to each other too deeply; refused");
        return nullptr;
    }
    for (const auto& ext : kind.extensions) {
        std::string file = std::string(path) + ext;
        // "UIShop.prefab" + ".json" is the template "UIShop", not a text asset.
        if (AssetKinds::KnownExtension(file) != ext || !source.HasFile(file)) continue;
        auto bytes = source.ReadFile(file);
        if (!bytes) return nullptr;
        AssetLoadContext context(source, std::string(path), ext, std::move(*bytes));
        // Raised only around the loader, since nested loads happen there. A standard exception is
        // caught so that the count comes down again and the caller gets null.
        ++LoadDepth();
        std::shared_ptr<void> asset;
        try {
            asset = kind.load(context);
        } catch (const std::exception& e) {
            Log::Error(kind.name, " ", context.Describe(), ": ", e.what());
        }
        --LoadDepth();
        return asset;
    }
    return nullptr;
}

// Splits at the first '#', so "A#b#c" gives "A" and "b#c". Either half may be empty.
std::optional<AtlasSpritePath> SplitAtlasSpritePath(std::string_view path) {
    size_t hash = path.find('#');
    if (hash == std::string_view::npos) return std::nullopt;
    return AtlasSpritePath{std::string(path.substr(0, hash)), std::string(path.substr(hash + 1))};
}

}  // namespace engine
