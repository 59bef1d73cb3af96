#pragma once
// Registers the card game's component types by name, for templates and scene files.

namespace Game {

void RegisterGameComponents();

}  // namespace Game
