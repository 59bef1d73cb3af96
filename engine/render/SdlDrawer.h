#pragma once
// Draws a DrawList into an SDL renderer with SDL_RenderGeometry: uploads textures (cached by
// Texture2D identity and version; a texture whose Texture2D died is freed), applies material
// effects and colours, clip rectangles and blend modes. Used by the window, the software
// screen surface and render textures alike.

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/MaterialEffects.h"
#include "engine/util/Image.h"

namespace engine {

class SdlDrawer {
public:
    /// Does not own the renderer; must be destroyed before it.
    explicit SdlDrawer(SDL_Renderer* renderer);
    ~SdlDrawer();
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;

    /// Draws the commands in order over what the target holds; `targetSize` in pixels.
    void Draw(const DrawList& list, Vector2Int targetSize);
    /// Frees results and textures not used for a while (call once per frame).
    void EndFrame();
    [[nodiscard]] size_t uploadedTextures() const { return uploads_.size(); }
    /// The RGBA32 surface the renderer draws into, for a software renderer: turned pictures
    /// (a textured quad that is a turned rectangle) are then filled span by span straight into
    /// it, far faster than the renderer's per-pixel triangle test.
    void SetSoftwareTarget(SDL_Surface* surface) { softwareTarget_ = surface; }

private:
    struct Uploaded {
        std::weak_ptr<Texture2D> source;
        uint64_t version = 0;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        FilterMode filter = FilterMode::Bilinear;
        uint64_t lastFrame = 0;
    };

    SDL_Texture* TextureFor(const std::shared_ptr<Texture2D>& tex);
    void DrawCommand(const engine::DrawCommand& cmd, Vector2Int targetSize);
    /// Blur of what is already drawn under the vertices (a frosted backdrop).
    std::shared_ptr<Texture2D> Backdrop(const std::vector<Vertex>& vertices, const SDL_Rect* clip,
                                        Vector2Int targetSize, float radius, Rect& area);
    /// A textured parallelogram of one colour, blended over the software target: false (nothing
    /// drawn) when the command is not one.
    bool FillTurnedQuad(const engine::DrawCommand& cmd, const Texture2D& tex, Color tint,
                        const SDL_Rect* clip);

    SDL_Renderer* renderer_;
    std::unordered_map<const Texture2D*, Uploaded> uploads_;
    effects::EffectCache effects_;
    uint64_t frame_ = 0;
    std::vector<SDL_Vertex> sdlVertices_;
    std::vector<Vertex> scratch_;
    std::vector<int> scratchIndices_;
    bool warnedFailure_ = false;
    SDL_Surface* softwareTarget_ = nullptr;
    bool softwareRaster_ = false;  // SDL's own software renderer draws the triangles
    std::vector<SDL_Vertex> splitVertices_;
};

/// An RGBA surface with a software renderer: draws with no display at all.
class SoftwareCanvas {
public:
    /// Sides are clamped to 1..kMaxImageSide.
    SoftwareCanvas(int width, int height);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    [[nodiscard]] bool ok() const { return renderer_ != nullptr; }
    [[nodiscard]] Vector2Int size() const { return {width_, height_}; }
    /// Fills the surface with `clear`, then draws the list.
    void Draw(const DrawList& list, Color clear);
    /// The surface's pixels (top row first).
    [[nodiscard]] ImageData Read() const;

private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlDrawer> drawer_;
};

}  // namespace engine
