#pragma once
// The tech-tree panel, for now its shell: the lines and their upgrades come with its own work.

#include <string>

#include "src/VelkResFrame/UIBase_Size.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {

class UITechTree final : public VelkResFrame::UIBase_Size {
public:
    [[nodiscard]] Layer UILayer() const override { return Layer::Top; }
    [[nodiscard]] std::string UiPath() const override { return "UIIsland"; }
};

}  // namespace Island
