/*
 * Enters the game scene's own component classes in the shared registry one by one and leaves the
 * level map, developer tools and effects to their own group functions; a class added directly to
 * this scene gets its Register line here.
 */
#include "src/App/Game/GameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "src/App/Game/CardItem.h"
#include "src/App/Game/GameBgControl.h"
#include "src/App/Game/GameControl.h"
#include "src/App/Game/Fx_Card_Skill.h"
#include "src/App/LevelMap/MainScene.h"
#include "src/App/Game/GuideControl.h"
#include "src/App/Fx_png.h"
#include "src/App/VagueBg.h"

namespace Game {

void RegisterGameComponents() {
    LevelMap::RegisterLevelMapComponents();
    App::RegisterDevToolsComponents();
    engine::ComponentRegistry::Register<GameBgControl>();
    engine::ComponentRegistry::Register<CardItem>();
    engine::ComponentRegistry::Register<GameControl>();
    RegisterFxComponents();
    engine::ComponentRegistry::Register<GuideControl>();
    engine::ComponentRegistry::Register<App::VagueBg>();
}

}  // namespace Game
