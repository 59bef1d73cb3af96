/*
 * Builds clips from a file, from bytes in memory or from samples made in code. Load reads the
 * whole file and, like LoadFromMemory, goes through Decode, which picks the decoder by content.
 * Each path returns either a complete clip or nullptr with a warning, so a clip's channel count
 * and rate have passed ValidLayout and its divisions by them can't hit zero.
 */
#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioDecoder.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Far above any clip the game ships; guards against reading a huge stray file into memory.
constexpr std::uintmax_t kMaxFileBytes = 256u * 1024u * 1024u;

// An unknown format leaves the switch and shares the error exit below; a decoder that fails sets
// its own message.
bool Decode(std::span<const uint8_t> bytes, audio_detail::DecodedAudio& decoded, std::string& error) {
    using namespace audio_detail;
    switch (DetectFormat(bytes)) {
        case AudioFormat::Wav:
            return DecodeWav(bytes, decoded, error);
        case AudioFormat::OggVorbis:
            return DecodeOggVorbis(bytes, decoded, error);
        case AudioFormat::Unknown:
            break;
    }
    error = bytes.empty() ? "no data" : "neither WAV nor Ogg Vorbis";
    return false;
}
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> data, int channels, int frequency)
    : data_(std::move(data)), channels_(channels), frequency_(frequency) {
    SetName(std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    namespace fs = std::filesystem;
    // With an error_code, a missing file is reported through ec instead of an exception.
    std::error_code ec;
    const fs::path file(path);
    const auto size = fs::file_size(file, ec);
    if (ec || !fs::is_regular_file(file, ec)) {
        Log::Warning("AudioClip: cannot open \"", path, "\"");
        return nullptr;
    }
    if (size > kMaxFileBytes) {
        Log::Warning("AudioClip: \"", path, "\" is too large (", size, " bytes)");
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // A file that has shrunk since its size was taken gives a short read, which fails here. An
    // empty file passes and is refused by Decode as "no data".
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        Log::Warning("AudioClip: cannot read \"", path, "\"");
        return nullptr;
    }
    audio_detail::DecodedAudio decoded;
    std::string error;
    if (!Decode(bytes, decoded, error)) {
        Log::Warning("AudioClip: cannot decode \"", path, "\": ", error);
        return nullptr;
    }
    // The constructor is private, so std::make_shared could not call it. The stem of
    // "music/theme.ogg" is "theme".
    return std::shared_ptr<AudioClip>(
        new AudioClip(file.stem().string(), std::move(decoded.samples), decoded.channels, decoded.frequency));
}

std::shared_ptr<AudioClip> AudioClip::LoadFromMemory(std::string name, std::span<const uint8_t> bytes) {
    audio_detail::DecodedAudio decoded;
    std::string error;
    if (!Decode(bytes, decoded, error)) {
        Log::Warning("AudioClip: cannot decode \"", name, "\": ", error);
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), std::move(decoded.samples), decoded.channels, decoded.frequency));
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<int16_t> samples, int channels,
                                             int frequency) {
    using namespace audio_detail;
    // ValidLayout must come first: it rules out zero channels before the modulo. Seven stereo
    // samples are refused, as 7 % 2 leaves half a frame; an empty list passes and gives a clip of
    // length 0.
    if (!ValidLayout(channels, frequency) || samples.size() % static_cast<size_t>(channels) != 0 ||
        samples.size() > MaxSamples(channels, frequency)) {
        Log::Warning("AudioClip: cannot create \"", name, "\" from ", samples.size(), " samples, ", channels,
                     " channels at ", frequency, " Hz");
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

}  // namespace engine
