/*
 * Finds the graphics under a screen point. The static RaycastAll takes the sorted canvases from
 * last to first and has each one's enabled raycaster append to one shared list, then numbers that
 * list. Raycast walks a single canvas in draw order, keeps the graphics that pass its tests, and
 * reverses them so the front one leads.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/UiCast.h"

namespace engine {

Canvas* GraphicRaycaster::canvas() const {
    return ui_detail::UiFind<Canvas>(gameObject());
}

void GraphicRaycaster::Raycast(Vector2 p, std::vector<RaycastResult>& results) {
    Canvas* c = canvas();
    if (!c || !c->isActiveAndEnabled()) return;
    struct Hit {
        Graphic* graphic;
        int depth;
    };
    // Kept between raycasts: the event system casts every frame.
    thread_local std::vector<Hit> hits;
    // The buffer outlives the call, so without this the previous cast's graphics would be reported
    // again.
    hits.clear();
    int depth = 0;
    auto inside = [p](const ui_detail::WalkState& st) {
        return !st.clipped || (p.x >= st.clip.xMin() && p.x <= st.clip.xMax() && p.y >= st.clip.yMin() &&
                               p.y <= st.clip.yMax());
    };
    auto enter = [&](GameObject*, const ui_detail::WalkState& st) { return inside(st); };
    auto visit = [&](Graphic& g, const ui_detail::WalkState& st, bool) {
        // Counted before the tests, so a skipped graphic still uses up a number: if only the third
        // one visited is hit, its depth is 2.
        int d = depth++;
        if (!g.raycastTarget() || !st.blocksRaycasts || !inside(st)) return;
        if (ignoreReversedGraphics) {
            RectTransform* rt = g.rectTransform();
            // A half turn about the y axis gives z = -1, so that graphic is skipped.
            if (rt && rt->localToWorldMatrix().MultiplyVector(Vector3::forward()).z < 0.0f) return;
        }
        if (g.Raycast(p)) hits.push_back({&g, d});
    };
    ui_detail::WalkCanvas(*c, enter, visit);
    // Found in draw order: the front one last.
    std::reverse(hits.begin(), hits.end());
    for (const Hit& h : hits) {
        RaycastResult r;
        r.gameObject = h.graphic->gameObject();
        r.graphic = h.graphic;
        r.module = this;
        r.depth = h.depth;
        r.sortingOrder = c->sortingOrder();
        r.screenPosition = p;
        r.worldPosition = {p.x, p.y, 0.0f};
        results.push_back(std::move(r));
    }
}

std::vector<RaycastResult> GraphicRaycaster::RaycastAll(Vector2 screenPoint) {
    std::vector<RaycastResult> results;
    RaycastAll(screenPoint, results);
    return results;
}

void GraphicRaycaster::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) {
    results.clear();
    thread_local std::vector<Canvas*> canvases;
    Canvas::GetSortedCanvases(canvases);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        auto* raycaster = ui_detail::UiFind<GraphicRaycaster>((*it)->gameObject());
        if (raycaster && raycaster->enabled()) raycaster->Raycast(screenPoint, results);
    }
    // Runs after the last canvas has appended: with 2 hits on the first and 3 on the next, the
    // latter get 2 to 4.
    for (size_t i = 0; i < results.size(); ++i) results[i].index = static_cast<int>(i);
}

void GraphicRaycaster::ReadFields(FieldReader& reader) {
    reader.Read("ignoreReversedGraphics", ignoreReversedGraphics);
}

}  // namespace engine
