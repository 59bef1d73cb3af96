/*
 * Reads and writes the player's level numbers through GamePrefs, clamping what it writes, and
 * passes resource loads on to ResMgr. It keeps no copy of the numbers, so a read reflects what
 * GamePrefs holds at that moment.
 */
#include "src/App/LevelMap/LevelMapModel.h"

#include <algorithm>

#include "engine/assets/Template.h"
#include "engine/render/Texture.h"
#include "src/App/GamePrefs.h"
#include "src/VelkResFrame/ResMgr.h"

namespace LevelMap {

int LevelMapModel::MaxLevel() const {
    return App::GamePrefs::Instance().maxLevel;
}

int LevelMapModel::CurLevel() const {
    return App::GamePrefs::Instance().CurLevel();
}

void LevelMapModel::SetCurLevel(int value) {
    // The inner max keeps the upper bound from falling below 1, since std::clamp is undefined when
    // its bounds cross. With a MaxLevel of 300, 305 becomes 300 and 0 becomes 1.
    App::GamePrefs::Instance().SetCurLevel(std::clamp(value, 1, std::max(1, MaxLevel())));
}

int LevelMapModel::PassLevel() const {
    return App::GamePrefs::Instance().PassLevel();
}

void LevelMapModel::SetPassLevel(int value) {
    // Zero is valid here, unlike for the current level: the next level, passed + 1, is then 1.
    App::GamePrefs::Instance().SetPassLevel(std::clamp(value, 0, std::max(0, MaxLevel())));
}

std::string LevelMapModel::GetLevelBtName(int type) {
    if (type == 1) return "LevelBt_Cur";
    if (type == 2) return "LevelBt_Pass";
    return "LevelBt_No";
}

std::shared_ptr<engine::Sprite> LevelMapModel::LoadSpriteWithAtlas(std::string_view folder,
                                                                   std::string_view atlas,
                                                                   std::string_view sprite) {
    return VelkResFrame::Mgr::ResMgr::LoadSpriteWithAtlas(folder, atlas, sprite);
}

std::shared_ptr<engine::Template> LevelMapModel::LoadAb(std::string_view folder, std::string_view name) {
    return VelkResFrame::Mgr::ResMgr::LoadAb<engine::Template>(folder, name);
}

std::shared_ptr<engine::Sprite> LevelMapModel::GetMap(int mapNum) {
    return VelkResFrame::Mgr::ResMgr::LoadAb_Sprite("LevelMapImage/Horizontal",
                                                    "Map" + std::to_string(mapNum));
}

}  // namespace LevelMap
