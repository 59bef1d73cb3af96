#pragma once
// The SDL2_mixer backend: the sound card. Every voice is one mixer channel (never Mix_Music, which
// has a single slot), so several music loops and effects mix at once. Clips are converted to the
// device's format on first play and the copy is shared by every voice playing that clip.
//
// A voice's position is counted from the bytes the mixer actually consumed (a channel effect that
// runs on the audio thread and only adds to an atomic counter), so it follows the real output.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL_mixer.h>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SdlAudioBackend final : public AudioBackend {
public:
    /// Mixer channels never grow past this; a further voice is refused.
    static constexpr int kMaxVoices = 256;

    /// Opens the audio device and the mixer; nullptr (with the reason in `error`) when there is no
    /// usable device.
    [[nodiscard]] static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    [[nodiscard]] std::string_view Name() const override { return "sdl2_mixer"; }
    [[nodiscard]] bool IsSilent() const override { return false; }

    [[nodiscard]] Voice AcquireVoice() override;
    void ReleaseVoice(Voice voice) override;
    void Play(Voice voice, std::shared_ptr<const AudioClip> clip, double fromSeconds, bool loop,
              bool paused) override;
    void Stop(Voice voice) override;
    void SetPaused(Voice voice, bool paused) override;
    void SetLoop(Voice voice, bool loop) override;
    void SetVolume(Voice voice, float volume) override;
    void SetPauseAll(bool paused) override;

    [[nodiscard]] bool IsActive(Voice voice) const override;
    [[nodiscard]] bool IsPaused(Voice voice) const override;
    [[nodiscard]] double Position(Voice voice) const override;
    [[nodiscard]] float Volume(Voice voice) const override;
    [[nodiscard]] size_t ActiveVoiceCount() const override;

    void Update(double realSeconds) override;

    [[nodiscard]] int deviceFrequency() const { return frequency_; }
    [[nodiscard]] int deviceChannels() const { return channels_; }

private:
    using Bytes = std::vector<uint8_t>;
    struct VoiceState {
        bool inUse = false;
        bool active = false;
        bool paused = false;
        bool loop = false;
        float volume = 1.0f;
        double startSeconds = 0.0;  // clip position at the start of the chunk
        std::shared_ptr<const AudioClip> clip;
        std::shared_ptr<const Bytes> clipBytes;  // the clip in device format
        std::shared_ptr<const Bytes> rotated;    // a looping start mid-clip: the clip from there, wrapped
        Mix_Chunk chunk{};
        std::atomic<uint64_t> consumed{0};  // written by the audio thread
    };
    struct CachedClip {
        std::weak_ptr<const AudioClip> clip;
        std::shared_ptr<const Bytes> bytes;
    };

    SdlAudioBackend(int frequency, uint16_t format, int channels);
    VoiceState* Find(Voice voice);
    [[nodiscard]] const VoiceState* Find(Voice voice) const;
    std::shared_ptr<const Bytes> DeviceBytes(const std::shared_ptr<const AudioClip>& clip);
    /// Starts the voice's chunk on its channel; a paused start never lets a sample through.
    void StartChannel(Voice voice, VoiceState& v);
    void ApplyPause(Voice voice, const VoiceState& v);
    [[nodiscard]] bool ChannelPlaying(Voice voice, const VoiceState& v) const;
    [[nodiscard]] static int MixerVolume(float volume);

    int frequency_;
    uint16_t format_;
    int channels_;
    size_t frameBytes_;
    bool pauseAll_ = false;
    std::vector<std::unique_ptr<VoiceState>> voices_;  // index = mixer channel
    std::unordered_map<const AudioClip*, CachedClip> cache_;
};

}  // namespace engine
