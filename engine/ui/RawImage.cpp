/*
 * Draws a region of a texture as one quad over the rect. A new texture marks everything dirty,
 * while a new region marks only the vertices, since it alters just the quad's uvs.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

void RawImage::SetTexture(std::shared_ptr<Texture2D> t) {
    if (texture_ == t) return;
    texture_ = std::move(t);
    SetAllDirty();
}

void RawImage::SetUvRect(Rect r) {
    if (uvRect_ == r) return;
    uvRect_ = r;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !texture_) return;
    // With both anchors at one point, sizeDelta is the rect's size. A 200x100 texture with a
    // uvRect size of 0.5 by 1 gives 100x100.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({static_cast<float>(texture_->width()) * uvRect_.width,
                      static_cast<float>(texture_->height()) * uvRect_.height});
}

// A uvRect with y 0 and height 0.25, the bottom quarter, becomes y 0.75 here.
void RawImage::OnPopulateMesh(VertexHelper& vh) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // Bottom-left uv origin to the draw list's top-left one.
    Rect uv{uvRect_.x, 1.0f - (uvRect_.y + uvRect_.height), uvRect_.width, uvRect_.height};
    AddRectQuad(vh, rt->rect(), uv, color_);
}

void RawImage::ReadFields(FieldReader& reader) {
    MaskableGraphic::ReadFields(reader);
    reader.ReadAsset("texture", texture_);
    reader.Read("uvRect", uvRect_);
}

}  // namespace engine
