#pragma once
// The backend without sound: used headless, in tests, and whenever no audio device opens. Voices
// keep their play state and position, advanced by Update with the frame's real time, so game code
// that asks whether a sound is still playing behaves as it would with sound.

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend final : public AudioBackend {
public:
    SilentAudioBackend() = default;
    ~SilentAudioBackend() override = default;
    SilentAudioBackend(const SilentAudioBackend&) = delete;
    SilentAudioBackend& operator=(const SilentAudioBackend&) = delete;

    [[nodiscard]] std::string_view Name() const override { return "silent"; }
    [[nodiscard]] bool IsSilent() const override { return true; }

    [[nodiscard]] Voice AcquireVoice() override;
    void ReleaseVoice(Voice voice) override;
    void Play(Voice voice, std::shared_ptr<const AudioClip> clip, double fromSeconds, bool loop,
              bool paused) override;
    void Stop(Voice voice) override;
    void SetPaused(Voice voice, bool paused) override;
    void SetLoop(Voice voice, bool loop) override;
    void SetVolume(Voice voice, float volume) override;
    void SetPauseAll(bool paused) override { pauseAll_ = paused; }

    [[nodiscard]] bool IsActive(Voice voice) const override;
    [[nodiscard]] bool IsPaused(Voice voice) const override;
    [[nodiscard]] double Position(Voice voice) const override;
    [[nodiscard]] float Volume(Voice voice) const override;
    [[nodiscard]] size_t ActiveVoiceCount() const override;

    void Update(double realSeconds) override;

private:
    struct Slot {
        bool inUse = false;
        bool active = false;
        bool paused = false;
        bool loop = false;
        float volume = 1.0f;
        double position = 0.0;
        double length = 0.0;
        std::shared_ptr<const AudioClip> clip;
    };
    Slot* Find(Voice voice);
    [[nodiscard]] const Slot* Find(Voice voice) const;

    std::vector<Slot> slots_;
    bool pauseAll_ = false;
};

}  // namespace engine
