#pragma once
// Sizes its own rect to its layout size (min or preferred) on each chosen axis, keeping the
// anchors: a panel that grows with its text, a scroll content that grows with its rows.
//
// Serialized fields: "horizontalFit", "verticalFit" ("Unconstrained" | "MinSize" | "PreferredSize").

#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class ContentSizeFitter : public ComponentT<ContentSizeFitter>, public ILayoutSelfController {
public:
    static constexpr std::string_view kTypeName = "ContentSizeFitter";
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    [[nodiscard]] FitMode horizontalFit() const { return fit_[0]; }
    [[nodiscard]] FitMode verticalFit() const { return fit_[1]; }
    void SetHorizontalFit(FitMode m);
    void SetVerticalFit(FitMode m);

    void SetLayoutHorizontal() override { HandleSelfFittingAlongAxis(0); }
    void SetLayoutVertical() override { HandleSelfFittingAlongAxis(1); }

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void ReadFields(FieldReader& reader) override;

private:
    void HandleSelfFittingAlongAxis(int axis);
    void SetDirty();
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
