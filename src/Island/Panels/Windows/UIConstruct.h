#pragma once
// The construction menu: one tab per construction category, per tab a list of cards (placed /
// limit, the next one's price, a lock when it can't be built). A card's build button closes the
// menu and starts placement with the create bar.
//
// Template "UIIsland/UIConstruct": "Root/Top/CloseBt", the hidden tab "Root/Panel/Menu/
// ConstructMenuItem" ("SelectPanel", "Text"), the hidden list "Root/Panel/Content/Scroll" with
// the hidden card "Layout/ConstructCardItem". Layer TopLow.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "src/Island/Panels/Guide/GuideTarget.h"
#include "src/Island/Panels/Windows/UIConstructItems.h"
#include "src/VelkResFrame/UIBase.h"

namespace engine {
class RectTransform;
}

namespace Island {

class UIConstruct final : public VelkResFrame::UIBase {
public:
    [[nodiscard]] Layer UILayer() const override { return Layer::TopLow; }
    [[nodiscard]] std::string UiPath() const override { return "UIIsland"; }

    void OnInit() override;
    void CMenuClick(int index);
    void ShowConstructPanel(int index);
    [[nodiscard]] GuideTarget GetGuideCropMenuBtRect() const;
    [[nodiscard]] GuideTarget GetGuideCropBtRect() const;

    std::vector<std::unique_ptr<CMenuGameItem>> cMenuGames;
    std::vector<std::unique_ptr<CScrollItem>> cScrolls;
    int lastIndex = 0;
    bool isInitShow = false;

protected:
    void OnShow() override;
};

}  // namespace Island
