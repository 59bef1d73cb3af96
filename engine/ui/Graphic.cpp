/*
 * Keeps a graphic's cached mesh, its tint fade and its hit test. Setters and hierarchy or size
 * callbacks only raise the dirty flag; the rebuild waits until GetMesh is called, which runs
 * OnPopulateMesh, then the mesh modifiers on the same object, then OnMeshRebuilt. The fade runs
 * beside this: Update moves the tint, which drawColor multiplies in, and the mesh is not marked
 * dirty for it.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiCast.h"

namespace engine {

// The mesh, the dirty flag, the depth and a running fade are left at their defaults, so a copy
// builds its own mesh on first use. A copy made in mid-fade keeps the tint of that moment and
// stays there.
Graphic::Graphic(const Graphic& other)
    : Component(other),
      color_(other.color_),
      raycastTarget_(other.raycastTarget_),
      material_(other.material_),
      fadeColor_(other.fadeColor_) {}

// The default mesh carries this colour in its vertices, so a change needs a rebuild, unlike a
// change of the tint.
void Graphic::SetColor(Color c) {
    if (color_ == c) return;
    color_ = c;
    SetVerticesDirty();
}

void Graphic::SetMaterial(std::shared_ptr<Material> m) {
    if (material_ == m) return;
    material_ = std::move(m);
    SetMaterialDirty();
}

RectTransform* Graphic::rectTransform() const {
    return ui_detail::RectOf(gameObject());
}

Canvas* Graphic::canvas() const {
    for (GameObject* g = gameObject(); g; g = g->parent())
        if (auto* c = ui_detail::UiFind<Canvas>(g); c && c->enabled()) return c;
    return nullptr;
}

void Graphic::SetAllDirty() {
    SetVerticesDirty();
    SetLayoutDirty();
}

void Graphic::SetLayoutDirty() {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

// Channels that are not selected keep their present tint: from (1, 1, 1, 0.5), a target of (1, 0,
// 0, 1) without alpha ends at (1, 0, 0, 0.5). A new call replaces a running fade and starts from
// the tint as it stands.
void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    if (!useRGB && !useAlpha) return;
    Color to = fadeColor_;
    if (useRGB) to = Color{target.r, target.g, target.b, to.a};
    if (useAlpha) to.a = target.a;
    fadeRGB_ = useRGB;
    fadeAlpha_ = useAlpha;
    if (duration <= 0.0f) {
        fading_ = false;
        fadeColor_ = to;
        return;
    }
    fadeFrom_ = fadeColor_;
    fadeTo_ = to;
    fadeDuration_ = duration;
    fadeElapsed_ = 0.0f;
    fadeUnscaled_ = ignoreTimeScale;
    fading_ = true;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(Color{1, 1, 1, alpha}, duration, ignoreTimeScale, true, false);
}

// A fade that drives alpha would overwrite this value on the next Update, so it ends here,
// together with its RGB part if it has one.
void Graphic::SetCanvasAlpha(float alpha) {
    fadeColor_.a = alpha;
    if (fading_ && fadeAlpha_) fading_ = false;
}

void Graphic::AdvanceFade(float dt) {
    fadeElapsed_ += dt;
    // The clamp stops a long frame from overshooting: 0.6 s elapsed of a 0.5 s fade gives 1.2,
    // which becomes 1 and ends the fade.
    float t = fadeDuration_ > 0.0f ? std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f) : 1.0f;
    fadeColor_ = Color::Lerp(fadeFrom_, fadeTo_, t);
    if (t >= 1.0f) fading_ = false;
}

void Graphic::Update() {
    if (fading_) AdvanceFade(fadeUnscaled_ ? Time::unscaledDeltaTime : Time::deltaTime);
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    // Inside the screen quad of the rect's corners; a quad squashed to nothing (scale 0 during a
    // pop-in) is never hit.
    Vector3 c[4];
    rt->GetWorldCorners(c);
    float sign = 0.0f;
    for (int i = 0; i < 4; ++i) {
        Vector2 a = c[i].xy(), b = c[(i + 1) % 4].xy();
        // The sign tells on which side of edge a-b the point lies. All non-zero signs must agree,
        // whichever way the corners wind, so mirrored rects can be hit too.
        float cross = (b.x - a.x) * (screenPoint.y - a.y) - (b.y - a.y) * (screenPoint.x - a.x);
        float edge = (b - a).sqrMagnitude();
        // An edge of zero length gives a cross of 0 for any point, which the next line would let
        // through. The value compared is a squared length.
        if (edge <= 1e-12f) return false;
        if (cross == 0.0f) continue;  // on the edge counts as inside
        if (sign == 0.0f)
            sign = cross > 0 ? 1.0f : -1.0f;
        else if ((cross > 0) != (sign > 0))
            return false;
    }
    return true;
}

Rect Graphic::GetPixelAdjustedRect() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->rect() : Rect{};
}

const VertexHelper& Graphic::GetMesh(float pixelScale) {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    if (verticesDirty_ || !(r == meshRect_) || pixelScale != pixelScale_) {
        // Cleared before building, so a dirty mark raised during the build survives to the next
        // call. The pixel scale is also stored first, so OnPopulateMesh can read it through
        // pixelScale().
        verticesDirty_ = false;
        meshRect_ = r;
        pixelScale_ = pixelScale;
        mesh_.Clear();
        OnPopulateMesh(mesh_);
        // Modifiers run in component order, each on the mesh the one before it left.
        if (GameObject* go = gameObject())
            for (const auto& c : go->components())
                if (auto* m = ui_detail::UiCast<IMeshModifier>(c.get());
                    m && c->enabled() && !c->IsDestroying())
                    m->ModifyMesh(mesh_);
        OnMeshRebuilt();
    }
    return mesh_;
}

void Graphic::AddRectQuad(VertexHelper& vh, const Rect& r, const Rect& uv, Color c) const {
    // uv: x,y the top-left corner (v down), as DrawList takes it.
    UIVertex q[4];
    // The bottom vertices take the larger v because v runs down: with uv {0, 0, 1, 1} the
    // bottom-left corner gets (0, 1).
    q[0] = {{r.xMin(), r.yMin(), 0}, c, {uv.x, uv.y + uv.height}};
    q[1] = {{r.xMin(), r.yMax(), 0}, c, {uv.x, uv.y}};
    q[2] = {{r.xMax(), r.yMax(), 0}, c, {uv.x + uv.width, uv.y}};
    q[3] = {{r.xMax(), r.yMin(), 0}, c, {uv.x + uv.width, uv.y + uv.height}};
    vh.AddUIVertexQuad(q);
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    AddRectQuad(vh, rt->rect(), Rect{0, 0, 1, 1}, color_);
}

void Graphic::OnEnable() {
    SetAllDirty();
}

// Resets the depth to the "not drawn" value, as no canvas pass will renew it while disabled.
void Graphic::OnDisable() {
    depth_ = -1;
    SetLayoutDirty();
}

void Graphic::OnRectTransformDimensionsChange() {
    SetVerticesDirty();
}

void Graphic::OnTransformParentChanged() {
    SetAllDirty();
}

// Writes the fields directly instead of through the setters, so one SetAllDirty at the end covers
// them.
void Graphic::ReadFields(FieldReader& reader) {
    reader.Read("color", color_);
    reader.Read("raycastTarget", raycastTarget_);
    reader.ReadAsset("material", material_);
    SetAllDirty();
}

void MaskableGraphic::ReadFields(FieldReader& reader) {
    Graphic::ReadFields(reader);
    reader.Read("maskable", maskable_);
}

}  // namespace engine
