#pragma once
// File decoding behind AudioClip (internal to engine/audio). Each decoder turns the bytes of one
// file into interleaved 16-bit samples or says in `error` why it could not.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine::audio_detail {

struct DecodedAudio {
    std::vector<int16_t> samples;  // interleaved
    int channels = 0;
    int frequency = 0;
};

enum class AudioFormat { Unknown, Wav, OggVorbis };

/// Recognises the container by its first bytes.
[[nodiscard]] AudioFormat DetectFormat(std::span<const uint8_t> bytes);

/// WAV through SDL's reader, converted to signed 16-bit at the file's own rate and channels.
bool DecodeWav(std::span<const uint8_t> bytes, DecodedAudio& out, std::string& error);
/// Ogg Vorbis through libvorbisfile; streams whose chained parts change format are refused.
bool DecodeOggVorbis(std::span<const uint8_t> bytes, DecodedAudio& out, std::string& error);

/// Converts interleaved PCM between SDL sample formats, channel counts and rates (SDL_AudioStream).
bool ConvertPcm(std::span<const uint8_t> in, uint16_t inFormat, int inChannels, int inRate,
                uint16_t outFormat, int outChannels, int outRate, std::vector<uint8_t>& out,
                std::string& error);

/// Most interleaved samples a clip may hold: AudioClip::kMaxSeconds at its rate and channels.
[[nodiscard]] size_t MaxSamples(int channels, int frequency);
/// Channel counts and rates a clip may have.
[[nodiscard]] bool ValidLayout(int channels, int frequency);

}  // namespace engine::audio_detail
