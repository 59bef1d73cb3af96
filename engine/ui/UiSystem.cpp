#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/Singletons.h"
#include "engine/input/InputSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

namespace {

// Nothing here clears this flag, so the input system and the reset hook are added once; the
// overlay flag goes back to false when the singletons are dropped.
bool g_registered = false;
bool g_overlayInstalled = false;
constexpr int kOverlayOrder = 100;

// The overlay pass lives in the render pipeline, which tests may drop and remake
// (SingletonRegistry): reinstall it whenever the pipeline was remade.
void EnsureOverlayPass() {
    if (g_overlayInstalled) return;
    g_overlayInstalled = true;
    RenderPipeline& pipeline = RenderPipeline::Instance();
    pipeline.AddOverlayPass(kOverlayOrder, [](DrawList& list) {
        // Headless runs without pictures skip the drawing (and the text rasterising).
        if (RenderPipeline::Instance().backend().drawsNothing()) return;
        UiSystem::Draw(list);
    });
    pipeline.AddBackdropPass([](const Camera& camera, DrawList& list) {
        if (RenderPipeline::Instance().backend().drawsNothing()) return;
        UiSystem::DrawBehindWorld(camera, list);
    });
    SingletonRegistry::Add([] { g_overlayInstalled = false; });
}

// Appends one draw command per non-empty mesh section. A graphic that is fully transparent, has no
// RectTransform or has no indices adds nothing.
void EmitGraphic(Graphic& g, const ui_detail::WalkState& st, DrawList& list, float screenH,
                 float pixelScale) {
    Color tint = g.crossFadeColor();
    // Fade and inherited alpha multiply: 0.5 and 0.5 draw at 0.25.
    tint.a *= st.alpha;
    if (tint.a <= 0.0f) return;
    RectTransform* rt = g.rectTransform();
    if (!rt) return;
    const VertexHelper& mesh = g.GetMesh(pixelScale);
    if (mesh.currentIndexCount() == 0) return;
    const Matrix4x4& m = rt->localToWorldMatrix();
    const auto& verts = mesh.vertices();
    // Screen positions, y down; a graphic wholly outside its clip is dropped.
    thread_local std::vector<Vector2> screen;
    // The buffer keeps its capacity between calls, which saves an allocation per graphic.
    screen.resize(verts.size());
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (size_t i = 0; i < verts.size(); ++i) {
        Vector3 w = m.MultiplyPoint(verts[i].position);
        // Only the stored position is flipped; the bounds below stay y up because st.clip is y up.
        // With a screen height of 1080, a y of 1000 becomes 80.
        screen[i] = {w.x, screenH - w.y};
        x0 = std::min(x0, w.x);
        x1 = std::max(x1, w.x);
        y0 = std::min(y0, w.y);
        y1 = std::max(y1, w.y);
    }
    // Strict comparisons: a graphic that just touches the clip edge is still drawn.
    if (st.clipped &&
        (x1 < st.clip.xMin() || x0 > st.clip.xMax() || y1 < st.clip.yMin() || y0 > st.clip.yMax()))
        return;
    // The flipped rect starts at the old top edge. On a 1080 high screen, a clip with y 100 and
    // height 200 has yMax 300, so it becomes y 780 with the same height.
    Rect clipDown{st.clip.x, screenH - st.clip.yMax(), st.clip.width, st.clip.height};
    const auto& indices = mesh.indices();
    for (const VertexHelper::Section& sec : mesh.sections()) {
        if (sec.indexCount <= 0) continue;
        // Finds the span of vertices this section uses, so the command copies just those. Indices
        // 8 to 11 give lo 8 and hi 11, hence four vertices, and are rebased to 0 to 3 below.
        int lo = 1 << 30, hi = -1;
        for (int k = 0; k < sec.indexCount; ++k) {
            int idx = indices[static_cast<size_t>(sec.firstIndex + k)];
            lo = std::min(lo, idx);
            hi = std::max(hi, idx);
        }
        DrawCommand& cmd = list.Add();
        cmd.texture = sec.useMainTexture ? g.mainTexture() : sec.texture;
        cmd.material = g.material();
        cmd.vertices.reserve(static_cast<size_t>(hi - lo + 1));
        for (int v = lo; v <= hi; ++v) {
            const UIVertex& uv = verts[static_cast<size_t>(v)];
            cmd.vertices.push_back({screen[static_cast<size_t>(v)], uv.uv, uv.color * tint});
        }
        cmd.indices.reserve(static_cast<size_t>(sec.indexCount));
        for (int k = 0; k < sec.indexCount; ++k)
            cmd.indices.push_back(indices[static_cast<size_t>(sec.firstIndex + k)] - lo);
        cmd.clipped = st.clipped;
        if (st.clipped) cmd.clip = clipDown;
    }
}

}  // namespace

