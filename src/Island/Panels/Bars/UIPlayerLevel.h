#pragma once
// The island player's level: a badge with the level number and a fill bar of the experience in
// the level, drawn by LevelProgressBar. Opened and closed with the island's main bar; the bar
// and its two-second drain of LevelProgressBar::cumulativeEx live as long as the window (the
// process). Reaching levels 3, 6 and 10 asks the app for a store rating, once each.
//
// Template "UIIsland/UIPlayerLevel": "Root/Top/PlayerLevelItem/Level/LevelText" and
// "Root/Top/PlayerLevelItem/LevelFillForm/Fill" (a filled image). Layer TopChinese.

#include <memory>
#include <string>

#include "engine/ui/Image.h"
#include "src/Common/BaseModel.h"
#include "src/Common/UIText.h"
#include "src/Island/Panels/Bars/LevelProgressBar.h"
#include "src/VelkResFrame/UIBase.h"

namespace Island {

class UIPlayerLevel final : public VelkResFrame::UIBase, public Common::BaseModelEvent {
public:
    [[nodiscard]] Layer UILayer() const override { return Layer::TopChinese; }
    [[nodiscard]] std::string UiPath() const override { return "UIIsland"; }

    void OnInit() override;
    void UpdateData(int) override {}
    using Common::BaseModelEvent::UpdateData;

    /// Stores a level passed; 3, 6 and 10 ask for a rating the first time they are reached.
    static void UpLevel(int level);
    static void UpCurExperience(int curEx);
    void AddLevelEx(int ex);

    [[nodiscard]] LevelProgressBar* Bar() const { return levelProgressBar.get(); }

    engine::Handle<Common::UIText> levelText;
    engine::Handle<engine::Image> levelFill;

protected:
    void OnShow() override {}

private:
    std::shared_ptr<LevelProgressBar> levelProgressBar;
};

}  // namespace Island
