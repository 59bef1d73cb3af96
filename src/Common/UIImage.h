#pragma once
// An invisible hit area: a graphic that draws nothing but still takes pointer hits (its rect),
// for taps on parts of a window that show no picture of their own.
//
// Serialized fields: the graphic's ("raycastTarget", "maskable"...).

#include <string_view>

#include "engine/ui/Graphic.h"

namespace Common {

class UIImage final : public engine::ComponentT<UIImage, engine::MaskableGraphic> {
public:
    static constexpr std::string_view kTypeName = "UIImage";

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override { vh.Clear(); }
};

}  // namespace Common