std::vector<Handle<Canvas>>& UiSystem::Canvases() {
    static std::vector<Handle<Canvas>> canvases;
    return canvases;
}

void UiSystem::EnsureRegistered() {
    EnsureOverlayPass();
    if (g_registered) return;
    g_registered = true;
    // Input first, so the event system reads this frame's input.
    InputSystem::EnsureRegistered();
    Engine::Instance().AddSystem(Phase::Input, "ui events", [] {
        // Checked every frame, so a remade pipeline gets its passes back without a new canvas
        // having to register.
        EnsureOverlayPass();
        PerformUpdate();
        if (EventSystem* es = EventSystem::current()) es->Process();
    });
    Engine::Instance().AddResetHook([] { Reset(); });
}

void UiSystem::PerformUpdate() {
    auto& list = Canvases();
    list.erase(std::remove_if(list.begin(), list.end(), [](const Handle<Canvas>& h) { return !h; }),
               list.end());
    // A placement may add or remove canvases: walk a snapshot, kept between frames (a nested
    // update takes one of its own).
    static int depth = 0;
    thread_local std::vector<Handle<Canvas>> kept;
    std::vector<Handle<Canvas>> own;
    ++depth;
    auto& snapshot = depth == 1 ? kept : own;
    snapshot.assign(list.begin(), list.end());
    for (auto& h : snapshot)
        if (Canvas* c = h.Get(); c && c->isActiveAndEnabled() && !c->IsDestroying()) c->UpdatePlacement();
    snapshot.clear();
    --depth;
    LayoutRebuilder::RebuildDirty();
}

namespace {

// One canvas tree in draw order; `emit` false only numbers its graphics (the raycast order).
void DrawCanvas(Canvas& canvas, DrawList& list, bool emit) {
    const float screenH = static_cast<float>(Screen::height());
    const float pixelScale = canvas.scaleFactor();
    int depth = 0;
    auto enter = [](GameObject*, const ui_detail::WalkState&) { return true; };
    auto visit = [&](Graphic& g, const ui_detail::WalkState& st, bool hidden) {
        // Hidden graphics use up a number too: if the second of three is hidden, the third still
        // gets depth 2.
        g.SetDepth(depth++);
        if (emit && !hidden) EmitGraphic(g, st, list, screenH, pixelScale);
    };
    ui_detail::WalkCanvas(canvas, enter, visit);
}

bool BehindWorld(const Canvas& canvas) {
    return canvas.rootCanvas() == &canvas && canvas.drawsBehindWorld();
}

}  // namespace

void UiSystem::Draw(DrawList& list) {
    PerformUpdate();
    int order = 0;
    thread_local std::vector<Canvas*> sorted;
    Canvas::GetSortedCanvases(sorted);
    for (Canvas* canvas : sorted) {
        canvas->SetRenderOrder(order++);
        // Backdrops were drawn with their camera, before the world.
        DrawCanvas(*canvas, list, !BehindWorld(*canvas));
    }
}

void UiSystem::DrawBehindWorld(const Camera& camera, DrawList& list) {
    // Most frames have no backdrop: don't sort the canvases for nothing.
    const bool any = std::any_of(Canvases().begin(), Canvases().end(), [&](const Handle<Canvas>& h) {
        const Canvas* c = h.Get();
        return c && c->worldCamera() == &camera && c->drawsBehindWorld();
    });
    if (!any) return;
    bool updated = false;
    thread_local std::vector<Canvas*> sorted;
    Canvas::GetSortedCanvases(sorted);
    for (Canvas* canvas : sorted) {
        if (!BehindWorld(*canvas) || canvas->worldCamera() != &camera) continue;
        if (!updated) PerformUpdate();  // layouts settle before the first canvas of the frame draws
        updated = true;
        DrawCanvas(*canvas, list, true);
    }
}

void UiSystem::Reset() {
    Canvases().clear();
    LayoutRebuilder::Reset();
}

}  // namespace engine
