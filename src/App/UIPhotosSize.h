#pragma once
// A picture viewer that pops in over the screen: Open(sprite) shows the sprite in "Root/Img";
// "Root/CloseBt" closes it. Template "UI/UIPhotosSize". Main thread only.

#include <memory>

#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "src/VelkResFrame/UIBase_Size.h"

namespace App {

class UIPhotosSize final : public VelkResFrame::UIBase_Size {
public:
    [[nodiscard]] Layer UILayer() const override { return Layer::Top; }
    void OnInit() override;

    using UIBase::Open;
    /// Keeps the sprite and opens the window.
    void Open(std::shared_ptr<engine::Sprite> picture);

    engine::Handle<engine::Image> img;
    std::shared_ptr<engine::Sprite> sprite;

protected:
    void OnShow() override;
};

}  // namespace App
