#pragma once
// A canvas: the root of a tree of UI objects that is drawn onto the screen.
//
// A root canvas covers the whole screen. Its RectTransform is kept at the screen size divided by
// its scale factor (from a CanvasScaler on the same object, else 1), and its world transform is
// placed so that world space is screen pixels, origin bottom-left, y up: a UI object's
// transform()->position() is its screen position, and canvas units are pixels / scaleFactor().
//
// ScreenSpaceOverlay canvases draw above everything else; ScreenSpaceCamera canvases keep their
// camera and plane distance for game code and draw after the world cameras but below every
// overlay canvas. Both are placed as above (the canvas always fills the screen). WorldSpace is
// read from templates and drawn as a camera canvas is.
//
// Draw order: camera canvases, then overlay canvases; within each by sortingOrder, then by
// hierarchy order. A nested canvas draws as part of its parent's tree unless it has
// overrideSorting, in which case it sorts by its own sortingOrder among the root canvases.
//
// Serialized fields: "renderMode" ("ScreenSpaceOverlay" | "ScreenSpaceCamera" | "WorldSpace"),
// "worldCamera" (object path of a Camera), "planeDistance", "sortingOrder", "overrideSorting",
// "referencePixelsPerUnit".

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"

namespace engine {

class Camera;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public ComponentT<Canvas> {
public:
    static constexpr std::string_view kTypeName = "Canvas";

    [[nodiscard]] RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode m) { renderMode_ = m; }
    /// The camera of a ScreenSpaceCamera canvas (kept for game code; see above).
    [[nodiscard]] Camera* worldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Camera* camera);
    [[nodiscard]] float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float d) { planeDistance_ = d; }
    [[nodiscard]] int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    /// A camera canvas with a negative sorting order lies behind its camera's world objects
    /// (they sort at order 0 and up) and is drawn right after that camera's clear.
    [[nodiscard]] bool drawsBehindWorld() const {
        return renderMode_ == RenderMode::ScreenSpaceCamera && sortingOrder_ < 0 && worldCamera_.Get();
    }
    [[nodiscard]] bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool v) { overrideSorting_ = v; }
    [[nodiscard]] float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v > 0 ? v : 100.0f; }

    /// No enabled canvas above it.
    [[nodiscard]] bool isRootCanvas() const;
    [[nodiscard]] Canvas* rootCanvas() const;
    /// Draws and sorts as its own canvas (a root, or nested with overrideSorting).
    [[nodiscard]] bool drawsSeparately() const { return isRootCanvas() || overrideSorting_; }
    /// Screen pixels per canvas unit (the root canvas's).
    [[nodiscard]] float scaleFactor() const;
    /// For a root canvas without a CanvasScaler.
    void SetScaleFactor(float f) { ownScaleFactor_ = f > 0 ? f : 1.0f; }
    /// The canvas rectangle in screen pixels (origin bottom-left).
    [[nodiscard]] Rect pixelRect() const;
    /// The screen's safe area (Screen::safeArea) in this canvas's local units, relative to the
    /// canvas rect's lower-left corner.
    [[nodiscard]] Rect safeAreaInCanvas() const;
    /// Place in the last draw pass (0 is drawn first); -1 when not drawn.
    [[nodiscard]] int renderOrder() const { return renderOrder_; }
    void SetRenderOrder(int order) { renderOrder_ = order; }

    /// Places root canvases and rebuilds dirty layouts now (the frame does it before raycasts
    /// and before drawing).
    static void ForceUpdateCanvases();
    /// Enabled canvases that draw separately, in draw order.
    [[nodiscard]] static std::vector<Canvas*> SortedCanvases();
    /// The same into `out` (cleared first); allocates nothing once `out` and the canvases'
    /// count have settled.
    static void GetSortedCanvases(std::vector<Canvas*>& out);
    /// Keeps a root canvas's rect and transform on the screen; called by the update pass.
    void UpdatePlacement();

    void OnEnable() override;
    void OnDisable() override;
    void ReadFields(FieldReader& reader) override;
    void RemapReferences(const Remap& map) override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Handle<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float referencePixelsPerUnit_ = 100.0f;
    float ownScaleFactor_ = 1.0f;
    int renderOrder_ = -1;
};

}  // namespace engine
