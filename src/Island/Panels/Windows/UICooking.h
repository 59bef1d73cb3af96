#pragma once
// The cooking station's panel. For now it only takes the building that opened it; its dishes,
// the heat game and the collect view come with the crafting work.

#include <string>

#include "src/VelkResFrame/UIBase_Size.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {

class CookingObj;

class UICooking final : public VelkResFrame::UIBase_Size {
public:
    [[nodiscard]] Layer UILayer() const override { return Layer::Top; }
    [[nodiscard]] std::string UiPath() const override { return "UIIsland"; }

    using UIBase::Open;
    void Open(CookingObj* building) {
        obj = building;
        UIBase::Open();
    }

    [[nodiscard]] CookingObj* Building() const { return obj; }

private:
    CookingObj* obj = nullptr;
};

}  // namespace Island
