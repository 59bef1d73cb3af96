#include "src/App/Game/GameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "src/App/Game/CardItem.h"
#include "src/App/Game/GameBgControl.h"
#include "src/App/Game/GameControl.h"

namespace Game {

void RegisterGameComponents() {
    engine::ComponentRegistry::Register<GameBgControl>();
    engine::ComponentRegistry::Register<CardItem>();
    engine::ComponentRegistry::Register<GameControl>();
}

}  // namespace Game
