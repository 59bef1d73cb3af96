#pragma once
// A dialog that pops in: its direct child "Root" grows from nothing to 1.1 and settles at 1
// (0.2 s + 0.05 s, the whole eased out-quadratic) while the image of its direct child "BG" fades
// in over 0.25 s. Closing folds "Root" back to 0 over 0.2 s and fades "BG" out; the base Close
// (hide, stop sequences, OnClose) runs when the fold ends, so a dialog reopened during those
// 0.2 s pops in again and never runs that OnClose. IsShow is false from the moment the close is
// asked for. A view without "Root" or "BG" opens and closes without that part of the animation.

#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "src/VelkResFrame/UIBase.h"

namespace VelkResFrame {

class UIBase_Size : public UIBase {
public:
    void OnInit() override {}
    void Show() override;
    void Close() override;

protected:
    void OnShow() override {}

    /// The running pop-in or pop-out.
    engine::Tween sq;
    engine::Handle<engine::Transform> root;
    engine::Handle<engine::Transform> bg;
    engine::Handle<engine::Image> bgImg;

private:
    void FindParts();
};

}  // namespace VelkResFrame
