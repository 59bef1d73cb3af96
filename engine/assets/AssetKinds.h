#pragma once
// Asset kinds: which C++ type a file of which extension loads as, and how it is decoded.
// Built-in resources, asset bundles and the template resolver all look kinds up here by type, so
// a kind that a later library adds (animation clips, say) loads from every source at once.
//
// An asset is named by its path without extension ("UI/btn_green"); its file is the path plus
// one of the kind's extensions ("UI/btn_green.png"). A file belongs to the longest extension
// known to any kind, so "UIShop.prefab.json" is a template and never the text asset
// "UIShop.prefab". Files ending in ".meta.json" are sidecars of the file they extend
// ("btn.png.meta.json" describes "btn.png") and no assets of their own.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class AssetSource;

/// What a kind's loader is handed: the file's bytes and the source they came from.
class AssetLoadContext {
public:
    AssetLoadContext(AssetSource& source, std::string path, std::string extension, std::string bytes);

    /// The asset path without extension ("UI/btn_green").
    [[nodiscard]] const std::string& path() const { return path_; }
    /// The extension the file was found with (".png").
    [[nodiscard]] const std::string& extension() const { return extension_; }
    /// The last part of the path ("btn_green").
    [[nodiscard]] std::string name() const;
    /// The folder part of the path ("UI"; empty at the top).
    [[nodiscard]] std::string folder() const;
    [[nodiscard]] const std::string& bytes() const { return bytes_; }
    /// The file for log lines: a full file path, or "<bundle file>:<entry>".
    [[nodiscard]] std::string Describe() const;
    /// The file on disk when the source is a folder; nullopt inside a bundle.
    [[nodiscard]] std::optional<std::string> LocalPath() const;

    /// A file next to this one: its file name + `suffix` (".meta.json"); nullopt when absent.
    [[nodiscard]] std::optional<std::string> ReadSidecar(std::string_view suffix) const;
    /// Another asset of the same source (a material's texture, an atlas's sheet); nullptr when
    /// missing.
    [[nodiscard]] std::shared_ptr<void> Load(std::type_index kind, std::string_view path) const;
    template <class T>
    [[nodiscard]] std::shared_ptr<T> Load(std::string_view path) const {
        return std::static_pointer_cast<T>(Load(std::type_index(typeid(T)), path));
    }

private:
    AssetSource& source_;
    std::string path_;
    std::string extension_;
    std::string bytes_;
};

struct AssetKind {
    using Loader = std::function<std::shared_ptr<void>(const AssetLoadContext&)>;
    std::type_index type;
    std::string name;                     // for log lines: "Sprite"
    std::vector<std::string> extensions;  // tried in this order: ".png", ".jpg", ".jpeg"
    /// nullptr when the bytes don't make an asset of the kind; the loader logs why, naming
    /// context.Describe().
    Loader load;
};

class AssetKinds {
public:
    /// Adds (or replaces) the kind of type T. Extensions are lower case and start with a dot.
    template <class T>
    static void Register(std::string name, std::vector<std::string> extensions,
                         std::function<std::shared_ptr<T>(const AssetLoadContext&)> load) {
        Register(
            std::type_index(typeid(T)), std::move(name), std::move(extensions),
            [load = std::move(load)](const AssetLoadContext& c) -> std::shared_ptr<void> { return load(c); });
    }
    static void Register(std::type_index type, std::string name, std::vector<std::string> extensions,
                         AssetKind::Loader load);

    /// The kind of a type; nullptr when no kind loads it.
    [[nodiscard]] static const AssetKind* Find(std::type_index type);
    template <class T>
    [[nodiscard]] static const AssetKind* Find() {
        return Find(std::type_index(typeid(T)));
    }
    /// Every kind, built-in ones first.
    [[nodiscard]] static std::vector<const AssetKind*> All();

    /// The longest extension of any kind (or ".meta.json") that `fileName` ends with; empty when
    /// none does.
    [[nodiscard]] static std::string KnownExtension(std::string_view fileName);
    /// True for "<file>.meta.json".
    [[nodiscard]] static bool IsSidecar(std::string_view fileName);
    /// The asset name of a file: without its known extension (without its last one when unknown).
    [[nodiscard]] static std::string AssetNameOf(std::string_view fileName);
};

/// True for a relative slash path of plain parts: no "", "." or ".." part, no backslash, no
/// control character, at most 1024 bytes. Paths from data are checked with this before they
/// touch a file system, so no data can reach outside the asset folder.
[[nodiscard]] bool IsSafeAssetPath(std::string_view path);

}  // namespace engine
