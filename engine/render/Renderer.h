#pragma once
// The base of everything a world camera draws: sprites, meshes, lines, tilemaps and world text.
// A renderer has a sorting layer and order, a material, and world bounds; the pipeline asks it
// to draw itself for each camera whose culling mask holds its object's layer.
//
// Materials: sharedMaterial() is the one the renderer was given (shared with whoever else uses
// it); material() makes a private copy on first use and keeps using it, as the original engine's
// `renderer.material` does, so changing it changes this renderer only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

class DrawList;
class RenderView;

class Renderer : public Component {
public:
    Renderer();
    Renderer(const Renderer& other);
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer() override;

    [[nodiscard]] std::string sortingLayerName() const;
    void SetSortingLayerName(std::string name);
    [[nodiscard]] int sortingLayerID() const;
    void SetSortingLayerID(int id);
    [[nodiscard]] int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    [[nodiscard]] const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    /// This renderer's own copy of its material (made on first call; a plain default material
    /// when it had none).
    [[nodiscard]] std::shared_ptr<Material> material();
    /// Uses `m` as this renderer's own material from now on.
    void SetMaterial(std::shared_ptr<Material> m);

    /// Whether the renderer is drawn at all (false hides it, the component stays enabled).
    [[nodiscard]] bool forceHidden() const { return hidden_; }
    void SetForceHidden(bool hidden) { hidden_ = hidden; }

    /// World box of what it draws; a zero box at the object's position when it draws nothing.
    [[nodiscard]] virtual Bounds bounds() const = 0;
    /// False when there is nothing to draw (no sprite, no positions, empty text...).
    [[nodiscard]] virtual bool HasContent() const = 0;
    /// Appends its triangles for one camera.
    virtual void Draw(const RenderView& view, DrawList& out) const = 0;
    /// Name of the sprite or texture it shows, for the automation tree; "" when none.
    [[nodiscard]] virtual std::string shownAssetName() const { return {}; }

    /// Live renderers in creation order (attached or not; the pipeline filters).
    [[nodiscard]] static const std::vector<Renderer*>& All();

protected:
    /// sortingLayerName / sortingLayerID, sortingOrder, material.
    void ReadRendererFields(FieldReader& reader);

private:
    std::string layerName_ = "Default";
    mutable int layerId_ = 0;
    mutable uint64_t layerGeneration_ = 0;  // SortingLayer generation layerId_ was resolved at
    int sortingOrder_ = 0;
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
    bool hidden_ = false;
};

/// Gives a renderer its type name and copying, as ComponentT does for components.
template <class Derived>
using RendererT = ComponentT<Derived, Renderer>;

}  // namespace engine
