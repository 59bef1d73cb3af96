#pragma once
// AudioClip: a decoded sound, kept as interleaved 16-bit samples at the file's own rate and
// channel count. Clips are shared (std::shared_ptr): a source holds its clip, and a playing voice
// holds it too, so a clip lives at least as long as anything is playing it.
//
// WAV (any format SDL reads: PCM 8/16/24/32, float, ADPCM) and Ogg Vorbis are recognised by their
// content, not their file extension. A file that can't be read or decoded gives nullptr and one
// warning line naming it; nothing throws.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class AudioClip final : public Object {
public:
    /// Longest clip accepted, so a corrupt or hostile file can't make us decode without end.
    static constexpr double kMaxSeconds = 20.0 * 60.0;
    static constexpr int kMaxChannels = 8;

    /// Reads and decodes a file; the clip's name is the file name without its extension.
    [[nodiscard]] static std::shared_ptr<AudioClip> Load(const std::string& path);
    /// Decodes the bytes of a WAV or Ogg Vorbis file.
    [[nodiscard]] static std::shared_ptr<AudioClip> LoadFromMemory(std::string name,
                                                                   std::span<const uint8_t> bytes);
    /// A clip from samples made in code (interleaved, `channels` per frame).
    [[nodiscard]] static std::shared_ptr<AudioClip> Create(std::string name, std::vector<int16_t> samples,
                                                           int channels, int frequency);

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// Seconds.
    [[nodiscard]] float length() const { return static_cast<float>(lengthSeconds()); }
    [[nodiscard]] double lengthSeconds() const {
        return static_cast<double>(samples()) / static_cast<double>(frequency_);
    }
    /// Frames (samples per channel).
    [[nodiscard]] int samples() const {
        return static_cast<int>(data_.size() / static_cast<size_t>(channels_));
    }
    [[nodiscard]] int channels() const { return channels_; }
    [[nodiscard]] int frequency() const { return frequency_; }
    /// Interleaved samples, samples() × channels() of them.
    [[nodiscard]] std::span<const int16_t> data() const { return data_; }

private:
    AudioClip(std::string name, std::vector<int16_t> data, int channels, int frequency);

    std::vector<int16_t> data_;
    int channels_;
    int frequency_;
};

}  // namespace engine
