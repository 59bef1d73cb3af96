#pragma once
// Overrides an object's layout sizes (values below 0 mean "no override"), or takes the object out
// of its parent's layout with ignoreLayout. Priority 1, so it wins over texts and images.
//
// Serialized fields: "ignoreLayout", "minWidth", "minHeight", "preferredWidth",
// "preferredHeight", "flexibleWidth", "flexibleHeight", "layoutPriority".

#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class LayoutElement : public ComponentT<LayoutElement>, public ILayoutElement, public ILayoutIgnorer {
public:
    static constexpr std::string_view kTypeName = "LayoutElement";

    [[nodiscard]] bool ignoreLayout() const override { return ignoreLayout_; }
    void SetIgnoreLayout(bool v);
    void SetMinWidth(float v);
    void SetMinHeight(float v);
    void SetPreferredWidth(float v);
    void SetPreferredHeight(float v);
    void SetFlexibleWidth(float v);
    void SetFlexibleHeight(float v);
    void SetLayoutPriority(int v);

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    [[nodiscard]] float minWidth() const override { return minWidth_; }
    [[nodiscard]] float minHeight() const override { return minHeight_; }
    [[nodiscard]] float preferredWidth() const override { return preferredWidth_; }
    [[nodiscard]] float preferredHeight() const override { return preferredHeight_; }
    [[nodiscard]] float flexibleWidth() const override { return flexibleWidth_; }
    [[nodiscard]] float flexibleHeight() const override { return flexibleHeight_; }
    [[nodiscard]] int layoutPriority() const override { return layoutPriority_; }

    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void ReadFields(FieldReader& reader) override;

private:
    void SetDirty();
    void Set(float& field, float v);
    bool ignoreLayout_ = false;
    float minWidth_ = -1, minHeight_ = -1, preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    int layoutPriority_ = 1;
};

}  // namespace engine
