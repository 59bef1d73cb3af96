#include "src/App/Game/GameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "src/App/Game/GameBgControl.h"

namespace Game {

void RegisterGameComponents() {
    engine::ComponentRegistry::Register<GameBgControl>();
}

}  // namespace Game
