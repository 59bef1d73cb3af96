/*
 * Draws lists in software and publishes the pixels through one lasting texture. DrawInto makes the
 * canvas on demand, draws, copies the result into the texture's image and then applies it. Release
 * drops the canvas but reinitialises the same texture object, so pointers taken from texture()
 * stay good. One process-wide slot names the active render texture and shares ownership of it
 * until it is replaced.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/SdlDrawer.h"

namespace engine {
namespace {
std::shared_ptr<RenderTexture>& Active() {
    static std::shared_ptr<RenderTexture> active;
    return active;
}
int Side(int v, const char* what) {
    if (v >= 1 && v <= kMaxImageSide) return v;
    Log::Warning("RenderTexture: ", what, " ", v, " out of range, clamped");
    return std::clamp(v, 1, kMaxImageSide);
}
}  // namespace

// The sides are declared before texture_, so they are already clamped when the texture is created
// from them: a width of 0 gives a texture 1 pixel wide.
RenderTexture::RenderTexture(int width, int height)
    : width_(Side(width, "width")),
      height_(Side(height, "height")),
      texture_(Texture2D::Create("RenderTexture", width_, height_)) {}

RenderTexture::~RenderTexture() = default;

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int /*depthBits*/) {
    return Create(width, height);
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& rt) {
    if (rt) rt->Release();
}

std::shared_ptr<RenderTexture> RenderTexture::active() {
    return Active();
}
void RenderTexture::SetActive(std::shared_ptr<RenderTexture> rt) {
    Active() = std::move(rt);
}

std::optional<ImageData> RenderTexture::ReadImage() const {
    if (!texture_) return std::nullopt;
    return texture_->image();
}

void RenderTexture::Release() {
    canvas_.reset();
    texture_->Reinitialize(width_, height_);
}

void RenderTexture::DrawInto(const DrawList& list, Color clear) {
    if (!canvas_) canvas_ = std::make_unique<SoftwareCanvas>(width_, height_);
    // The texture keeps its earlier pixels here. The failed canvas is kept too, so later calls
    // stop at this point until Release() drops it.
    if (!canvas_->ok()) return;
    canvas_->Draw(list, clear);
    texture_->mutableImage() = canvas_->Read();
    texture_->Apply();
}

}  // namespace engine
