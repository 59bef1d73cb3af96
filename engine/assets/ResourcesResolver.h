#pragma once
// The asset resolver of template fields (FieldReader::ReadAsset): "Folder/Name" loads through
// Resources as the kind the field asks for; "Folder/Atlas#Sprite" is a sprite of an engine
// sprite atlas.

#include "engine/core/ComponentRegistry.h"

namespace engine {

class ResourcesResolver final : public AssetResolver {
public:
    [[nodiscard]] std::shared_ptr<void> Resolve(std::type_index kind, const std::string& path) override;
};

/// Makes a ResourcesResolver the one FieldReader uses. Linking templates does it at start-up.
void InstallResourcesResolver();

}  // namespace engine
