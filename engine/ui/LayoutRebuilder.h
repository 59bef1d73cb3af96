#pragma once
// Lazy layout. Layout groups and content size fitters are rebuilt only when something that feeds
// them changed: a mark (MarkLayoutForRebuild, sent by layout components and graphics when their
// sizes or settings change) or a change of the children a controller sees (a child added,
// removed, activated, deactivated or resized, its pivot changed, or the controller's own rect
// resized), found by comparing a cheap fingerprint of each enabled controller. A rebuild covers
// the whole layout root: the top-most rect of a chain of nested layout groups.
//
// The UI update pass calls RebuildDirty before raycasts and before drawing; code that needs
// positions at once calls ForceRebuildLayoutImmediate or Canvas::ForceUpdateCanvases.

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"

namespace engine {

class LayoutRebuilder {
public:
    /// Marks the layout root that `rect` belongs to (nothing when no layout controls it).
    static void MarkLayoutForRebuild(RectTransform* rect);
    /// Rebuilds the layout below (and of) `root` now.
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    /// Rebuilds every marked or changed layout root, parents first.
    static void RebuildDirty();

    /// Layout controllers enter and leave the watch list as they turn on and off.
    static void Watch(Component* controller);
    static void Unwatch(Component* controller);
    /// Roots rebuilt since the last Reset (for tests and benchmarks).
    [[nodiscard]] static int rebuildCount();
    static void Reset();
};

}  // namespace engine
