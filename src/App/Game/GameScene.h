#pragma once
// The objects of the game scene ("Game"): an orthographic camera over the table, and the table
// (GameControl) with its card template "CardItem", the discard and booster anchors and the stock
// buttons "Withdraw", "MoreCard" and "End". The table deals the current level on its first frame.
//
// "GameTest" is the same scene with the shell's test window UIShellTest open, so end-to-end
// scripts can read the stored balances while playing. The game never opens it.
//
// "GameSpecialsTest" is "GameTest" on a level with vine, lock and key cards, dealt with all
// three boosters (wild, clear-three, tornado) and a fixed random seed, so a script can play
// every special kind the same way each run.

#include "src/App/Game/TableFit.h"

namespace Game {

inline constexpr int kSpecialsTestLevel = 21;
inline constexpr int kSpecialsTestSeed = 4105;

/// The pile layout of the game scene's table (its GameControl's anchors and steps).
[[nodiscard]] PileLayout TablePileLayout();

/// Adds the game scene's objects to the scene being built.
void BuildGameScene();
/// Registers the scenes "GameTest" and "GameSpecialsTest" (see above).
void RegisterGameTestScene();

}  // namespace Game
