#pragma once
// The marketplace panel, for now its shell: selling and the recipe shop come with its own work.

#include <string>

#include "src/VelkResFrame/UIBase_Size.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {

class UIMarketplace final : public VelkResFrame::UIBase_Size {
public:
    [[nodiscard]] Layer UILayer() const override { return Layer::Top; }
    [[nodiscard]] std::string UiPath() const override { return "UIIsland"; }
};

}  // namespace Island
