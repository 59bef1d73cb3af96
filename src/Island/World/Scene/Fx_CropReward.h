#pragma once
// The reward popup over the world: an item icon and "+" with the count. The pool hands it out
// as Fx_ObjReward. Its template: "Point/Layout/Img" (sprite renderer) and "Point/Layout/Text"
// (world text), looked up on the first Init; Init also shows the effect.

#include <memory>
#include <string_view>

#include "src/Island/World/Scene/BaseFx.h"

namespace engine {
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace Island {

class Fx_CropReward : public engine::ComponentT<Fx_CropReward, BaseFx> {
public:
    static constexpr std::string_view kTypeName = "Fx_CropReward";
    static constexpr std::string_view kImgPath = "Point/Layout/Img";
    static constexpr std::string_view kTextPath = "Point/Layout/Text";

    Fx_CropReward() = default;
    /// A copy looks up its own parts.
    Fx_CropReward(const Fx_CropReward& other) : engine::ComponentT<Fx_CropReward, BaseFx>(other) {}

    void Init(std::shared_ptr<engine::Sprite> sprite, int count) override;

    [[nodiscard]] engine::SpriteRenderer* img() const { return img_.Get(); }
    [[nodiscard]] engine::TextMesh* text() const { return text_.Get(); }

private:
    bool found_ = false;
    engine::Handle<engine::SpriteRenderer> img_;
    engine::Handle<engine::TextMesh> text_;
};

}  // namespace Island
