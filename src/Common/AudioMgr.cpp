/*
 * Plays the sounds and music of the audio table through sources on one holder object that survives
 * scene changes. AudioState is shared by the static methods and keeps the holder, the loaded clips
 * and one reusable player per clip name, with sounds and music apart. A play call finds the row,
 * checks the player's switch, gets the holder (made and filled with clips when missing) and then
 * finds or makes the source. PlaySound3D differs: it gives each shot a temporary object.
 */
#include "src/Common/AudioMgr.h"

#include <set>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Coroutines.h"
#include "engine/routine/Waits.h"
#include "engine/storage/PrefStore.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "src/Common/ABTypePath.h"
#include "src/Common/AppFace.h"
#include "src/Common/Singleton.h"
#include "src/Common/TBL_Audio.h"
#include "src/Common/TimeMgr.h"

namespace Common {
namespace {

using PlayerMap = std::map<std::string, engine::Handle<engine::AudioSource>, std::less<>>;

// Engine objects are held by handles because they can be destroyed from outside. The clips are
// owned here, so they outlast a lost holder and need no second load when a new one is made.
struct AudioState {
    engine::Handle<engine::GameObject> holder;
    engine::Handle<AudioManageObj> helper;
    AudioMgr::ClipMap clips;
    PlayerMap sounds;
    PlayerMap musics;
    /// Real time in milliseconds of the last accepted one-shot of each clip.
    std::map<std::string, int64_t, std::less<>> lastOneShot;
    // -1 until PlayBGM is given an id that has a row; PlayCurBGM tests for it.
    int curMusicId = -1;
};

// Reset with the other singletons, so every test starts with no holder, clips or music.
AudioState& State() {
    return detail::SingletonSlot<AudioState>::Get([] { return std::make_unique<AudioState>(); },
                                                  [](AudioState&) {});
}

bool Switch(std::string_view name) {
    // A switch not stored yet counts as on; a stored value other than 1 counts as off.
    return engine::PlayerPrefs::GetInt(name, 1) == 1;
}

void SetSwitch(std::string_view name, bool on) {
    engine::PlayerPrefs::SetInt(name, on ? 1 : 0);
}

bool HolderUsable() {
    const AudioState& s = State();
    // An object already on its way out must not receive new players, so a filled handle is not
    // enough.
    return s.holder && !s.holder->IsDestroying();
}

/// The holder, made (with its clips loaded) when missing.
engine::GameObject* Holder() {
    if (!HolderUsable()) AudioMgr::Init();
    return State().holder.Get();
}

std::shared_ptr<engine::AudioClip> ClipOf(const std::string& name) {
    const auto& clips = State().clips;
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : it->second;
}

engine::AudioSource* Live(const PlayerMap& players, std::string_view name) {
    auto it = players.find(name);
    if (it == players.end()) return nullptr;
    engine::AudioSource* source = it->second.Get();
    return source && !source->IsDestroying() ? source : nullptr;
}

/// The clip's player in `players`, made on the holder when missing (or gone with an old holder).
engine::AudioSource* PlayerOf(PlayerMap& players, engine::GameObject* holder, const std::string& name,
                              const std::shared_ptr<engine::AudioClip>& clip) {
    // Players are keyed by clip name, so rows that share a clip share a source within one map.
    // That is why callers set loop and volume again at each play.
    if (engine::AudioSource* source = Live(players, name)) return source;
    auto* source = holder->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(clip);
    // Also replaces the empty handle left by a player that went with an old holder.
    players[name] = source;
    return source;
}

int64_t RealMilliseconds() {
    // Seconds to whole milliseconds, with the fraction cut off: 1.2345 becomes 1234.
    return static_cast<int64_t>(engine::Time::realtimeSinceStartup * 1000.0);
}

float RowVolume(const TBL_AudioData& row) {
    // The table holds percent: a row volume of 80 gives 0.8.
    return static_cast<float>(row.volume) / 100.0f;
}

// Raises the volume from 0 in steps of 0.02 every 0.05 s until it reaches 0.5, which takes about
// 25 steps or 1.25 s. The handle is tested again after each wait because the player may be
// destroyed in between.
engine::Routine FadeInIE(engine::Handle<engine::AudioSource> player) {
    if (!player) co_return;
    player->SetVolume(0.0f);
    while (player && player->volume() < 0.5f) {
        player->SetVolume(player->volume() + 0.02f);
        co_await engine::WaitForSeconds(0.05f);
    }
}

}  // namespace

engine::RoutineHandle AudioManageObj::PlayBg(engine::AudioSource* player, float /*volume*/) {
    return engine::StartCoroutine(this, FadeInIE(player));
}

// Can be called again: a usable holder is kept, and LoadAudio then tries just the clips that are
// not loaded yet.
void AudioMgr::Init() {
    AudioState& s = State();
    if (!HolderUsable()) {
        engine::GameObject* holder = engine::GameObject::Create("AudioMgr");
        holder->AddComponent<AudioMgr>();
        s.helper = holder->AddComponent<AudioManageObj>();
        engine::DontDestroyOnLoad(holder);
        s.holder = holder;
    }
    LoadAudio();
}

void AudioMgr::LoadAudio() {
    AudioState& s = State();
    // Names tried in this pass, so several rows with the same missing clip cause one load and one
    // warning. It starts empty at each call, which gives a missing clip another chance on a later
    // Init.
    std::set<std::string, std::less<>> tried;
    for (const auto& row : TBL_Audio::Instance().GetAllData()) {
        if (s.clips.count(row->name) || tried.count(row->name)) continue;
        tried.insert(row->name);
        if (row->name.empty()) {
            engine::Log::Warning("AudioMgr: audio row ", row->Key, " names no clip; skipped");
            continue;
        }
        auto clip = AppFace::Instance().LoadAb<engine::AudioClip>(Core::ABTypePath::Audio, row->name);
        if (!clip) {
            engine::Log::Warning("AudioMgr: the clip \"", row->name, "\" of audio row ", row->Key,
                                 " is missing; skipped");
            continue;
        }
        s.clips.emplace(row->name, std::move(clip));
    }
}

void AudioMgr::InstallClickSound() {
    // Clicks on the default face thereby follow the sound switch and the audio table like other
    // sounds.
    AppFace::SetClickSoundPlayer([](int audioId) { PlaySound(audioId); });
}

engine::AudioSource* AudioMgr::PlaySound(int id) {
    auto row = TBL_Audio::Instance().GetData(id);
    // Checked before Holder(), so a call with sound switched off neither creates the holder nor
    // loads clips.
    if (!row || !orSound()) return nullptr;
    engine::GameObject* holder = Holder();
    auto clip = ClipOf(row->name);
    if (!holder || !clip) return nullptr;
    engine::AudioSource* player = PlayerOf(State().sounds, holder, row->name, clip);
    player->SetLoop(row->loop);
    player->SetVolume(RowVolume(*row));
    player->Play();
    return player;
}

void AudioMgr::PlayBGM(int id) {
    auto row = TBL_Audio::Instance().GetData(id);
    if (!row) return;
    AudioState& s = State();
    // Remembered before the music switch is checked, so a track requested while music is off can
    // be started by PlayCurBGM once it is on. An id without a row leaves the earlier one in place.
    s.curMusicId = id;
    if (!orMusic()) return;
    engine::GameObject* holder = Holder();
    auto clip = ClipOf(row->name);
    if (!holder || !clip) return;
    engine::AudioSource* player = PlayerOf(s.musics, holder, row->name, clip);
    // One music at a time: the other players are stopped, and handles whose player is gone are
    // passed over.
    for (const auto& [name, other] : s.musics)
        if (other && other.Get() != player) other->Stop();
    // A fade-out still running would pause the music it was asked to play again.
    engine::Tweens::Kill(player);
    player->SetLoop(row->loop);
    player->SetVolume(RowVolume(*row));
    player->Play();
}

engine::AudioSource* AudioMgr::PlaySound3D(int id, int64_t gap, float volumeRatio) {
    auto row = TBL_Audio::Instance().GetData(id);
    if (!row || !orSound()) return nullptr;
    engine::GameObject* holder = Holder();
    auto clip = ClipOf(row->name);
    if (!holder || !clip) return nullptr;

    AudioState& s = State();
    const int64_t now = RealMilliseconds();
    if (gap < 0) gap = 0;
    // The first shot of a clip is entered as if the last one were exactly gap ago, so it passes
    // the test below. With gap 100 at time 1000, the entry starts at 900 and becomes 1000; a call
    // at 1050 is dropped (50 < 100) and one at 1100 plays. Dropped calls do not move the time, and
    // rows that share a clip share the entry.
    auto entry = s.lastOneShot.try_emplace(row->name, now - gap).first;
    if (now - entry->second < gap) return nullptr;
    entry->second = now;

    // An object of its own lets shots of the same clip overlap. As a child of the holder it also
    // goes when the holder does.
    engine::GameObject* shot = engine::GameObject::Create(row->name, holder->transform());
    auto* player = shot->AddComponent<engine::AudioSource>();
    player->SetPlayOnAwake(false);
    player->SetClip(clip);
    // Loop stays off whatever the row says, because the object is destroyed after one clip length.
    player->SetLoop(false);
    // A negative ratio stands for 1. Ratio 0.5 with row volume 80 gives 0.4.
    const float ratio = volumeRatio >= 0.0f ? volumeRatio : 1.0f;
    player->SetVolume(ratio * static_cast<float>(row->volume) / 100.0f);
    player->Play();
    engine::Destroy(shot, clip->length());
    return player;
}

// True means that a music id was remembered, not that music is heard: with the switch off or the
// clip missing, PlayBGM returns without playing.
bool AudioMgr::PlayCurBGM() {
    const int id = State().curMusicId;
    if (id == -1) return false;
    PlayBGM(id);
    return true;
}

void AudioMgr::PauseAllBGM() {
    // Leaves curMusicId alone, so PlayCurBGM can start the same track again.
    for (const auto& [name, player] : State().musics)
        if (player) player->Pause();
}

void AudioMgr::StopAllBGM() {
    PauseAllBGM();
}

void AudioMgr::StopBGM(std::string_view musicName) {
    engine::AudioSource* player = Live(State().musics, musicName);
    if (!player) return;
    engine::Handle<engine::AudioSource> handle(player);
    // Fades to silence over half a second and then pauses. The lambdas hold a handle because the
    // player may be destroyed during the fade, and the tween is targeted at the player so that
    // PlayBGM can kill it. The volume stays at 0 afterwards until PlayBGM sets it from the row.
    engine::Tween::To([handle] { return handle ? handle->volume() : 0.0f; },
                      [handle](float v) {
                          if (handle) handle->SetVolume(v);
                      },
                      0.0f, 0.5f)
        .SetTarget(player)
        .OnComplete([handle] {
            if (handle) handle->Pause();
        });
}

void AudioMgr::StopAllSound() {
    // Reaches the reusable players; shots from PlaySound3D are not in this map and run until their
    // objects are destroyed.
    for (const auto& [name, player] : State().sounds)
        if (player) player->Stop();
}

void AudioMgr::Vibrate(int l) {
    if (orVibrate()) AppFace::Instance().Vibrate(l);
}

int64_t AudioMgr::GetAudioNowTime() {
    // Taken from TimeMgr, not from the real-time clock that spaces the shots in PlaySound3D, so
    // the two values must not be compared.
    return TimeUtil::ToTimeMillisecond(TimeMgr::Instance().NowTime());
}

bool AudioMgr::orMusic() {
    return Switch("orMusic");
}
void AudioMgr::SetOrMusic(bool on) {
    SetSwitch("orMusic", on);
}
bool AudioMgr::orSound() {
    return Switch("orSound");
}
void AudioMgr::SetOrSound(bool on) {
    SetSwitch("orSound", on);
}
bool AudioMgr::orVibrate() {
    return Switch("orVibrate");
}
void AudioMgr::SetOrVibrate(bool on) {
    SetSwitch("orVibrate", on);
}

engine::GameObject* AudioMgr::musicGame() {
    // Unlike Holder(), asking here does not create anything.
    return HolderUsable() ? State().holder.Get() : nullptr;
}

AudioManageObj* AudioMgr::musicGameObj() {
    return HolderUsable() ? State().helper.Get() : nullptr;
}

const AudioMgr::ClipMap& AudioMgr::audioClip() {
    return State().clips;
}

engine::AudioSource* AudioMgr::SoundPlayer(std::string_view clipName) {
    // Null until the clip has been played as a sound; the same clip played as music has a separate
    // player, found by MusicPlayer.
    return Live(State().sounds, clipName);
}

engine::AudioSource* AudioMgr::MusicPlayer(std::string_view clipName) {
    return Live(State().musics, clipName);
}

int AudioMgr::curMusicId() {
    return State().curMusicId;
}

}  // namespace Common
