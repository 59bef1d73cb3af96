#pragma once
// The base of everything a canvas draws: a colour, a material, whether it catches pointer hits,
// and a mesh in local space that is rebuilt only when something changed (the dirty flag).
//
// The drawn colour is color × the cross-fade colour × the alpha of the enclosing canvas groups.
// The cross-fade colour is separate from `color` (as a renderer tint): CrossFadeAlpha and
// CrossFadeColor animate it over time, buttons tint through it, and a duration of 0 sets it at
// once.
//
// Serialized fields: "color", "raycastTarget", "material" (asset), "maskable" (MaskableGraphic).

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Canvas;

/// Implemented by effects that change a graphic's mesh after it is built (Shadow, Outline, ...).
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

class Graphic : public Component {
public:
    Graphic() = default;
    Graphic(const Graphic& other);

    [[nodiscard]] Color color() const { return color_; }
    virtual void SetColor(Color c);
    [[nodiscard]] bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }
    [[nodiscard]] const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> m);
    /// The texture the mesh's default section draws with; nullptr draws plain colour.
    [[nodiscard]] virtual std::shared_ptr<Texture2D> mainTexture() const { return nullptr; }

    [[nodiscard]] RectTransform* rectTransform() const;
    /// The nearest enabled canvas above (or on) this object; nullptr outside any canvas.
    [[nodiscard]] Canvas* canvas() const;

    void SetAllDirty();
    void SetVerticesDirty() { verticesDirty_ = true; }
    /// Tells the layout system that this graphic's preferred size may have changed.
    void SetLayoutDirty();
    void SetMaterialDirty() { verticesDirty_ = true; }
    [[nodiscard]] bool IsDirty() const { return verticesDirty_; }

    // Cross-fade (the renderer tint).
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha,
                        bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    [[nodiscard]] Color crossFadeColor() const { return fadeColor_; }
    /// Sets the tint's alpha at once (stops a running alpha fade).
    void SetCanvasAlpha(float alpha);

    /// The colour drawn before canvas groups: color × cross-fade colour.
    [[nodiscard]] Color drawColor() const { return color_ * fadeColor_; }

    /// True when the screen point (pixels, origin bottom-left) lies on this graphic's rect.
    [[nodiscard]] virtual bool Raycast(Vector2 screenPoint) const;
    /// Draw order index from the last canvas pass; -1 when it was not drawn.
    [[nodiscard]] int depth() const { return depth_; }
    [[nodiscard]] Rect GetPixelAdjustedRect() const;
    virtual void SetNativeSize() {}

    /// The mesh in local space, rebuilt when dirty or when the rect or the pixel scale changed.
    /// `pixelScale` is screen pixels per local unit (text rasterises at that size).
    const VertexHelper& GetMesh(float pixelScale = 1.0f);
    /// Screen pixels per local unit used for the current mesh.
    [[nodiscard]] float pixelScale() const { return pixelScale_; }

    void ReadFields(FieldReader& reader) override;

    // Engine use: the canvas pass records draw order here.
    void SetDepth(int d) { depth_ = d; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnRectTransformDimensionsChange() override;
    void OnTransformParentChanged() override;

protected:
    /// Builds the mesh; the default is one quad over the rect in `color`.
    virtual void OnPopulateMesh(VertexHelper& vh);
    /// Called after the mesh is rebuilt (a text updates its cached layout here).
    virtual void OnMeshRebuilt() {}
    void AddRectQuad(VertexHelper& vh, const Rect& r, const Rect& uv, Color c) const;

    Color color_ = Color::white();
    bool raycastTarget_ = true;
    std::shared_ptr<Material> material_;

private:
    void AdvanceFade(float dt);

    VertexHelper mesh_;
    bool verticesDirty_ = true;
    Rect meshRect_;
    float pixelScale_ = 0.0f;
    int depth_ = -1;

    Color fadeColor_ = Color::white();
    Color fadeFrom_ = Color::white();
    Color fadeTo_ = Color::white();
    float fadeDuration_ = 0.0f;
    float fadeElapsed_ = 0.0f;
    bool fading_ = false;
    bool fadeUnscaled_ = false;
    bool fadeAlpha_ = true;
    bool fadeRGB_ = true;
};

/// A graphic that masks (RectMask2D, Mask) can clip.
class MaskableGraphic : public Graphic {
public:
    [[nodiscard]] bool maskable() const { return maskable_; }
    void SetMaskable(bool v) { maskable_ = v; }
    void ReadFields(FieldReader& reader) override;

private:
    bool maskable_ = true;
};

}  // namespace engine
