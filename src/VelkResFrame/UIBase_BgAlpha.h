#pragma once
// A full-screen window whose direct child "BG" (an image) fades in over 0.25 s when it is shown
// (not again while it stays shown) and which closes at once.

#include "engine/ui/Image.h"
#include "src/VelkResFrame/UIBase.h"

namespace VelkResFrame {

class UIBase_BgAlpha : public UIBase {
public:
    void OnInit() override {}
    void Show() override;
    void Close() override;

protected:
    void OnShow() override {}

    engine::Handle<engine::Image> bgImg;
};

}  // namespace VelkResFrame
