#pragma once
// The tech tree: twelve lines (UITechTreeItem), line i showing tech type i + 1, in a scroll view.
//
//   UIMgr::GetUI<UITechTree>().Open();
//
// Template "UIIsland/UITechTree": the scroll view "Root/Panel/UpScrollPanel" with the lines
// "Root/Panel/UpScrollPanel/UpPanel/UpItem (i)", i = 0 … 11; close "Root/Top/CloseBt".
//
// Main thread only.

#include <array>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/ui/ScrollRect.h"
#include "src/Island/Panels/Windows/UITechTreeItem.h"
#include "src/VelkResFrame/UIBase_Size.h"

namespace Island {

class UITechTree final : public VelkResFrame::UIBase_Size {
public:
    static constexpr int kLines = 12;

    [[nodiscard]] Layer UILayer() const override { return Layer::Top; }
    [[nodiscard]] std::string UiPath() const override { return "UIIsland"; }

    void OnInit() override;
    /// Nothing: the lines raise themselves.
    void UpClick() {}

    std::array<UITechTreeItem, kLines> items;

protected:
    void OnShow() override;

private:
    engine::Routine EnableScrollIE();

    engine::Handle<engine::ScrollRect> scrollRect;
};

}  // namespace Island
