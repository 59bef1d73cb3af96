/*
 * Turns WAV and Ogg Vorbis bytes into interleaved 16-bit samples in the machine's byte order. WAV
 * data is loaded by SDL and then passed through ConvertPcm; Ogg data is pulled block by block by
 * libvorbisfile through callbacks over a MemoryReader. Both decoders check the layout with
 * ValidLayout and the length with MaxSamples, and they write to `out` only once everything has
 * succeeded, so a failed call leaves it as it was.
 */
#include "engine/audio/AudioDecoder.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/audio/AudioClip.h"

// The header's stock stdio callbacks would be unused statics here.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace engine::audio_detail {

// A WAV file has its "WAVE" tag at byte 8, after "RIFF" and a four-byte size, so both tags are
// checked. Input too short for a tag simply doesn't match.
AudioFormat DetectFormat(std::span<const uint8_t> bytes) {
    auto starts = [&](size_t at, const char* tag) {
        const size_t n = std::strlen(tag);
        return bytes.size() >= at + n && std::memcmp(bytes.data() + at, tag, n) == 0;
    };
    if (starts(0, "RIFF") && starts(8, "WAVE")) return AudioFormat::Wav;
    if (starts(0, "OggS")) return AudioFormat::OggVorbis;
    return AudioFormat::Unknown;
}

bool ValidLayout(int channels, int frequency) {
    return channels >= 1 && channels <= AudioClip::kMaxChannels && frequency >= 1000 && frequency <= 384000;
}

// Counts samples over all channels, not frames: 1200 s at 44100 Hz in stereo gives 52,920,000 × 2
// = 105,840,000. An invalid layout allows none. Even at 384000 Hz the limit is 460,800,000 frames,
// which fits the int that AudioClip::samples returns.
size_t MaxSamples(int channels, int frequency) {
    if (!ValidLayout(channels, frequency)) return 0;
    return static_cast<size_t>(AudioClip::kMaxSeconds * frequency) * static_cast<size_t>(channels);
}

bool ConvertPcm(std::span<const uint8_t> in, uint16_t inFormat, int inChannels, int inRate,
                uint16_t outFormat, int outChannels, int outRate, std::vector<uint8_t>& out,
                std::string& error) {
    out.clear();
    if (in.empty()) return true;
    // SDL takes the length as an int, so a larger size would not survive the cast below.
    if (in.size() > static_cast<size_t>(INT_MAX)) {
        error = "too much audio data";
        return false;
    }
    SDL_AudioStream* stream = SDL_NewAudioStream(inFormat, static_cast<Uint8>(inChannels), inRate, outFormat,
                                                 static_cast<Uint8>(outChannels), outRate);
    if (!stream) {
        error = SDL_GetError();
        return false;
    }
    // The flush marks the end of the input; without it the stream may hold back the last samples
    // while it waits for more.
    bool ok = SDL_AudioStreamPut(stream, in.data(), static_cast<int>(in.size())) == 0 &&
              SDL_AudioStreamFlush(stream) == 0;
    if (ok) {
        const int available = SDL_AudioStreamAvailable(stream);
        out.resize(static_cast<size_t>(std::max(available, 0)));
        const int got =
            out.empty() ? 0 : SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size()));
        ok = got >= 0;
        // Shrink to what was really delivered, so no zero bytes from the first resize are taken
        // for sound.
        if (ok) out.resize(static_cast<size_t>(got));
    }
    if (!ok) error = SDL_GetError();
    SDL_FreeAudioStream(stream);
    return ok;
}

bool DecodeWav(std::span<const uint8_t> bytes, DecodedAudio& out, std::string& error) {
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "file too large";
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close rw, on failure too, so no path here frees it. The loaded buffer is
    // ours until SDL_FreeWAV.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
        error = SDL_GetError();
        return false;
    }
    bool ok = true;
    if (!ValidLayout(spec.channels, spec.freq)) {
        error = "unsupported layout: " + std::to_string(spec.channels) + " channels at " +
                std::to_string(spec.freq) + " Hz";
        ok = false;
    }
    std::vector<uint8_t> pcm;
    if (ok) {
        const size_t inFrame = SDL_AUDIO_BITSIZE(spec.format) / 8u * spec.channels;
        // Whole frames only: 16-bit stereo has 4 bytes per frame, so 1002 bytes give 250 frames
        // and the last 2 bytes are dropped. The limit is checked before converting, to avoid that
        // work and memory for a clip that will be refused.
        const size_t frames = inFrame ? length / inFrame : 0;
        if (frames * static_cast<size_t>(spec.channels) > MaxSamples(spec.channels, spec.freq)) {
            error = "longer than the longest clip accepted";
            ok = false;
        } else {
            ok = ConvertPcm({buffer, frames * inFrame}, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                            spec.channels, spec.freq, pcm, error);
        }
    }
    SDL_FreeWAV(buffer);
    if (!ok) return false;
    out.channels = spec.channels;
    out.frequency = spec.freq;
    const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(spec.channels);
    // Dividing before multiplying rounds down to whole frames: 1000 bytes of stereo are 250
    // frames, so 500 samples.
    out.samples.resize(pcm.size() / frameBytes * static_cast<size_t>(spec.channels));
    if (!out.samples.empty())
        std::memcpy(out.samples.data(), pcm.data(), out.samples.size() * sizeof(int16_t));
    return true;
}

