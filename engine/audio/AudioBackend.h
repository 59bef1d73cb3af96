#pragma once
// The sound output behind AudioSource. A backend plays clips on voices: a voice is one mixer
// channel that plays one clip at a time. Every AudioSource takes a voice of its own, and every
// one-shot a further voice while it plays, so any number of sounds and music loops can play at
// once. Two backends: SDL2_mixer (the sound card) and a silent one for headless runs, which keeps
// the same play state and positions, advanced by the frame loop's time.
//
// Main thread only. Voice numbers are only meaningful to the backend that handed them out.

#include <cstddef>
#include <memory>
#include <string_view>

namespace engine {

class AudioClip;

class AudioBackend {
public:
    using Voice = int;
    static constexpr Voice kNoVoice = -1;

    virtual ~AudioBackend() = default;

    /// "sdl2_mixer" or "silent".
    [[nodiscard]] virtual std::string_view Name() const = 0;
    [[nodiscard]] virtual bool IsSilent() const = 0;

    /// A free voice, or kNoVoice when the backend can't mix any more.
    [[nodiscard]] virtual Voice AcquireVoice() = 0;
    /// Stops the voice and gives it back.
    virtual void ReleaseVoice(Voice voice) = 0;

    /// Starts `clip` on the voice `fromSeconds` into it (replacing what the voice played). The voice
    /// keeps the clip alive while it plays. A paused start begins in the paused state.
    virtual void Play(Voice voice, std::shared_ptr<const AudioClip> clip, double fromSeconds, bool loop,
                      bool paused) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual void SetPaused(Voice voice, bool paused) = 0;
    /// Changes looping of a playing voice without moving its position.
    virtual void SetLoop(Voice voice, bool loop) = 0;
    /// Final gain 0..1 (source volume × listener volume, 0 when muted).
    virtual void SetVolume(Voice voice, float volume) = 0;
    /// Holds every voice still (the listener's pause) without changing their own paused flags.
    virtual void SetPauseAll(bool paused) = 0;

    /// True from Play until the clip ends (non-looping) or Stop; a paused voice is still active.
    [[nodiscard]] virtual bool IsActive(Voice voice) const = 0;
    [[nodiscard]] virtual bool IsPaused(Voice voice) const = 0;
    /// Seconds into the clip.
    [[nodiscard]] virtual double Position(Voice voice) const = 0;
    [[nodiscard]] virtual float Volume(Voice voice) const = 0;
    /// Voices that are active now.
    [[nodiscard]] virtual size_t ActiveVoiceCount() const = 0;

    /// Called once per frame with the real seconds that passed.
    virtual void Update(double realSeconds) = 0;
};

}  // namespace engine
