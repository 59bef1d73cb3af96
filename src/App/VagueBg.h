#pragma once
// The blurred backdrop behind the level-start and booster-purchase windows: a component on a UI
// image whose own copy of its material blurs what lies below it by the parameter "_Radius"
// (0: sharp). Turning on blurs it in (radius 5 over 0.2 s); the windows fade it out with
// Close(0, 0.1) as they close. An image without a material gets a blur material of its own.
// Main thread only.

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"

namespace App {

class VagueBg final : public engine::ComponentT<VagueBg> {
public:
    static constexpr std::string_view kTypeName = "VagueBg";
    static constexpr const char* kRadius = "_Radius";
    static constexpr float kShowRadius = 5.0f;
    static constexpr float kShowDuration = 0.2f;

    /// Gives the image its own material copy with no blur; once.
    void Init();
    /// From no blur to `value` over `duration` seconds.
    void Show(float value, float duration);
    /// From the current blur to `value` over `duration` seconds.
    void Close(float value, float duration);

    [[nodiscard]] float Radius() const;
    [[nodiscard]] const std::shared_ptr<engine::Material>& Material() const { return vagMat; }

    void OnEnable() override;

    VagueBg() = default;
    /// A copy (a template instantiated) makes its own material copy when it first shows.
    VagueBg(const VagueBg& other) : ComponentT(other) {}

    std::shared_ptr<engine::Material> vagMat;
    bool isInit = false;

private:
    void TweenTo(float value, float duration);

    engine::Tween tween_;
};

}  // namespace App
