#pragma once
// The product bubble over crops, animals and production buildings: a white badge whose child
// "Point/Icon" shows the waiting product's backpack icon.

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"

namespace Island {

class ProductFrame final : public engine::ComponentT<ProductFrame> {
public:
    static constexpr std::string_view kTypeName = "ProductFrame";

    ProductFrame() = default;
    ProductFrame(const ProductFrame& other) : ComponentT(other) {}

    void SetIcon(std::shared_ptr<engine::Sprite> sprite);
    void SetActive(bool active);

    [[nodiscard]] engine::SpriteRenderer* Icon();

private:
    engine::Handle<engine::SpriteRenderer> productIcon;
    bool found = false;
};

}  // namespace Island
