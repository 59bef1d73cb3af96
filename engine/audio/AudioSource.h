#pragma once
// AudioSource: the component that plays sound. It plays its clip on a voice of its own (so any
// number of sources, music loops included, play at once), plus any number of one-shots layered on
// top. Music is simply a looping source.
//
// Play state, as the game sees it:
//   Play()       stopped: starts the clip at `time` (0 unless set while stopped);
//                playing: restarts it from the beginning; paused: resumes (as UnPause).
//   Pause()      holds the clip and the one-shots; isPlaying() turns false, time() stays.
//   UnPause()    resumes what Pause held; does nothing to a stopped source.
//   Stop()       stops the clip and the one-shots; time() goes back to 0.
//   A clip that reaches its end (not looping) stops by itself, noticed by the frame loop.
// isPlaying() is true while the clip or a one-shot plays and is not paused. The listener's global
// pause does not change it.
//
// Disabling the component (or its object) stops it; enabling plays the clip when playOnAwake is
// set. A source attached to an inactive object refuses to play, with a warning. pitch is kept but
// has no effect on playback.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource final : public ComponentT<AudioSource> {
public:
    static constexpr std::string_view kTypeName = "AudioSource";

    AudioSource();
    /// Copies the settings (clip, volume, loop...), not the playback.
    AudioSource(const AudioSource& other);
    AudioSource& operator=(const AudioSource&) = delete;
    ~AudioSource() override;

    [[nodiscard]] const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    /// Changing the clip stops the clip that was playing (one-shots go on).
    void SetClip(std::shared_ptr<AudioClip> clip);

    [[nodiscard]] float volume() const { return volume_; }
    /// Clamped to 0..1; applies at once, one-shots included.
    void SetVolume(float volume);
    [[nodiscard]] bool loop() const { return loop_; }
    /// Applies to the clip that is playing, from where it is.
    void SetLoop(bool loop);
    [[nodiscard]] bool mute() const { return mute_; }
    void SetMute(bool mute);
    [[nodiscard]] float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    [[nodiscard]] bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

    /// Seconds into the clip.
    [[nodiscard]] float time() const;
    /// Seeks the clip (clamped to it). While stopped, sets where the next Play starts.
    void SetTime(float seconds);

    [[nodiscard]] bool isPlaying() const;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    /// Plays `clip` once on top of whatever this source plays, at volume × `volumeScale`. Does not
    /// change `clip()`; Stop and Pause apply to it too.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

    /// Template fields: "clip" (asset path), "volume", "pitch", "loop", "mute", "playOnAwake".
    void ReadFields(FieldReader& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Audio;
    struct OneShot {
        AudioBackend::Voice voice;
        float scale;
    };

    /// False (with a warning) when the source sits on an object that is not active and enabled.
    [[nodiscard]] bool CanPlay(std::string_view what) const;
    [[nodiscard]] bool MainActive() const;
    [[nodiscard]] float EffectiveVolume() const;
    void ApplyVolume();
    void StartMain(double fromSeconds);
    void StopOneShots();
    /// Called by Audio every frame: notices the clip ending and frees finished one-shots.
    void Refresh();
    /// The backend is going away: forget its voices.
    void DropVoices();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;

    AudioBackend::Voice voice_ = AudioBackend::kNoVoice;
    bool mainPaused_ = false;
    float startTime_ = 0.0f;  // where Play starts from a stop
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
