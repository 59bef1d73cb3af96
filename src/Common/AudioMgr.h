#pragma once
// The game's one sound and music player. Sounds and music are addressed by the key of a row of
// TBL_Audio, which names the clip (folder "Audio", loaded through the app face) with its volume
// and loop flag. Everything is static; the players live on one holder object "AudioMgr", kept
// across scene loads and made again by the next request after it was destroyed.
//
//   AudioMgr::PlaySound(9);        // the clip's own 2D player, restarted
//   AudioMgr::PlayBGM(1);          // music: every other music player stops
//   AudioMgr::PlaySound3D(12);     // a one-shot on a temporary object, at most once per gap
//
// Three switches in the engine's plain preference store, integer entries "orMusic", "orSound",
// "orVibrate" (default 1; a switch is on exactly when its entry is 1), are read on every request.
//
// Failures stay quiet for the caller: a missing row, a switched-off sound or a clip that did
// not load makes a request return nothing. Rows naming missing clips are logged and skipped at
// load time and tried again by the next LoadAudio. Without a sound device the engine plays
// silently, so every request behaves the same.
//
// The one-shot gap is measured on the engine's monotonic real-time clock (not the game clock,
// which a network synchronisation may move backwards and would silence a clip until it caught
// up). Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace Common {

/// The helper on the holder: hosts the fade-in sequence.
class AudioManageObj final : public engine::ComponentT<AudioManageObj> {
public:
    static constexpr std::string_view kTypeName = "AudioManageObj";

    /// Sets the player's volume to 0, then raises it by 0.02 every 0.05 s until it reaches 0.5.
    /// `volume` is not used.
    engine::RoutineHandle PlayBg(engine::AudioSource* player, float volume);
};

class AudioMgr final : public engine::ComponentT<AudioMgr> {
public:
    static constexpr std::string_view kTypeName = "AudioMgr";
    using ClipMap = std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>>;

    /// Plays row `id` as a 2D sound on the clip's own player (made on first use; a playing
    /// player restarts). The player, valid this frame; nullptr when nothing plays.
    static engine::AudioSource* PlaySound(int id);
    /// Makes row `id` the current music (also while music is off, so switching it on later
    /// plays it) and plays it on the clip's music player, stopping every other music player.
    /// An id without a row is ignored.
    static void PlayBGM(int id);
    /// Plays row `id` once on a temporary child of the holder, destroyed after the clip's
    /// length, at (volumeRatio when 0 or more, else 1) × the row's volume. At most one call per
    /// clip is accepted per `gap` milliseconds; the others return nullptr.
    static engine::AudioSource* PlaySound3D(int id, int64_t gap = 0, float volumeRatio = -1.0f);
    /// PlayBGM of the current music unless there is none; whether it did.
    static bool PlayCurBGM();
    /// Both pause every music player; the current music is kept.
    static void PauseAllBGM();
    static void StopAllBGM();
    /// Fades that clip's music player to silence over 0.5 s, then pauses it.
    static void StopBGM(std::string_view musicName);
    /// Stops every 2D sound player.
    static void StopAllSound();
    /// Asks the app face to vibrate when the vibration switch is on.
    static void Vibrate(int l);
    /// The game clock in milliseconds since 1970.
    [[nodiscard]] static int64_t GetAudioNowTime();

    /// Makes the holder when there is none, then LoadAudio.
    static void Init();
    /// Loads the clip of every row, in table order, that isn't loaded yet.
    static void LoadAudio();
    /// Points the app face's default click sound at PlaySound (done by RegisterCommonComponents).
    static void InstallClickSound();

    [[nodiscard]] static bool orMusic();
    static void SetOrMusic(bool on);
    [[nodiscard]] static bool orSound();
    static void SetOrSound(bool on);
    [[nodiscard]] static bool orVibrate();
    static void SetOrVibrate(bool on);

    /// The holder, nullptr when there is none.
    [[nodiscard]] static engine::GameObject* musicGame();
    [[nodiscard]] static AudioManageObj* musicGameObj();
    /// Loaded clips by name.
    [[nodiscard]] static const ClipMap& audioClip();
    /// The 2D sound player and the music player of a clip; nullptr when not made (or gone).
    [[nodiscard]] static engine::AudioSource* SoundPlayer(std::string_view clipName);
    [[nodiscard]] static engine::AudioSource* MusicPlayer(std::string_view clipName);
    /// Audio row of the current music; -1 for none.
    [[nodiscard]] static int curMusicId();
};

}  // namespace Common
