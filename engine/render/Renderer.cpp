/*
 * Keeps a process-wide list of live renderers and the sorting and material state they share.
 * Constructors add to the list and the destructor removes, so its raw pointers last as long as the
 * objects. The layer name is the source of truth, and the id is a cache stamped with the
 * SortingLayer generation. A flag records whether the material is private, which decides when
 * material() and copying clone it.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/render/SortingLayer.h"

namespace engine {
namespace {
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> renderers;
    return renderers;
}
}  // namespace

Renderer::Renderer() {
    Registry().push_back(this);
}

Renderer::Renderer(const Renderer& other)
    : Component(other),
      layerName_(other.layerName_),
      layerId_(other.layerId_),
      layerGeneration_(other.layerGeneration_),
      sortingOrder_(other.sortingOrder_),
      hidden_(other.hidden_) {
    // A copy of an object gets its own copy of a private material, so the two don't fade together.
    material_ = other.ownsMaterial_ && other.material_ ? std::make_shared<Material>(*other.material_)
                                                       : other.material_;
    ownsMaterial_ = other.ownsMaterial_;
    // The default constructor doesn't run for a copy, so the copy has to register itself or All()
    // would miss it.
    Registry().push_back(this);
}

Renderer::~Renderer() {
    auto& r = Registry();
    // remove keeps the order of the others, which All() promises to be creation order.
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<Renderer*>& Renderer::All() {
    return Registry();
}

std::string Renderer::sortingLayerName() const {
    return layerName_;
}

void Renderer::SetSortingLayerName(std::string name) {
    layerName_ = std::move(name);
    // Clearing the stamp drops the cached id, so the next sortingLayerID() resolves the new name
    // against the current, non-zero generation.
    layerGeneration_ = 0;
}

int Renderer::sortingLayerID() const {
    // Names are resolved lazily so a template may name a layer the game defines later.
    if (layerGeneration_ != SortingLayer::generation()) {
        layerId_ = SortingLayer::NameToID(layerName_);
        layerGeneration_ = SortingLayer::generation();
    }
    return layerId_;
}

void Renderer::SetSortingLayerID(int id) {
    std::string name = SortingLayer::IDToName(id);
    // An id with no known name falls back to "Default", so the id read back later may differ from
    // the one given.
    SetSortingLayerName(name.empty() ? "Default" : std::move(name));
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    material_ = std::move(m);
    ownsMaterial_ = false;
}

std::shared_ptr<Material> Renderer::material() {
    if (!ownsMaterial_) {
        // From here on the renderer holds a different object, so a pointer taken earlier from
        // sharedMaterial() no longer affects it.
        material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        ownsMaterial_ = true;
    }
    return material_;
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
    material_ = std::move(m);
    // A null material is not owned, so a later material() call makes a default one instead of
    // returning null.
    ownsMaterial_ = material_ != nullptr;
}

void Renderer::ReadRendererFields(FieldReader& reader) {
    // The name wins when both fields are present; with neither, the current layer stays.
    if (reader.Has("sortingLayerName")) {
        std::string name;
        reader.Read("sortingLayerName", name);
        SetSortingLayerName(name.empty() ? "Default" : name);
    } else if (reader.Has("sortingLayerID")) {
        int id = 0;
        reader.Read("sortingLayerID", id);
        SetSortingLayerID(id);
    }
    reader.Read("sortingOrder", sortingOrder_);
    std::shared_ptr<Material> m;
    reader.ReadAsset("material", m);
    // When no material is read the current one is kept, so a field can't clear it.
    if (m) SetSharedMaterial(std::move(m));
}

}  // namespace engine
