/*
 * Routes the asset fields that FieldReader reads to Resources, so they share its cache with direct
 * loads.
 */
#include "engine/assets/ResourcesResolver.h"

#include "engine/assets/Resources.h"

namespace engine {

std::shared_ptr<void> ResourcesResolver::Resolve(std::type_index kind, const std::string& path) {
    return Resources::Load(kind, path);
}

void InstallResourcesResolver() {
    FieldReader::SetResolver(std::make_shared<ResourcesResolver>());
}

}  // namespace engine
