#pragma once
// A picture a camera draws into instead of the screen. After each render its pixels are in
// texture() (so sprites, materials and UI images can show it) and can be read back with
// ReadImage(), or with Texture2D::ReadPixels while it is the active render texture.
// Drawing happens in software, so it works with any backend, the null one included.

#include <memory>
#include <optional>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/util/Image.h"

namespace engine {

class SoftwareCanvas;

class RenderTexture {
public:
    /// Sides outside 1..kMaxImageSide are logged and clamped.
    RenderTexture(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    static std::shared_ptr<RenderTexture> Create(int width, int height) {
        return std::make_shared<RenderTexture>(width, height);
    }
    /// A render texture for a short use (made fresh; the depth argument is accepted and unused).
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBits = 24);
    /// Frees its pixels at once; the object stays valid (and empty) for anyone still holding it.
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& rt);

    /// What Texture2D::ReadPixels reads; nullptr means the screen.
    [[nodiscard]] static std::shared_ptr<RenderTexture> active();
    static void SetActive(std::shared_ptr<RenderTexture> rt);

    std::string name;
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    /// The last render's pixels (clear before the first render).
    [[nodiscard]] const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    /// Copy of the pixels, top row first.
    [[nodiscard]] std::optional<ImageData> ReadImage() const;
    /// Frees the drawing surface (made again by the next render) and clears the pixels.
    void Release();

    /// Draws a list over `clear` (the pipeline calls this for cameras that target it).
    void DrawInto(const DrawList& list, Color clear);

private:
    int width_, height_;
    std::unique_ptr<SoftwareCanvas> canvas_;
    std::shared_ptr<Texture2D> texture_;
};

}  // namespace engine
