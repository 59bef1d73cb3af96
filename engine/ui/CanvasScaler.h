#pragma once
// Scales a root canvas with the screen. With ScaleWithScreenSize and MatchWidthOrHeight the scale
// factor is 2^lerp(log2(W / refW), log2(H / refH), match): match 0 follows the width, 1 the
// height. The game's reference is 1080 × 1920 portrait.
//
// Serialized fields: "uiScaleMode" ("ConstantPixelSize" | "ScaleWithScreenSize" |
// "ConstantPhysicalSize"), "scaleFactor", "referenceResolution" [w, h], "screenMatchMode"
// ("MatchWidthOrHeight" | "Expand" | "Shrink"), "matchWidthOrHeight", "referencePixelsPerUnit".

#include "engine/core/Component.h"
#include "engine/util/MathTypes.h"

namespace engine {

class CanvasScaler : public ComponentT<CanvasScaler> {
public:
    static constexpr std::string_view kTypeName = "CanvasScaler";
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    /// Used by ConstantPixelSize.
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    float referencePixelsPerUnit = 100.0f;

    /// Screen pixels per canvas unit for a screen of that size (1 for bad sizes).
    [[nodiscard]] float ComputeScaleFactor(float screenWidth, float screenHeight) const;

    void ReadFields(FieldReader& reader) override;
};

}  // namespace engine