namespace {

// libvorbisfile reads through these callbacks from a span; every position stays inside it.
struct MemoryReader {
    std::span<const uint8_t> bytes;
    size_t pos = 0;
};

// Follows fread: it returns items, not bytes, and copies only whole ones. With 10 bytes left, a
// request for 5 items of 4 bytes copies 2 and moves pos by 8. The zero check also prevents a
// division by zero.
size_t ReadMem(void* ptr, size_t size, size_t count, void* source) {
    auto* r = static_cast<MemoryReader*>(source);
    if (size == 0 || count == 0) return 0;
    const size_t left = r->bytes.size() - r->pos;
    const size_t items = std::min(count, left / size);
    std::memcpy(ptr, r->bytes.data() + r->pos, items * size);
    r->pos += items * size;
    return items;
}

// A target outside the data returns -1 and leaves pos alone. The end itself is allowed, which lets
// the library measure the size by seeking there. ReadMem relies on pos never passing the end, or
// its subtraction would wrap.
int SeekMem(void* source, ogg_int64_t offset, int whence) {
    auto* r = static_cast<MemoryReader*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<ogg_int64_t>(r->pos);
    else if (whence == SEEK_END)
        base = static_cast<ogg_int64_t>(r->bytes.size());
    else if (whence != SEEK_SET)
        return -1;
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > static_cast<ogg_int64_t>(r->bytes.size())) return -1;
    r->pos = static_cast<size_t>(target);
    return 0;
}

long TellMem(void* source) {
    return static_cast<long>(static_cast<MemoryReader*>(source)->pos);
}

}  // namespace

bool DecodeOggVorbis(std::span<const uint8_t> bytes, DecodedAudio& out, std::string& error) {
    MemoryReader reader{bytes, 0};
    // No close callback: the bytes belong to the caller, so ov_clear has nothing to close.
    ov_callbacks callbacks{ReadMem, SeekMem, nullptr, TellMem};
    OggVorbis_File file;
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) < 0) {
        error = "not an Ogg Vorbis stream";
        return false;
    }
    const vorbis_info* info = ov_info(&file, -1);
    if (!info || !ValidLayout(info->channels, static_cast<int>(info->rate))) {
        error = "unsupported Ogg Vorbis layout";
        ov_clear(&file);
        return false;
    }
    const int channels = info->channels;
    const int rate = static_cast<int>(info->rate);
    const size_t limit = MaxSamples(channels, rate);
    std::vector<int16_t> samples;
    const ogg_int64_t total = ov_pcm_total(&file, -1);
    // The total is only a hint for reserving memory, so it is capped at the limit; the loop below
    // counts what is really decoded.
    if (total > 0) samples.reserve(std::min(static_cast<size_t>(total) * channels, limit));

    char buffer[8192];
    const int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
    bool ok = true;
    for (;;) {
        int section = 0;
        // Asks for signed 2-byte samples in host order, so they can be copied straight into
        // int16_t. The result is a byte count, 0 at the end and negative on error.
        const long got = ov_read(&file, buffer, sizeof(buffer), bigEndian, 2, 1, &section);
        if (got == 0) break;
        if (got == OV_HOLE) continue;  // a gap in the data: skip it, as players do
        if (got < 0) {
            error = "corrupt Ogg Vorbis data";
            ok = false;
            break;
        }
        const vorbis_info* part = ov_info(&file, section);
        // A file may chain several streams. One clip has a single rate and channel count, so a
        // part that differs can't be appended.
        if (!part || part->channels != channels || part->rate != info->rate) {
            error = "chained Ogg Vorbis stream changes format";
            ok = false;
            break;
        }
        // 4096 bytes are 2048 samples, or 1024 stereo frames. The limit is tested before the
        // vector grows.
        const size_t count = static_cast<size_t>(got) / sizeof(int16_t);
        if (samples.size() + count > limit) {
            error = "longer than the longest clip accepted";
            ok = false;
            break;
        }
        const size_t at = samples.size();
        samples.resize(at + count);
        std::memcpy(samples.data() + at, buffer, count * sizeof(int16_t));
    }
    // Every way out of the loop passes here, so the decoder state is freed on errors as well.
    ov_clear(&file);
    if (!ok) return false;
    samples.resize(samples.size() / static_cast<size_t>(channels) * static_cast<size_t>(channels));
    out.samples = std::move(samples);
    out.channels = channels;
    out.frequency = rate;
    return true;
}

}  // namespace engine::audio_detail
