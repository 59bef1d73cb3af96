#pragma once
// Helpers of the audio tests: clips made in code, WAV and Ogg Vorbis files built in memory.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <vorbis/vorbisenc.h>

#include "engine/audio/AudioClip.h"

namespace test {

/// A quiet mono clip of `seconds` at a low rate (small, and the rate still counts as valid).
inline std::shared_ptr<engine::AudioClip> MakeClip(const std::string& name, double seconds,
                                                   int frequency = 8000) {
    // Rounds to the nearest frame, as the product can land just under a whole number; 0.1 s at
    // 8000 Hz gives 800 frames.
    const auto frames = static_cast<size_t>(std::llround(seconds * frequency));
    std::vector<int16_t> samples(frames);
    for (size_t i = 0; i < frames; ++i)
        samples[i] =
            static_cast<int16_t>(3000.0 * std::sin(2.0 * M_PI * 440.0 * static_cast<double>(i) / frequency));
    return engine::AudioClip::Create(name, std::move(samples), 1, frequency);
}

/// A WAV file: a "fmt " chunk with the given fields, then a "data" chunk holding `data`.
inline std::vector<uint8_t> MakeWav(uint16_t formatTag, uint16_t channels, uint32_t rate, uint16_t bits,
                                    const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    // One byte at a time: a range insert of a literal trips a false overflow warning in GCC 12.
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
    };
    const uint16_t block = static_cast<uint16_t>(channels * bits / 8);
    tag("RIFF");
    u32(static_cast<uint32_t>(4 + 8 + 16 + 8 + data.size()));
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(formatTag);
    u16(channels);
    u32(rate);
    u32(rate * block);
    u16(block);
    u16(bits);
    tag("data");
    u32(static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// Copies the memory as it stands, so T must be trivially copyable and the bytes keep the host's
// order.
template <class T>
std::vector<uint8_t> Bytes(const std::vector<T>& values) {
    std::vector<uint8_t> out(values.size() * sizeof(T));
    std::memcpy(out.data(), values.data(), out.size());
    return out;
}

/// Encodes `frames` frames of a sine (a different pitch per channel) as Ogg Vorbis.
inline std::vector<uint8_t> EncodeOggSine(int channels, int rate, long frames) {
    std::vector<uint8_t> out;
    auto append = [&](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    vorbis_info info;
    vorbis_info_init(&info);
    // Settings the encoder refuses give an empty vector, which a caller can tell from a real
    // stream.
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0) return {};
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // Flushing forces out a page even when it isn't full. Vorbis needs this after the three
    // headers, because audio has to begin on a fresh page.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) append(page);

    // Moves what the encoder has ready from block to packet to page. Page-out hands over a page
    // once enough data has gathered, so a remainder can stay in the stream until the final flush.
    auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) append(page);
            }
        }
    };
    long done = 0;
    while (done < frames) {
        // Feeds at most 1024 frames per round: 2500 frames go in as 1024, 1024 and 452. The sine's
        // phase uses `done + i`, so it runs on without a jump between rounds.
        const int n = static_cast<int>(std::min<long>(1024, frames - done));
        float** buffer = vorbis_analysis_buffer(&dsp, n);
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < n; ++i)
                buffer[c][i] = 0.5f * static_cast<float>(std::sin(2.0 * M_PI * (220.0 * (c + 1)) *
                                                                  static_cast<double>(done + i) / rate));
        vorbis_analysis_wrote(&dsp, n);
        drain();
        done += n;
    }
    // Zero frames tell the encoder that the input has ended. The drain after it collects the last
    // blocks, which would otherwise be missing from the file.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page) != 0) append(page);

    // Tears down in reverse order of setup, since the block refers to the DSP state and that state
    // refers to the info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace test
