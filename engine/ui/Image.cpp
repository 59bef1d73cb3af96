/*
 * Turns a sprite, or a plain colour, into the triangles of one UI element. The property setters
 * store a changed value and mark the graphic dirty; the geometry is made in OnPopulateMesh, which
 * picks a generator by type_. Generators work in two spaces at once: canvas units from DrawingRect
 * for positions, and sprite fractions that SpriteUv turns into texture coordinates. Borders and
 * tiles are converted from sprite pixels with MultipliedPixelsPerUnit, while preferred and native
 * sizes leave the multiplier out. Sprite data is taken through activeSprite(), so an override
 * changes sizes and borders as well as the picture.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// Maps a point of the sprite given as fractions (0..1, y up from the sprite's bottom) to the
// DrawList uv of the texture (v down).
struct SpriteUv {
    Rect uv{0, 0, 1, 1};
    // Flipping fy reconciles the two y directions: with the default uv, At(0, 0) gives (0, 1), the
    // texture's bottom left, and At(1, 1) gives (1, 0).
    [[nodiscard]] Vector2 At(float fx, float fy) const {
        return {uv.x + fx * uv.width, uv.y + (1.0f - fy) * uv.height};
    }
};

// Without a sprite or texture the uv stays the full 0..1 rect, so plain-coloured images can use
// the same generators.
SpriteUv UvOf(const Sprite* s) {
    SpriteUv m;
    if (s && s->texture) m.uv = s->uvRect();
    return m;
}

// Corners go lower left, upper left, upper right, lower right; a corner's position and uv must
// stay paired if this order changes.
void AddQuad(VertexHelper& vh, Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1, Color c) {
    // p0 lower-left, p1 upper-right; uv0 / uv1 the matching texture points.
    UIVertex q[4];
    q[0] = {{p0.x, p0.y, 0}, c, {uv0.x, uv0.y}};
    q[1] = {{p0.x, p1.y, 0}, c, {uv0.x, uv1.y}};
    q[2] = {{p1.x, p1.y, 0}, c, {uv1.x, uv1.y}};
    q[3] = {{p1.x, p0.y, 0}, c, {uv1.x, uv0.y}};
    vh.AddUIVertexQuad(q);
}

constexpr float kDeg = 3.14159265358979f / 180.0f;

// Where the ray from `c` at `angle` (degrees) leaves the unit square.
Vector2 SquareExit(Vector2 c, float angle) {
    // t is the distance to the nearest side the ray heads for. From (0.5, 0.5) at 45 degrees both
    // sides give 0.5 / 0.7071 = 0.7071, so the exit is the corner (1, 1).
    float dx = std::cos(angle * kDeg), dy = std::sin(angle * kDeg);
    // The cosine of 90 degrees comes out near -4e-8 in float, not 0. With c.x = 0 that stray sign
    // would make t = -c.x / dx = 0 and return the centre itself instead of the far side.
    if (std::fabs(dx) < 1e-6f) dx = 0.0f;
    if (std::fabs(dy) < 1e-6f) dy = 0.0f;
    float t = 1e9f;
    if (dx > 0) t = std::min(t, (1.0f - c.x) / dx);
    if (dx < 0) t = std::min(t, -c.x / dx);
    if (dy > 0) t = std::min(t, (1.0f - c.y) / dy);
    if (dy < 0) t = std::min(t, -c.y / dy);
    if (t > 1e8f) t = 0.0f;
    Vector2 p{c.x + dx * t, c.y + dy * t};
    // Rounding can leave the point slightly outside the square; the clamp keeps positions and uvs
    // within the sprite.
    return {std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f)};
}

// Angles run counterclockwise with 0 to the right and 90 up; the fillable range goes from rangeMin
// to rangeMin + sweep.
struct RadialSpec {
    Vector2 center;
    float rangeMin;  // degrees
    float sweep;
};

RadialSpec RadialFor(Image::FillMethod method, int origin) {
    switch (method) {
        case Image::FillMethod::Radial90: {
            // Ordered like Origin90, each range covering the square as seen from its corner:
            // TopLeft sits at (0, 1) and spans -90 to 0, from straight down to straight right. An
            // origin outside 0..3 is clamped to the nearest entry.
            static constexpr RadialSpec k[4] = {
                {{0, 0}, 0, 90}, {{0, 1}, -90, 90}, {{1, 1}, 180, 90}, {{1, 0}, 90, 90}};
            return k[std::clamp(origin, 0, 3)];
        }
        case Image::FillMethod::Radial180: {
            static constexpr RadialSpec k[4] = {
                {{0.5f, 0}, 0, 180}, {{0, 0.5f}, -90, 180}, {{0.5f, 1}, 180, 180}, {{1, 0.5f}, 90, 180}};
            return k[std::clamp(origin, 0, 3)];
        }
        // Radial360 lands here; GenerateFilled deals with Horizontal and Vertical before asking
        // for a spec.
        default: {
            // The full turn starts at the origin's direction.
            static constexpr float start[4] = {-90, 0, 90, 180};
            return {{0.5f, 0.5f}, start[std::clamp(origin, 0, 3)], 360};
        }
    }
}

}  // namespace

void Image::SetSprite(std::shared_ptr<Sprite> s) {
    if (sprite_ == s) return;
    sprite_ = std::move(s);
    SetAllDirty();
}

void Image::SetOverrideSprite(std::shared_ptr<Sprite> s) {
    if (overrideSprite_ == s) return;
    overrideSprite_ = std::move(s);
    SetAllDirty();
}

void Image::SetType(Type t) {
    if (type_ == t) return;
    type_ = t;
    // The type decides what preferredWidth and preferredHeight return, so more than the vertices
    // is out of date.
    SetAllDirty();
}

void Image::SetPreserveAspect(bool v) {
    if (preserveAspect_ == v) return;
    preserveAspect_ = v;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool v) {
    if (fillCenter_ == v) return;
    fillCenter_ = v;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod m) {
    if (fillMethod_ == m) return;
    fillMethod_ = m;
    // An origin index means a different place for each method, so the old one is dropped. Callers
    // must therefore set the method first and the origin after it.
    fillOrigin_ = 0;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // NaN would pass through clamp unchanged and, being unequal to itself, would defeat the early
    // return below on each call.
    float a = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
    if (fillAmount_ == a) return;
    fillAmount_ = a;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool v) {
    if (fillClockwise_ == v) return;
    fillClockwise_ = v;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
    if (fillOrigin_ == origin) return;
    fillOrigin_ = origin;
    SetVerticesDirty();
}

void Image::SetPixelsPerUnitMultiplier(float v) {
    // The floor keeps the later divisions away from zero. The argument order matters: std::max
    // returns its first argument when the second is NaN, so NaN becomes 0.01 too.
    v = std::max(0.01f, v);
    if (pixelsPerUnitMultiplier_ == v) return;
    pixelsPerUnitMultiplier_ = v;
    SetAllDirty();
}

// A sprite with 200 pixels per unit on a canvas with reference 100 gives 2, so 64 sprite pixels
// cover 32 canvas units. The result is always positive, falling back to 1, because callers divide
// by it.
float Image::pixelsPerUnit() const {
    float spritePpu = activeSprite() ? activeSprite()->pixelsPerUnit : 100.0f;
    float reference = 100.0f;
    if (Canvas* c = canvas()) reference = c->referencePixelsPerUnit();
    float ppu = reference > 0 ? spritePpu / reference : 1.0f;
    return ppu > 0 ? ppu : 1.0f;
}

float Image::MultipliedPixelsPerUnit() const {
    return pixelsPerUnit() * pixelsPerUnitMultiplier_;
}

bool Image::hasBorder() const {
    return activeSprite() && !activeSprite()->border.IsZero();
}

std::shared_ptr<Texture2D> Image::mainTexture() const {
    return activeSprite() ? activeSprite()->texture : nullptr;
}

void Image::SetNativeSize() {
    const Sprite* s = activeSprite().get();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    float ppu = pixelsPerUnit();
    // With both anchors at one point the size delta is the whole size; with stretched anchors it
    // would be added to the span between them.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({s->rect.width / ppu, s->rect.height / ppu});
    SetAllDirty();
}

float Image::preferredWidth() const {
    const Sprite* s = activeSprite().get();
    if (!s) return 0.0f;
    // These types can stretch or repeat their middle, so only the borders count: 10 left and 10
    // right at 1 pixel per unit ask for 20. A sprite without borders asks for 0.
    if (type_ == Type::Sliced || type_ == Type::Tiled)
        return (s->border.left + s->border.right) / pixelsPerUnit();
    return s->rect.width / pixelsPerUnit();
}

float Image::preferredHeight() const {
    const Sprite* s = activeSprite().get();
    if (!s) return 0.0f;
    if (type_ == Type::Sliced || type_ == Type::Tiled)
        return (s->border.bottom + s->border.top) / pixelsPerUnit();
    return s->rect.height / pixelsPerUnit();
}

// Shrinks the side that is too long for the sprite's ratio and moves the rect so that the pivot
// point stays put. A square sprite in a 200 x 100 rect with pivot.x 0.5 becomes 100 wide, with x
// moved by (200 - 100) * 0.5 = 50. Empty rects and sprites return early, before the divisions.
Rect Image::DrawingRect(bool preserve) const {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    const Sprite* s = activeSprite().get();
    if (!preserve || !s || s->rect.width <= 0 || s->rect.height <= 0 || r.width <= 0 || r.height <= 0)
        return r;
    Vector2 pivot = rt->pivot();
    float spriteRatio = s->rect.width / s->rect.height;
    float rectRatio = r.width / r.height;
    if (spriteRatio > rectRatio) {
        float old = r.height;
        r.height = r.width / spriteRatio;
        r.y += (old - r.height) * pivot.y;
    } else {
        float old = r.width;
        r.width = r.height * spriteRatio;
        r.x += (old - r.width) * pivot.x;
    }
    return r;
}

void Image::GenerateSimple(VertexHelper& vh, const Sprite* s) {
    Rect r = DrawingRect(preserveAspect_);
    SpriteUv m = UvOf(s);
    AddQuad(vh, r.min(), r.max(), m.At(0, 0), m.At(1, 1), color_);
}

void Image::GenerateSliced(VertexHelper& vh, const Sprite& s) {
    Rect r = DrawingRect(false);
    float ppu = MultipliedPixelsPerUnit();
    // Order is left, bottom, right, top, so b[axis] and b[axis + 2] are the opposite borders of
    // one axis.
    float b[4] = {s.border.left / ppu, s.border.bottom / ppu, s.border.right / ppu, s.border.top / ppu};
    for (int axis = 0; axis < 2; ++axis) {
        float size = axis == 0 ? r.width : r.height;
        float combined = b[axis] + b[axis + 2];
        if (size < combined && combined > 0) {
            // Borders of 20 and 40 in a width of 30 get the ratio 0.5 and become 10 and 20, so the
            // inner cut lines meet instead of crossing.
            float ratio = size / combined;
            b[axis] *= ratio;
            b[axis + 2] *= ratio;
        }
    }
    float xs[4] = {r.xMin(), r.xMin() + b[0], r.xMax() - b[2], r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + b[1], r.yMax() - b[3], r.yMax()};
    float sw = s.rect.width > 0 ? s.rect.width : 1.0f, sh = s.rect.height > 0 ? s.rect.height : 1.0f;
    // The uv cuts use the unscaled borders: a shrunken corner still shows its whole part of the
    // sprite, only smaller.
    float us[4] = {0, s.border.left / sw, 1 - s.border.right / sw, 1};
    float vs[4] = {0, s.border.bottom / sh, 1 - s.border.top / sh, 1};
    SpriteUv m = UvOf(&s);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            if (!fillCenter_ && x == 1 && y == 1) continue;
            // Zero borders, or borders that meet, leave cells with no area; they add no quads.
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            AddQuad(vh, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, m.At(us[x], vs[y]),
                    m.At(us[x + 1], vs[y + 1]), color_);
        }
}

void Image::GenerateTiled(VertexHelper& vh, const Sprite& s) {
    Rect r = DrawingRect(false);
    float ppu = MultipliedPixelsPerUnit();
    float tw = s.rect.width / ppu, th = s.rect.height / ppu;
    if (tw <= 0 || th <= 0 || r.width <= 0 || r.height <= 0) return;
    // Enough tiles, but bounded so a tiny sprite on a huge rect can't explode the mesh.
    constexpr int kMaxTiles = 4096;
    if ((r.width / tw) * (r.height / th) > kMaxTiles) {
        // Both sides grow by the square root of the excess, which keeps the tile's proportions.
        // For 16384 tiles k is 2, and tiles twice as wide and high bring the count back to 4096.
        float k = std::sqrt((r.width / tw) * (r.height / th) / kMaxTiles);
        tw *= k;
        th *= k;
    }
    SpriteUv m = UvOf(&s);
    // The small tolerance stops accumulated rounding in y from adding a sliver of a row at the top
    // edge; the inner loop does the same for columns.
    for (float y = r.yMin(); y < r.yMax() - 1e-4f; y += th) {
        float y1 = std::min(y + th, r.yMax());
        for (float x = r.xMin(); x < r.xMax() - 1e-4f; x += tw) {
            float x1 = std::min(x + tw, r.xMax());
            // A cut tile shows the matching part of the sprite instead of squeezing all of it.
            // Tiles 40 wide over a width of 100 end with a piece of 20, whose uv stops at 0.5.
            AddQuad(vh, {x, y}, {x1, y1}, m.At(0, 0), m.At((x1 - x) / tw, (y1 - y) / th), color_);
        }
    }
}

void Image::GenerateFilled(VertexHelper& vh, const Sprite* s) {
    if (fillAmount_ <= 0.0f) return;
    Rect r = DrawingRect(preserveAspect_);
    SpriteUv m = UvOf(s);
    auto pos = [&](Vector2 f) { return Vector2{r.x + f.x * r.width, r.y + f.y * r.height}; };
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        Vector2 f0{0, 0}, f1{1, 1};
        int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
        // With amount 0.25 the origin 1 fills 0.75..1; any other origin value fills 0..0.25. The
        // uvs use the same fractions, so the sprite is uncovered, not squashed.
        bool fromEnd = fillOrigin_ == 1;
        float& lo = axis == 0 ? f0.x : f0.y;
        float& hi = axis == 0 ? f1.x : f1.y;
        if (fromEnd)
            lo = 1.0f - fillAmount_;
        else
            hi = fillAmount_;
        AddQuad(vh, pos(f0), pos(f1), m.At(f0.x, f0.y), m.At(f1.x, f1.y), color_);
        return;
    }
    RadialSpec spec = RadialFor(fillMethod_, fillOrigin_);
    float dir = fillClockwise_ ? -1.0f : 1.0f;  // clockwise on screen turns the angle down (y is up)
    // A clockwise fill begins at the upper end of the range. Radial90 from BottomLeft at amount
    // 0.75 starts at 90 degrees, sweeps 67.5 and ends at 22.5, passing the corner (1, 1) on the
    // way.
    float start = fillClockwise_ ? spec.rangeMin + spec.sweep : spec.rangeMin;
    float amount = spec.sweep * fillAmount_;
    std::vector<Vector2> outline;
    outline.push_back(SquareExit(spec.center, start));
    // The square's corners the sweep passes, in sweep order.
    struct Corner {
        float rel;
        Vector2 p;
    };
    std::vector<Corner> corners;
    const Vector2 square[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (Vector2 q : square) {
        Vector2 d = q - spec.center;
        // For Radial90 the centre is itself a corner and has no direction from there.
        if (d.sqrMagnitude() < 1e-10f) continue;
        float a = std::atan2(d.y, d.x) / kDeg;
        // rel is how far into the sweep the corner lies. fmod keeps the sign of its input, so -45
        // has to be wrapped to 315.
        float rel = std::fmod((a - start) * dir, 360.0f);
        if (rel < 0) rel += 360.0f;
        // Corners at either end of the sweep are left out, since the SquareExit points already
        // stand there and would make empty triangles.
        if (rel > 1e-3f && rel < amount - 1e-3f) corners.push_back({rel, q});
    }
    std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.rel < b.rel; });
    for (const Corner& c : corners) outline.push_back(c.p);
    outline.push_back(SquareExit(spec.center, start + dir * amount));

    // Indices are relative to what the helper already holds, so the count is taken before the
    // centre is added.
    int centerIndex = vh.currentVertCount();
    Vector2 cp = pos(spec.center);
    Vector2 cuv = m.At(spec.center.x, spec.center.y);
    vh.AddVert({cp.x, cp.y, 0}, color_, cuv);
    for (Vector2 f : outline) {
        Vector2 p = pos(f);
        vh.AddVert({p.x, p.y, 0}, color_, m.At(f.x, f.y));
    }
    // A fan around the centre: n outline points give n - 1 triangles.
    for (size_t i = 0; i + 1 < outline.size(); ++i) {
        int a = centerIndex + 1 + static_cast<int>(i);
        vh.AddTriangle(centerIndex, a, a + 1);
    }
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    const Sprite* s = activeSprite().get();
    switch (type_) {
        case Type::Simple:
            GenerateSimple(vh, s);
            break;
        case Type::Sliced:
            // Without a border there is nothing to slice, and the simple path also honours
            // preserveAspect_, which GenerateSliced ignores.
            if (s && hasBorder())
                GenerateSliced(vh, *s);
            else
                GenerateSimple(vh, s);
            break;
        case Type::Tiled:
            if (s)
                GenerateTiled(vh, *s);
            else
                GenerateSimple(vh, s);
            break;
        case Type::Filled:
            GenerateFilled(vh, s);
            break;
    }
}

void Image::ReadFields(FieldReader& reader) {
    MaskableGraphic::ReadFields(reader);
    reader.ReadAsset("sprite", sprite_);
    reader.ReadEnum("type", type_, {"Simple", "Sliced", "Tiled", "Filled"});
    reader.Read("preserveAspect", preserveAspect_);
    reader.Read("fillCenter", fillCenter_);
    reader.ReadEnum("fillMethod", fillMethod_,
                    {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"});
    reader.Read("fillAmount", fillAmount_);
    // Fields are read straight into the members, so the limits the setters enforce have to be
    // applied again here. Bypassing SetFillMethod also keeps the origin from being reset.
    fillAmount_ = std::isnan(fillAmount_) ? 0.0f : std::clamp(fillAmount_, 0.0f, 1.0f);
    reader.Read("fillClockwise", fillClockwise_);
    reader.Read("fillOrigin", fillOrigin_);
    reader.Read("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier_);
    pixelsPerUnitMultiplier_ = std::max(0.01f, pixelsPerUnitMultiplier_);
    SetAllDirty();
}

}  // namespace engine
