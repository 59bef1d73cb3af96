/*
 * Puts the level number into the localised text shared by all windows.
 */
#include "src/App/Game/LevelLabel.h"

#include "src/Common/AppFace.h"

namespace Game {

std::string LevelLabel(int level) {
    return Common::AppFace::Instance().GetLanguage(kLevelLabelKey, {std::to_string(level)});
}

}  // namespace Game
