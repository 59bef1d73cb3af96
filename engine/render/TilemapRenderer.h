#pragma once
// Draws the Tilemap on its object.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Tilemap.h"

namespace engine {

/// Chunk draws the whole map as one renderer; Individual is accepted and drawn the same way.
enum class TilemapRenderMode { Chunk = 0, Individual = 1 };

/// Draws the Tilemap on its object: tiles from the top of the map down (higher world y first),
/// so lower tiles overlap the ones behind them, as isometric maps need.
class TilemapRenderer final : public RendererT<TilemapRenderer> {
public:
    static constexpr std::string_view kTypeName = "TilemapRenderer";

    [[nodiscard]] TilemapRenderMode mode() const { return mode_; }
    void SetMode(TilemapRenderMode m) { mode_ = m; }

    [[nodiscard]] Bounds bounds() const override;
    [[nodiscard]] bool HasContent() const override;
    void Draw(const RenderView& view, DrawList& out) const override;

    void ReadFields(FieldReader& reader) override;

private:
    struct Placed {
        Vector3Int cell;
        float sortY;
        float sortX;
    };
    /// Cells in drawing order, redone when the map changes.
    const std::vector<Placed>& Order(const Tilemap& map) const;

    TilemapRenderMode mode_ = TilemapRenderMode::Chunk;
    mutable std::vector<Placed> order_;
    mutable uint64_t orderVersion_ = 0;
    mutable const Tilemap* orderMap_ = nullptr;
};

}  // namespace engine
