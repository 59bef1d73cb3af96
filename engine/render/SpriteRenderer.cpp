#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/WorldGeometry.h"

namespace engine {
namespace {

// Positions of the slice lines along one axis: outer edge, inner border, inner border, outer
// edge. Borders that don't fit the size shrink in proportion, as the original engine does.
void SliceLines(float start, float length, float borderA, float borderB, float out[4]) {
    float a = std::max(borderA, 0.0f), b = std::max(borderB, 0.0f);
    if (a + b > length && a + b > 0.0f) {
        const float k = length / (a + b);
        a *= k;
        b *= k;
    }
    out[0] = start;
    out[1] = start + a;
    out[2] = start + length - b;
    out[3] = start + length;
}

}  // namespace

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    if (drawMode_ == SpriteDrawMode::Simple && sprite_) size_ = sprite_->worldSize();
}

void SpriteRenderer::SetDrawMode(SpriteDrawMode m) {
    if (m == drawMode_) return;
    // Switching to sliced starts from the sprite's own size, as the editor does.
    if (drawMode_ == SpriteDrawMode::Simple && sprite_ && size_ == Vector2()) size_ = sprite_->worldSize();
    drawMode_ = m;
}

Vector2 SpriteRenderer::size() const {
    if (drawMode_ == SpriteDrawMode::Simple) return sprite_ ? sprite_->worldSize() : Vector2();
    return size_;
}

void SpriteRenderer::SetSize(Vector2 s) {
    if (!std::isfinite(s.x) || !std::isfinite(s.y)) return;
    size_ = {std::max(s.x, 0.0f), std::max(s.y, 0.0f)};
}

Rect SpriteRenderer::LocalRect() const {
    if (!sprite_) return {};
    const Vector2 s = size();
    return {-sprite_->pivot.x * s.x, -sprite_->pivot.y * s.y, s.x, s.y};
}

Bounds SpriteRenderer::localBounds() const {
    Rect r = LocalRect();
    if (flipX_) r.x = -r.xMax();
    if (flipY_) r.y = -r.yMax();
    return Bounds::MinMax({r.x, r.y, 0.0f}, {r.xMax(), r.yMax(), 0.0f});
}

Bounds SpriteRenderer::bounds() const {
    const Transform* t = transform();
    if (!t) return {};
    if (!sprite_) return Bounds(t->position(), {});
    const Bounds lb = localBounds();
    const uint64_t version = t->worldVersion();
    if (version == boundsVersion_ && lb.center == boundsLocal_.center && lb.extents == boundsLocal_.extents)
        return bounds_;
    const Vector3 mn = lb.min(), mx = lb.max();
    const Matrix4x4& m = t->localToWorldMatrix();
    Bounds b(m.MultiplyPoint(mn), {});
    b.Encapsulate(m.MultiplyPoint({mx.x, mn.y, 0.0f}));
    b.Encapsulate(m.MultiplyPoint({mn.x, mx.y, 0.0f}));
    b.Encapsulate(m.MultiplyPoint(mx));
    boundsVersion_ = version;
    boundsLocal_ = lb;
    bounds_ = b;
    return b;
}

void SpriteRenderer::Draw(const RenderView& view, DrawList& out) const {
    if (!HasContent()) return;
    const Transform* t = transform();
    if (!t) return;
    const Matrix4x4& m = t->localToWorldMatrix();
    // A flip mirrors the rectangle about the pivot and reverses the picture's coordinates; the
    // corners keep their places, so an unrotated sprite stays a plain rectangle on screen.
    const Bounds lb = localBounds();
    const Rect r = Rect::MinMax(lb.min().x, lb.min().y, lb.max().x, lb.max().y);
    const Rect uv = sprite_->uvRect();

    // Lines of the grid in local space (left to right, bottom to top) and in uv (v down).
    float xs[4], ys[4], us[4], vs[4];
    int n = 2;
    const SpriteBorder& bd = sprite_->border;
    if (drawMode_ != SpriteDrawMode::Simple && !bd.IsZero()) {
        const float ppu = sprite_->pixelsPerUnit;
        SliceLines(r.x, r.width, (flipX_ ? bd.right : bd.left) / ppu, (flipX_ ? bd.left : bd.right) / ppu,
                   xs);
        SliceLines(r.y, r.height, (flipY_ ? bd.top : bd.bottom) / ppu, (flipY_ ? bd.bottom : bd.top) / ppu,
                   ys);
        const float tw = static_cast<float>(sprite_->texture->width()),
                    th = static_cast<float>(sprite_->texture->height());
        us[0] = uv.x;
        us[1] = uv.x + bd.left / tw;
        us[2] = uv.xMax() - bd.right / tw;
        us[3] = uv.xMax();
        vs[0] = uv.yMax();  // bottom of the picture
        vs[1] = uv.yMax() - bd.bottom / th;
        vs[2] = uv.y + bd.top / th;
        vs[3] = uv.y;
        n = 4;
    } else {
        xs[0] = r.x;
        xs[1] = r.xMax();
        ys[0] = r.y;
        ys[1] = r.yMax();
        us[0] = uv.x;
        us[1] = uv.xMax();
        vs[0] = uv.yMax();
        vs[1] = uv.y;
    }
    if (flipX_) std::reverse(us, us + n);
    if (flipY_) std::reverse(vs, vs + n);

    // At most a 4 × 4 grid: fixed arrays, no allocation.
    WorldVertex verts[16];
    int idx[54];
    size_t nv = 0, ni = 0;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            verts[nv++] = {m.MultiplyPoint({xs[i], ys[j], 0.0f}), {us[i], vs[j]}, color_};
    // Each quad as (top-left, top-right, bottom-right), (top-left, bottom-right, bottom-left):
    // the software renderer recognises that pattern as a rectangle and copies it fast.
    for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) {
            const int bl = j * n + i, br = bl + 1, tl = bl + n, tr = tl + 1;
            for (int k : {tl, tr, br, tl, br, bl}) idx[ni++] = k;
        }
    EmitWorldTriangles(view, out, {verts, nv}, {idx, ni}, sprite_->texture, sharedMaterial());
}

void SpriteRenderer::ReadFields(FieldReader& reader) {
    ReadRendererFields(reader);
    std::shared_ptr<Sprite> s;
    reader.ReadAsset("sprite", s);
    reader.Read("color", color_);
    reader.Read("flipX", flipX_);
    reader.Read("flipY", flipY_);
    SpriteDrawMode mode = drawMode_;
    reader.ReadEnum("drawMode", mode, {"Simple", "Sliced", "Tiled"});
    if (static_cast<int>(mode) < 0 || static_cast<int>(mode) > 2) {
        reader.AddError("field 'drawMode' out of range");
        mode = SpriteDrawMode::Simple;
    }
    drawMode_ = mode;
    if (s) SetSprite(std::move(s));
    Vector2 sz = size_;
    reader.Read("size", sz);
    SetSize(sz);
}

}  // namespace engine
