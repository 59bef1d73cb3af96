#pragma once
// A texture drawn over the rect, showing the part uvRect of it (x, y, width, height in 0..1 with
// the origin at the texture's BOTTOM-left, as the original engine has it).
//
// Serialized fields (besides Graphic's): "texture" (asset), "uvRect" [x, y, w, h].

#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public ComponentT<RawImage, MaskableGraphic> {
public:
    static constexpr std::string_view kTypeName = "RawImage";

    [[nodiscard]] const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture2D> t);
    [[nodiscard]] Rect uvRect() const { return uvRect_; }
    void SetUvRect(Rect r);
    [[nodiscard]] std::shared_ptr<Texture2D> mainTexture() const override { return texture_; }
    /// The rect becomes the texture's size times the uvRect's size.
    void SetNativeSize() override;
    void ReadFields(FieldReader& reader) override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    std::shared_ptr<Texture2D> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
