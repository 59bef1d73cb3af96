#pragma once
// Sample window: a pop-in dialog whose title shows its class name and whose UIButton at
// "Root/CloseBt" folds it away. Template "UI/UIMy". Nothing opens it; it shows how a window is
// written.

#include "src/VelkResFrame/UIBase_Size.h"

namespace VelkResFrame {

class UIMy final : public UIBase_Size {
public:
    [[nodiscard]] Layer UILayer() const override { return Layer::Middle; }
    void OnInit() override;
};

}  // namespace VelkResFrame
