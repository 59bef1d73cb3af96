/*
 * Reduces the layout elements on one object to a single size per axis. The min, preferred and
 * flexible queries each pick a getter and leave the choice among elements to GetLayoutProperty.
 * Nothing is calculated or cached here, so elements that compute their sizes must have had their
 * input pass before a query. IgnoresLayout separately tells a parent whether to skip the object.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UiCast.h"

namespace engine::LayoutUtility {

// With priority and value pairs (0, 50), (1, -1) and (0, 80), 50 is taken first, -1 is skipped
// without raising the priority, and 80 then wins the tie. A pair (1, 30) anywhere in the list
// would make the result 30.
float GetLayoutProperty(const RectTransform* rect,
                        const std::function<float(const ILayoutElement&)>& property, float defaultValue) {
    // A missing rect or object gives 0, not defaultValue.
    if (!rect || !rect->gameObject()) return 0.0f;
    float value = defaultValue;
    int priority = -2147483647;
    for (const auto& c : rect->gameObject()->components()) {
        if (c->IsDestroying()) continue;
        auto* e = ui_detail::UiCast<ILayoutElement>(c.get());
        if (!e || !c->isActiveAndEnabled()) continue;
        int p = e->layoutPriority();
        if (p < priority) continue;
        float v = property(*e);
        if (v < 0.0f) continue;
        if (p > priority) {
            value = v;
            priority = p;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}

float GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                     : GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

// Min and preferred are looked up independently and may come from different elements. A min of 100
// from one element and a preferred size of 60 from another give 100.
float GetPreferredSize(const RectTransform* rect, int axis) {
    if (axis == 0)
        return std::max(GetLayoutProperty(
                            rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f),
                        GetLayoutProperty(
                            rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f));
    return std::max(GetLayoutProperty(
                        rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f),
                    GetLayoutProperty(
                        rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f));
}

float GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                     : GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

// A null rect counts as ignored, so callers can skip it with the same test. Otherwise one enabled
// ignorer that says yes is enough.
bool IgnoresLayout(const RectTransform* rect) {
    if (!rect || !rect->gameObject()) return true;
    for (const auto& c : rect->gameObject()->components()) {
        if (c->IsDestroying()) continue;
        auto* ig = ui_detail::UiCast<ILayoutIgnorer>(c.get());
        if (ig && c->isActiveAndEnabled() && ig->ignoreLayout()) return true;
    }
    return false;
}

}  // namespace engine::LayoutUtility
