/*
 * Looks up the canvas first because the background is created as its child; with key 3, for
 * example, the item requested is "BG3", and without a canvas nothing is requested.
 */
#include "src/App/Game/GameBgControl.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "src/App/Game/ResGameMgr.h"
#include "src/App/GamePrefs.h"

namespace Game {

void GameBgControl::Start() {
    parent = transform()->Find("UICanvas");
    if (!parent) {
        engine::Log::Error("GameBgControl: no child UICanvas under ", name(), "; no table background");
        return;
    }
    const std::string bgName = "BG" + std::to_string(App::GamePrefs::Instance().CurGameBgKey());
    bg = ResGameMgr::GetItem(bgName, kBgPath, parent.Get());
}

}  // namespace Game
