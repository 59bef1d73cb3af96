#pragma once
// The card game's sound ids: rows of the audio table, played through Common::AudioMgr.

namespace Game::SoundId {

inline constexpr int Play = 0;
inline constexpr int MainMusic = 1;
inline constexpr int GameMusic = 2;
inline constexpr int Win = 3;
inline constexpr int FailWindow = 4;
/// Win star i (0 to 2) plays WinStar + i.
inline constexpr int WinStar = 5;
/// Booster entrance and reward rows.
inline constexpr int Booster = 8;
/// Valid taps and buttons.
inline constexpr int Tap = 9;
inline constexpr int WrongCard = 10;
inline constexpr int HintShake = 11;
inline constexpr int Clear = 12;
inline constexpr int Tornado = 13;
inline constexpr int Unlock = 14;

}  // namespace Game::SoundId
