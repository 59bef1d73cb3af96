#pragma once
// A world progress bar over an object: the child "ProgressBar" (a sliced sprite) grows to 1.4
// units wide at value 1. Showing it starts it empty. Used by production and storage buildings.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"

namespace Island {

class ProgressBox final : public engine::ComponentT<ProgressBox> {
public:
    static constexpr std::string_view kTypeName = "ProgressBox";
    /// Width of a full bar in world units.
    static constexpr float kFullWidth = 1.4f;

    ProgressBox() = default;
    ProgressBox(const ProgressBox& other) : ComponentT(other) {}

    void Awake() override;
    /// Shows or hides the box; showing resets the bar to width 0 (height kept).
    void SetActive(bool active);
    /// Bar width = value × 1.4 (height kept).
    void SetValue(float value);

    [[nodiscard]] engine::SpriteRenderer* Bar() const { return progressBar.Get(); }

private:
    void Find();
    void SetWidth(float width);

    engine::Handle<engine::SpriteRenderer> progressBar;
    bool found = false;
};

}  // namespace Island
