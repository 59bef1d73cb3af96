#pragma once
// Backgrounds that cover their parent whatever the screen shape. Each fit takes the larger of
// parent height / own height and parent width / own width (own size = the size delta) as k, so
// the background covers the parent, cut on one axis, and keeps its aspect. UIBgAdapter
// multiplies its size by k; UIBgAdapter_Size sets its scale to k and keeps its size.
//
// They fit on their first frame and again 0.1, 0.2, 0.3, 0.4 and 0.5 s later (six fits in all),
// following the parent's layout while it settles. An object or parent without a rect, or a
// size of 0, is left alone.

#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class RectTransform;
}

namespace Common {

/// k of a fit of `own` in its parent; nullopt when there is nothing to fit.
[[nodiscard]] std::optional<float> BgCoverRatio(const engine::RectTransform* own);

class UIBgAdapter final : public engine::ComponentT<UIBgAdapter> {
public:
    static constexpr std::string_view kTypeName = "UIBgAdapter";

    /// One fit: the size multiplied by k.
    void Fit();
    void Start() override;

private:
    engine::Routine RefitIE();
};

class UIBgAdapter_Size final : public engine::ComponentT<UIBgAdapter_Size> {
public:
    static constexpr std::string_view kTypeName = "UIBgAdapter_Size";

    /// One fit: the scale set to (k, k, k).
    void Fit();
    void Start() override;

private:
    engine::Routine RefitIE();
};

}  // namespace Common
