#pragma once
// Where asset files are read from: the built-in resources folder or an asset bundle. Both decode
// through the same kinds (AssetKinds.h), so a sprite loads the same from either.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/assets/AssetKinds.h"

namespace engine {

/// Files larger than this are refused (a corrupt size field must not make us allocate without end).
inline constexpr size_t kMaxAssetFileBytes = 256u * 1024u * 1024u;

class AssetSource {
public:
    virtual ~AssetSource() = default;
    /// True when the source holds the file ("UI/btn.png"); `file` is a safe asset path.
    [[nodiscard]] virtual bool HasFile(const std::string& file) const = 0;
    /// The file's bytes; nullopt (logged) when it can't be read.
    [[nodiscard]] virtual std::optional<std::string> ReadFile(const std::string& file) const = 0;
    /// The file for log lines.
    [[nodiscard]] virtual std::string Describe(const std::string& file) const = 0;
    /// The file on disk, for the few decoders that read files only (fonts); nullopt in a bundle.
    [[nodiscard]] virtual std::optional<std::string> LocalPath(const std::string& /*file*/) const {
        return std::nullopt;
    }
    /// Another asset that an asset refers to, through this source's own cache.
    [[nodiscard]] virtual std::shared_ptr<void> LoadDependency(std::type_index kind,
                                                               std::string_view path) = 0;
};

/// Loads `path` as `kind` from the source: the file of the kind's first extension that the
/// source holds (and that belongs to that extension, see AssetKinds.h). nullptr when there is no
/// such file (silently) or it doesn't decode (logged by the kind).
[[nodiscard]] std::shared_ptr<void> LoadFromSource(AssetSource& source, const AssetKind& kind,
                                                   std::string_view path);

/// "Folder/Atlas#Sprite" → {"Folder/Atlas", "Sprite"}; nullopt without a '#'.
struct AtlasSpritePath {
    std::string atlas;
    std::string sprite;
};
[[nodiscard]] std::optional<AtlasSpritePath> SplitAtlasSpritePath(std::string_view path);

}  // namespace engine
