/*
 * Links the level bar to the saved player state. Set-up hands the bar the stored level and
 * experience with the table's requirements, and the bar reports changes through the two static
 * callbacks, which write them to IslandPrefs. Experience gained goes to the bar through
 * AddLevelEx.
 */
#include "src/Island/Panels/Bars/UIPlayerLevel.h"

#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Data/TBL_PlayerLevel.h"
#include "src/Island/World/IAppFace.h"

namespace Island {

void UIPlayerLevel::OnInit() {
    levelText = FindText<Common::UIText>("Root/Top/PlayerLevelItem/Level/LevelText");
    levelFill = Find<engine::Image>("Root/Top/PlayerLevelItem/LevelFillForm/Fill");
    levelProgressBar = std::make_shared<LevelProgressBar>();
    levelProgressBar->InitObj(levelFill.Get(), levelText.Get());
    auto& prefs = IslandPrefs::Instance();
    auto& table = TBL_PlayerLevel::Instance();
    levelProgressBar->Init(prefs.PlayerLevel(), table.GetAllNeedExperience(), prefs.CurExperience(),
                           table.GetMaxLevel(), &UIPlayerLevel::UpLevel, &UIPlayerLevel::UpCurExperience);
}

void UIPlayerLevel::UpLevel(int level) {
    auto& prefs = IslandPrefs::Instance();
    // The bar reports the maximum level once more when it shows it full: ask only on a rise.
    const bool rose = level > prefs.PlayerLevel();
    // Must follow the comparison above: once stored, the new level no longer looks like a rise.
    prefs.SetPlayerLevel(level);
    if (rose && (level == 3 || level == 6 || level == 10)) AppFace::Instance().IslandRateUs();
}

void UIPlayerLevel::UpCurExperience(int curEx) {
    IslandPrefs::Instance().SetCurExperience(curEx);
}

void UIPlayerLevel::AddLevelEx(int ex) {
    // Before OnInit there is no bar, and ex is dropped.
    if (levelProgressBar) levelProgressBar->AddLevelEx(ex);
}

}  // namespace Island
