#pragma once
// The workbench's panel. For now it only takes the building that opened it; its tool list and
// the collect view come with the crafting work.

#include <string>

#include "src/VelkResFrame/UIBase_Size.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {

class WorkbenchObj;

class UIWorkbench final : public VelkResFrame::UIBase_Size {
public:
    [[nodiscard]] Layer UILayer() const override { return Layer::Top; }
    [[nodiscard]] std::string UiPath() const override { return "UIIsland"; }

    using UIBase::Open;
    void Open(WorkbenchObj* building) {
        obj = building;
        UIBase::Open();
    }

    [[nodiscard]] WorkbenchObj* Building() const { return obj; }

private:
    WorkbenchObj* obj = nullptr;
};

}  // namespace Island
