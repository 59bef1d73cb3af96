#pragma once
// Sample window: a pop-in dialog of which several can be open at once (each request makes or
// reuses one), with a close button at "Root/CloseBt". Template "UI/UIMany". Nothing opens it; it
// shows how such a window is written.

#include "src/VelkResFrame/UIBase_Size.h"

namespace VelkResFrame {

class UIMany final : public UIBase_Size, public IUI_Many {
public:
    [[nodiscard]] Layer UILayer() const override { return Layer::Middle; }
    [[nodiscard]] Kind UIType() const override { return Kind::Many; }
    void OnInit() override;
};

}  // namespace VelkResFrame
