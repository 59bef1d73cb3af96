#pragma once
// Makes a canvas answer pointer hits. A canvas without one (or with it disabled) is never hit.
// Hits honour raycastTarget, CanvasGroup blocksRaycasts and the clip rects of masks.
//
// Serialized fields: "ignoreReversedGraphics" (skip graphics turned away from the viewer).

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventData.h"

namespace engine {

class Canvas;

class GraphicRaycaster : public ComponentT<GraphicRaycaster> {
public:
    static constexpr std::string_view kTypeName = "GraphicRaycaster";

    bool ignoreReversedGraphics = true;

    /// Appends this canvas's hits at the screen point, front first.
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results);
    [[nodiscard]] Canvas* canvas() const;

    /// Every canvas with a raycaster, top-most canvas first, each canvas's hits front first.
    [[nodiscard]] static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    /// The same into `results` (cleared first; its storage reused).
    static void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results);

    void ReadFields(FieldReader& reader) override;
};

}  // namespace engine
