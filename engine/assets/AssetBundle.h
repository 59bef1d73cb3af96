#pragma once
// Asset bundles: one zip file holding the assets of one folder, each entry named
// "<asset name>.<extension>" (subfolders keep their path: "Sub/Name.png"), read with libzip.
// Assets decode as the same kinds as built-in resources (AssetKinds.h); a bundle holds data
// only and never runs anything. Bundles come from outside (downloads), so a file that isn't a
// zip, an entry that is too large or doesn't decode, or an entry name that isn't a plain
// relative path is logged and refused, never a crash.
//
// Memory is bounded before anything is inflated: an entry whose directory sizes can't be true
// of the archive (compressed data larger than the file, a stored entry whose sizes differ, more
// than deflate's best ratio) is skipped, and a bundle whose entries together would inflate to
// more than kMaxBundleBytes is refused whole.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

struct zip;
struct zip_source;

namespace engine {

class AssetBundle {
public:
    /// The most all entries of one bundle may inflate to, together.
    static constexpr uint64_t kMaxBundleBytes = 256ull * 1024 * 1024;

    /// nullptr (logged) when the file is missing or no readable zip.
    [[nodiscard]] static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path);
    /// A bundle from bytes in memory (a download); `name` stands for it in log lines.
    [[nodiscard]] static std::shared_ptr<AssetBundle> LoadFromMemory(std::string name, std::string bytes);
    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    /// The file name (or the name given to LoadFromMemory).
    [[nodiscard]] const std::string& name() const { return name_; }

    /// The asset `assetName` as kind T; nullptr when the bundle has none of that kind (silently),
    /// it doesn't decode (logged) or the bundle was unloaded. Assets are kept and shared.
    template <class T>
    [[nodiscard]] std::shared_ptr<T> LoadAsset(std::string_view assetName) {
        return std::static_pointer_cast<T>(LoadAsset(std::type_index(typeid(T)), assetName));
    }
    [[nodiscard]] std::shared_ptr<void> LoadAsset(std::type_index kind, std::string_view assetName);

    /// Asset names (entry names without their extension), sorted, each once.
    [[nodiscard]] std::vector<std::string> GetAllAssetNames() const;
    /// True when some entry has this asset name, whatever its kind.
    [[nodiscard]] bool Contains(std::string_view assetName) const;
    /// Entry file names ("Card_Back.png"), sorted.
    [[nodiscard]] std::vector<std::string> GetAllFileNames() const;

    /// Closes the zip. With `unloadAllLoadedObjects` the bundle also forgets the assets it made
    /// (holders keep theirs either way). Later loads yield nothing.
    void Unload(bool unloadAllLoadedObjects = false);
    [[nodiscard]] bool isLoaded() const { return zip_ != nullptr; }

private:
    class Source;
    friend class Source;
    AssetBundle() = default;
    bool ReadEntries();
    [[nodiscard]] std::optional<std::string> ReadEntry(const std::string& file) const;

    struct Entry {
        uint64_t index = 0;
        uint64_t size = 0;
    };
    std::string name_;
    uint64_t archiveBytes_ = 0;  // the size of the zip itself
    std::string memory_;         // the bytes of a bundle loaded from memory; libzip reads them in place
    ::zip* zip_ = nullptr;
    std::map<std::string, Entry, std::less<>> entries_;
    std::set<std::string, std::less<>> assetNames_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache_;
};

}  // namespace engine
