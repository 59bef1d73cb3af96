#pragma once
// A material: a named effect ("shader") with a colour, a main texture and named parameters.
// The software renderer implements the few effects the game uses on the CPU; unknown shaders
// draw as the default. Whatever the shader, the drawing backend multiplies the vertex colours of
// a command by the material's colour, so fading a material's colour fades what uses it.
//
// The effects (shader names in `shaders` below):
//   "UI/Grey"      greyscale picture (luminance), alpha kept.
//   "UI/Blur"      "_Radius" (0 = sharp): blur of the picture; 1 unit is one pixel of a copy of
//                  the picture at most 270 px wide (about 4 screen pixels at 1080 wide). A command
//                  without a texture blurs what was drawn below it instead (a frosted backdrop).
//   "Card/Clip"    cuts the picture along a horizontal line "_ClipRateY" above its centre, in
//                  units of the picture height × "_Height" (default 1); keeps the upper part, or
//                  the lower one when "_ClipOverturn" is 1. Without "_ClipRateY" nothing is cut.
//   "UI/GuideMask" spotlight: the picture (or plain colour) with a transparent circle at
//                  "_CircleCenter" (x, y in 0..1 from the lower-left corner) of radius
//                  "_CircleRadius" (same units), a soft edge of "_Feather" on either side, and
//                  alpha × "_BackgroundOpacity" outside it.

#include <map>
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/util/MathTypes.h"

namespace engine {

namespace shaders {
inline constexpr const char* kDefault = "Default";
inline constexpr const char* kGrey = "UI/Grey";
inline constexpr const char* kBlur = "UI/Blur";
inline constexpr const char* kClip = "Card/Clip";
inline constexpr const char* kGuideMask = "UI/GuideMask";
}  // namespace shaders

class Material {
public:
    Material() = default;
    explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}
    /// A copy is a separate instance (as "new Material(other)").
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    std::string name;
    std::string shader = "Default";
    Color color = Color::white();
    std::shared_ptr<Texture2D> mainTexture;

    void SetFloat(const std::string& prop, float v) {
        floats_[prop] = v;
        ++version_;
    }
    [[nodiscard]] float GetFloat(const std::string& prop, float def = 0.0f) const;
    /// Integers are stored as floats, as the original engine does.
    void SetInt(const std::string& prop, int v) { SetFloat(prop, static_cast<float>(v)); }
    [[nodiscard]] int GetInt(const std::string& prop, int def = 0) const;
    void SetVector(const std::string& prop, Vector4 v) {
        vectors_[prop] = v;
        ++version_;
    }
    [[nodiscard]] Vector4 GetVector(const std::string& prop) const;
    void SetColor(const std::string& prop, Color c);
    [[nodiscard]] Color GetColor(const std::string& prop) const;
    /// "_MainTex" is the main texture.
    void SetTexture(const std::string& prop, std::shared_ptr<Texture2D> t);
    [[nodiscard]] std::shared_ptr<Texture2D> GetTexture(const std::string& prop) const;
    [[nodiscard]] bool HasProperty(const std::string& prop) const;
    [[nodiscard]] const std::map<std::string, float>& floats() const { return floats_; }

    /// Counts a change made to `color`, `shader` or `mainTexture` directly (the fields can't).
    void MarkChanged() { ++version_; }

    /// Changes whenever a parameter changes, so cached effect results can be redone.
    [[nodiscard]] uint64_t version() const { return version_; }

private:
    std::map<std::string, float> floats_;
    std::map<std::string, Vector4> vectors_;
    std::map<std::string, Color> colors_;
    std::map<std::string, std::shared_ptr<Texture2D>> textures_;
    uint64_t version_ = 1;
};

}  // namespace engine
