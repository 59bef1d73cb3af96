#pragma once
// The framework's own test window and the scene that shows it ("UITest"): a pop-in dialog whose
// button shows a toast and whose close button closes it. End-to-end scripts drive it through the
// automation interface; the game never opens it.

#include "src/VelkResFrame/UIBase_Size.h"

namespace VelkResFrame {

class UIFrameTest final : public UIBase_Size {
public:
    /// The toast its button shows.
    static constexpr const char* kToastText = "窗口框架运行正常";

    [[nodiscard]] Layer UILayer() const override { return Layer::Middle; }
    void OnInit() override;

    /// Button presses seen since the window was made.
    [[nodiscard]] int Presses() const { return presses_; }

private:
    int presses_ = 0;
};

/// Registers the scene "UITest": the window manager (template "Prefab/UIMgr"), an event system,
/// a camera, and UIFrameTest opened once the scene has started.
void RegisterFrameworkTestScene();

}  // namespace VelkResFrame
