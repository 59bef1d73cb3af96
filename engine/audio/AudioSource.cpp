/*
 * Plays one main clip and any number of overlapping one-shots, each on a backend voice of its own.
 * Voices are taken when playback starts and given back by Stop, by SetClip for the main one, or by
 * Refresh once a clip has ended. The main voice's pause is mirrored in mainPaused_, and startTime_
 * holds the position for the next start while nothing plays. Methods return before calling
 * Audio::Backend when they hold no voice, because that call creates a silent backend if there is
 * none.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
float Clamp01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

ENGINE_REGISTER_COMPONENT(AudioSource);

AudioSource::AudioSource() {
    Audio::Register(this);
}

// Copies the settings but no voices, pause state or start position. A voice has one owner; two
// sources sharing one would both release it.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentT<AudioSource>(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      mute_(other.mute_),
      playOnAwake_(other.playOnAwake_) {
    Audio::Register(this);
}

AudioSource::~AudioSource() {
    // Gives the voices back before the source disappears, since nothing else knows their numbers.
    Stop();
    Audio::Unregister(this);
}

// A source without a game object may play freely. One being destroyed is refused without a
// warning, since that is no mistake by the caller.
bool AudioSource::CanPlay(std::string_view what) const {
    if (IsDestroying()) return false;
    if (!gameObject() || isActiveAndEnabled()) return true;
    Log::Warning("AudioSource: cannot ", what, " on \"", gameObject()->name(),
                 "\": the object is inactive or the source is disabled");
    return false;
}

// Voices are held only while something plays; an idle source costs the mixer nothing.
bool AudioSource::MainActive() const {
    return voice_ != AudioBackend::kNoVoice && Audio::Backend().IsActive(voice_);
}

float AudioSource::EffectiveVolume() const {
    return mute_ ? 0.0f : volume_ * AudioListener::volume();
}

void AudioSource::ApplyVolume() {
    if (voice_ == AudioBackend::kNoVoice && oneShots_.empty()) return;
    AudioBackend& backend = Audio::Backend();
    const float v = EffectiveVolume();
    if (voice_ != AudioBackend::kNoVoice) backend.SetVolume(voice_, v);
    // A one-shot's scale may exceed 1, so the product is capped: 0.8 × 2 gives 1, while 0.25 × 2
    // gives 0.5.
    for (const OneShot& shot : oneShots_) backend.SetVolume(shot.voice, std::min(v * shot.scale, 1.0f));
}

// Setting the same clip again doesn't interrupt it. A different one ends the main voice without
// starting the new clip; one-shots play on.
void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    if (voice_ != AudioBackend::kNoVoice) {
        Audio::Backend().ReleaseVoice(voice_);
        voice_ = AudioBackend::kNoVoice;
    }
    mainPaused_ = false;
    startTime_ = 0.0f;
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = Clamp01(volume);
    ApplyVolume();
}

void AudioSource::SetLoop(bool loop) {
    if (loop == loop_) return;
    loop_ = loop;
    // An idle source needs no call, as StartMain passes loop_ along.
    if (MainActive()) Audio::Backend().SetLoop(voice_, loop);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::isfinite(pitch) ? std::clamp(pitch, -3.0f, 3.0f) : 1.0f;
}

float AudioSource::time() const {
    return MainActive() ? static_cast<float>(Audio::Backend().Position(voice_)) : startTime_;
}

// While active, the clip is started again at the new position on the same voice, keeping its loop
// and pause state. Otherwise the position waits for the next Play. Setting 12 s on a 10 s clip
// gives 10; without a clip there is no upper bound.
void AudioSource::SetTime(float seconds) {
    float t = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    if (clip_) t = std::min(t, clip_->length());
    if (MainActive())
        Audio::Backend().Play(voice_, clip_, t, loop_, mainPaused_);
    else
        startTime_ = t;
}

// Counts one-shots too. The listener's pause doesn't matter here, because it leaves each voice's
// own paused flag alone.
bool AudioSource::isPlaying() const {
    if (voice_ == AudioBackend::kNoVoice && oneShots_.empty()) return false;
    const AudioBackend& backend = Audio::Backend();
    if (MainActive() && !mainPaused_) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const OneShot& shot) {
        return backend.IsActive(shot.voice) && !backend.IsPaused(shot.voice);
    });
}

void AudioSource::StartMain(double fromSeconds) {
    AudioBackend& backend = Audio::Backend();
    if (voice_ == AudioBackend::kNoVoice) voice_ = backend.AcquireVoice();
    if (voice_ == AudioBackend::kNoVoice) return;  // the backend said why
    // Set the gain before starting, so the clip isn't heard at the voice's previous volume.
    backend.SetVolume(voice_, EffectiveVolume());
    backend.Play(voice_, clip_, fromSeconds, loop_, false);
    mainPaused_ = false;
    // The start position is used up: after this clip ends, the next Play begins at 0.
    startTime_ = 0.0f;
}

// Resumes paused one-shots, then treats the main clip by its state: paused continues where it was,
// playing restarts from 0, and idle starts at startTime_. Without a clip only the one-shots are
// affected.
void AudioSource::Play() {
    if (!CanPlay("play")) return;
    AudioBackend& backend = Audio::Backend();
    for (const OneShot& shot : oneShots_) backend.SetPaused(shot.voice, false);
    if (MainActive() && mainPaused_) {
        mainPaused_ = false;
        backend.SetPaused(voice_, false);
        return;
    }
    if (!clip_) return;
    StartMain(MainActive() ? 0.0 : startTime_);
}

void AudioSource::StopOneShots() {
    if (oneShots_.empty()) return;
    AudioBackend& backend = Audio::Backend();
    for (const OneShot& shot : oneShots_) backend.ReleaseVoice(shot.voice);
    oneShots_.clear();
}

// Also clears the start position, so unlike Pause it keeps nothing to resume from.
void AudioSource::Stop() {
    if (voice_ != AudioBackend::kNoVoice) {
        Audio::Backend().ReleaseVoice(voice_);
        voice_ = AudioBackend::kNoVoice;
    }
    mainPaused_ = false;
    startTime_ = 0.0f;
    StopOneShots();
}

void AudioSource::Pause() {
    if (voice_ == AudioBackend::kNoVoice && oneShots_.empty()) return;
    AudioBackend& backend = Audio::Backend();
    // An ended clip is not marked as paused, or isPlaying and Play would act on a stale flag.
    if (MainActive() && !mainPaused_) {
        mainPaused_ = true;
        backend.SetPaused(voice_, true);
    }
    for (const OneShot& shot : oneShots_) backend.SetPaused(shot.voice, true);
}

void AudioSource::UnPause() {
    if (voice_ == AudioBackend::kNoVoice && oneShots_.empty()) return;
    AudioBackend& backend = Audio::Backend();
    if (MainActive() && mainPaused_) {
        mainPaused_ = false;
        backend.SetPaused(voice_, false);
    }
    for (const OneShot& shot : oneShots_) backend.SetPaused(shot.voice, false);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) {
        Log::Warning("AudioSource: PlayOneShot was called without a clip");
        return;
    }
    if (!CanPlay("play a one-shot")) return;
    AudioBackend& backend = Audio::Backend();
    const AudioBackend::Voice voice = backend.AcquireVoice();
    if (voice == AudioBackend::kNoVoice) return;
    // The scale is stored uncapped with the voice, so ApplyVolume can work out the gain again when
    // the source or listener volume changes.
    const float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
    backend.SetVolume(voice, std::min(EffectiveVolume() * scale, 1.0f));
    backend.Play(voice, clip, 0.0, false, false);
    oneShots_.push_back({voice, scale});
}

// Each local starts from the current value, so a field the reader doesn't write stays as it is.
// Clip, volume and pitch go through their setters to get the same clamping and voice handling as
// calls from code.
void AudioSource::ReadFields(FieldReader& fields) {
    std::shared_ptr<AudioClip> clip = clip_;
    fields.ReadAsset("clip", clip);
    SetClip(std::move(clip));
    float volume = volume_;
    fields.Read("volume", volume);
    SetVolume(volume);
    float pitch = pitch_;
    fields.Read("pitch", pitch);
    SetPitch(pitch);
    fields.Read("loop", loop_);
    fields.Read("mute", mute_);
    fields.Read("playOnAwake", playOnAwake_);
}

// Runs at every enabling, not just the first; OnDisable has stopped the source, so the clip starts
// from the beginning.
void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

// Returns the voices of ended clips to the backend, which would otherwise run short of them.
// Paused voices still count as active and are kept.
void AudioSource::Refresh() {
    if (voice_ == AudioBackend::kNoVoice && oneShots_.empty()) return;
    AudioBackend& backend = Audio::Backend();
    if (voice_ != AudioBackend::kNoVoice && !backend.IsActive(voice_)) {
        backend.ReleaseVoice(voice_);
        voice_ = AudioBackend::kNoVoice;
        mainPaused_ = false;
    }
    std::erase_if(oneShots_, [&](const OneShot& shot) {
        if (backend.IsActive(shot.voice)) return false;
        backend.ReleaseVoice(shot.voice);
        return true;
    });
}

// Forgets the voices without releasing them, because Audio::Shutdown destroys the backend right
// after. A later Play acquires new ones.
void AudioSource::DropVoices() {
    voice_ = AudioBackend::kNoVoice;
    mainPaused_ = false;
    oneShots_.clear();
}

}  // namespace engine
