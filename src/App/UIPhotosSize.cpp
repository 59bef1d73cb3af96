/*
 * Stores the picture before opening, because OnShow is what puts the stored sprite on the image; a
 * null picture is handed on as it is.
 */
#include "src/App/UIPhotosSize.h"

#include "src/Common/UIButton.h"

namespace App {

void UIPhotosSize::OnInit() {
    UIBase_Size::OnInit();
    img = Find<engine::Image>("Root/Img");
    if (auto* close = Find<Common::UIButton>("Root/CloseBt")) close->OnClick([this] { Close(); });
}

void UIPhotosSize::Open(std::shared_ptr<engine::Sprite> picture) {
    sprite = std::move(picture);
    UIBase::Open();
}

void UIPhotosSize::OnShow() {
    UIBase_Size::OnShow();
    if (img) img->SetSprite(sprite);
}

}  // namespace App
