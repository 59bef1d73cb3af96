/*
 * Feeds audio bytes and files to AudioClip and checks the 16-bit samples, the format and the log
 * lines that result. WAV and Ogg inputs are generated in memory by the test support code, and the
 * file tests write theirs to a temporary directory first. Refused input must give a null clip
 * together with one log line that identifies it. When a sounds directory is configured at build
 * time, clips found there are measured for level, length and a smooth loop.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "AudioTestSupport.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// The process id in the name keeps test processes running at the same time out of each other's
// files. Calling this again is fine, since create_directories accepts a directory that already
// exists.
fs::path TempDir() {
    fs::path dir = fs::temp_directory_path() / ("cove_audio_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

// Binary mode prevents newline translation from altering the bytes. The stream closes when the
// function returns, so the file is complete before a test loads it.
void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// One WAV input with the samples it should decode to. For example, 8-bit samples are unsigned
// around 128, so 255 becomes (255 - 128) * 256 = 32512 and 0 becomes -32768. For 24 bits the low
// byte comes first and is dropped: 56 34 12 gives 0x1234.
struct WavCase {
    const char* what;
    uint16_t formatTag;
    uint16_t channels;
    uint32_t rate;
    uint16_t bits;
    std::vector<uint8_t> data;
    std::vector<int16_t> expected;  // interleaved, after conversion to 16 bits
};

}  // namespace

TEST(AudioClipTest, DecodesWavFormatsToSixteenBitsKeepingRateAndChannels) {
    // clang-format off
    const std::vector<WavCase> cases = {
        {"pcm16 mono", 1, 1, 44100, 16, test::Bytes<int16_t>({0, 1000, -1000, 32767}), {0, 1000, -1000, 32767}},
        {"pcm8 stereo", 1, 2, 22050, 8, {128, 255, 0, 128}, {0, 32512, -32768, 0}},
        {"pcm24 mono", 1, 1, 48000, 24, {0x56, 0x34, 0x12, 0x00, 0x00, 0x80}, {0x1234, -32768}},
        {"float32 mono", 3, 1, 32000, 32, test::Bytes<float>({0.0f, 0.5f, -0.5f, 1.0f}), {0, 16383, -16383, 32767}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto clip =
            AudioClip::LoadFromMemory(c.what, test::MakeWav(c.formatTag, c.channels, c.rate, c.bits, c.data));
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), c.what);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), static_cast<int>(c.rate));
        // Samples are counted per channel: the stereo case holds four values, which makes two
        // samples.
        EXPECT_EQ(clip->samples(), static_cast<int>(c.expected.size() / c.channels));
        EXPECT_DOUBLE_EQ(clip->lengthSeconds(), static_cast<double>(clip->samples()) / c.rate);
        ASSERT_EQ(clip->data().size(), c.expected.size());
        // The tolerance of 1 leaves rounding open. Float 0.5 scales to 16383.5, which may end up
        // on either side.
        for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(clip->data()[i], c.expected[i], 1) << i;
    }
}

TEST(AudioClipTest, LoadsFileNamedAfterItsStem) {
    const fs::path path = TempDir() / "coin_pick.wav";
    // 44100 * 2 values in two channels are 44100 frames, which is exactly one second at this rate.
    WriteFile(path, test::MakeWav(1, 2, 44100, 16, test::Bytes<int16_t>(std::vector<int16_t>(44100 * 2, 7))));
    auto clip = AudioClip::Load(path.string());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "coin_pick");
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    fs::remove_all(path.parent_path());
}

TEST(AudioClipTest, DecodesOggVorbisToTheExactLength) {
    // 22173 frames in all. A decoder that kept the padding of the last block would return more
    // than that.
    const long frames = 22050 + 123;  // not a whole number of encoder blocks
    const auto ogg = test::EncodeOggSine(2, 44100, frames);
    ASSERT_FALSE(ogg.empty());
    auto clip = AudioClip::LoadFromMemory("music", ogg);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(clip->samples(), frames);
    // Lossy, but a 0.5 amplitude sine comes back near 0.5 / sqrt(2) RMS on each channel.
    for (int c = 0; c < 2; ++c) {
        double sum = 0.0;
        // The first and last 4096 frames are left out so the edges of the encoded signal do not
        // affect the average. That leaves 22173 - 8192 = 13981 frames, the same number the sum is
        // divided by below.
        for (int i = 4096; i < clip->samples() - 4096; ++i) {
            // Channels are interleaved, so frame i of channel c sits at i * 2 + c.
            const double v = clip->data()[static_cast<size_t>(i) * 2 + c] / 32768.0;
            sum += v * v;
        }
        // The target is about 0.354, so anything from roughly 0.324 to 0.384 passes.
        EXPECT_NEAR(std::sqrt(sum / (clip->samples() - 8192)), 0.5 / std::sqrt(2.0), 0.03) << "channel " << c;
    }
}

// The damaged headers come with data of plausible size, so the header alone is the reason for
// refusal. Nine channels at 16 bits take 18 bytes a frame, and 18 * 4 bytes make four whole
// frames.
TEST(AudioClipTest, BadBytesGiveNullptrAndOneWarningNamingTheClip) {
    std::vector<uint8_t> riffOnly = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'};
    std::vector<uint8_t> oggGarbage = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"riff header only", riffOnly},
        {"zero channels", test::MakeWav(1, 0, 44100, 16, {0, 0})},
        {"nine channels", test::MakeWav(1, 9, 44100, 16, std::vector<uint8_t>(18 * 4))},
        {"rate 100", test::MakeWav(1, 1, 100, 16, {0, 0, 0, 0})},
        {"unknown encoding", test::MakeWav(0x1234, 1, 44100, 16, {0, 0})},
        {"ogg garbage", oggGarbage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case starts the warning count at zero.
        LogCapture log;
        EXPECT_EQ(AudioClip::LoadFromMemory(c.what, c.bytes), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains(c.what));
    }
}

// Covers a path that does not exist, a directory in place of a file, and a file whose content is
// no audio.
TEST(AudioClipTest, MissingOrUnreadablePathGivesNullptrWithTheLogLine) {
    const fs::path dir = TempDir();
    WriteFile(dir / "garbage.wav", std::vector<uint8_t>(100, 0xAB));
    for (const fs::path& path : {dir / "missing.wav", dir, dir / "garbage.wav"}) {
        SCOPED_TRACE(path.string());
        LogCapture log;
        EXPECT_EQ(AudioClip::Load(path.string()), nullptr);
        // Counts lines of every level, so a second message from a deeper layer about the same
        // failure would be noticed.
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains(path.string()));
    }
    fs::remove_all(dir);
}

TEST(AudioClipTest, CutOffFilesNeverReadOutOfBounds) {
    // Every prefix length of a valid file: each loads (shorter) or fails cleanly; the sanitizers
    // watch for reads past the bytes.
    const auto wav = test::MakeWav(1, 2, 44100, 16, test::Bytes<int16_t>(std::vector<int16_t>(2000, 100)));
    const auto ogg = test::EncodeOggSine(1, 22050, 5000);
    LogCapture quiet;
    for (const auto* file : {&wav, &ogg}) {
        // Steps of a 97th of the file try about a hundred lengths, starting with zero bytes. The
        // minimum of 1 keeps the loop moving if a file is shorter than 97 bytes.
        for (size_t n = 0; n < file->size(); n += std::max<size_t>(1, file->size() / 97)) {
            // Each prefix gets a buffer of its own, so that reading past the cut leaves the
            // allocation instead of landing in the rest of the file.
            std::vector<uint8_t> prefix(file->begin(), file->begin() + static_cast<long>(n));
            auto clip = AudioClip::LoadFromMemory("cut", prefix);
            if (clip) {
                // 5000 is the full length of the Ogg file. The WAV has only 1000 frames, so for it
                // the bound is a loose one.
                EXPECT_LE(clip->samples(), 5000);
            }
        }
    }
}

// The sample count is the total over all channels and must divide evenly: 100 values in two
// channels are 50 frames, while 101 leave one channel short.
TEST(AudioClipTest, CreateChecksItsLayout) {
    const struct {
        size_t samples;
        int channels;
        int frequency;
        bool ok;
    } cases[] = {
        {100, 1, 44100, true},  {100, 2, 48000, true}, {0, 1, 8000, true},  // an empty clip is a clip
        {101, 2, 44100, false},                                             // half a frame
        {100, 0, 44100, false}, {90, 9, 44100, false}, {100, 1, 0, false}, {100, 1, 999, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.samples << " samples, " << c.channels << " ch, " << c.frequency);
        LogCapture log;
        auto clip = AudioClip::Create("made", std::vector<int16_t>(c.samples), c.channels, c.frequency);
        EXPECT_EQ(clip != nullptr, c.ok);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.ok ? 0u : 1u);
        if (clip) {
            EXPECT_EQ(clip->samples() * c.channels, static_cast<int>(c.samples));
        }
    }
}

#ifdef COVE_TEST_SOUNDS_DIR
// The sound tool's output, as the engine reads it: 16-bit 44.1 kHz, levels and lengths of the art
// direction, and a loop whose last sample runs on into its first.
namespace {
// Peak level relative to full scale, where 32767 is 0 dB and half of that about -6 dB. A silent
// clip gives minus infinity, which fails the lower limits below.
double PeakDb(const AudioClip& clip) {
    int peak = 0;
    // Widened to int because the magnitude of -32768 does not fit in 16 bits.
    for (int16_t s : clip.data()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return 20.0 * std::log10(peak / 32767.0);
}
}  // namespace

// The two effects must peak within 0.1 dB of -3 dB, which is a sample value between about 22,900
// and 23,500.
TEST(AudioClipTest, ToolMadeClipsHaveTheirLevelsAndLengths) {
    const struct {
        const char* name;
        double maxSeconds;
        double minPeakDb, maxPeakDb;
    } cases[] = {
        {"test_tap", 0.3, -3.1, -2.9},
        {"test_win", 1.0, -3.1, -2.9},
        {"test_loop", 60.0, -40.0, -6.0},  // music sits under the effects
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = AudioClip::Load(std::string(COVE_TEST_SOUNDS_DIR) + "/" + c.name + ".wav");
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->frequency(), 44100);
        EXPECT_GT(clip->length(), 0.0f);
        EXPECT_LE(clip->length(), c.maxSeconds);
        EXPECT_GE(PeakDb(*clip), c.minPeakDb);
        EXPECT_LE(PeakDb(*clip), c.maxPeakDb);
    }
}

TEST(AudioClipTest, ToolMadeLoopHasNoStepAtItsSeam) {
    auto clip = AudioClip::Load(std::string(COVE_TEST_SOUNDS_DIR) + "/test_loop.wav");
    ASSERT_NE(clip, nullptr);
    const auto d = clip->data();
    EXPECT_EQ(clip->samples(), 88200);  // 4 beats at 120 bpm, exactly
    // A click would be a step far beyond what the music itself does from sample to sample.
    std::vector<int> steps;
    // The steps are neighbours in time only because the clip is mono. With interleaved channels
    // this would compare left with right.
    for (size_t i = 1; i < d.size(); ++i) steps.push_back(std::abs(d[i] - d[i - 1]));
    // Puts the 99th percentile at its sorted position without sorting everything else. Using it
    // instead of the maximum stops a few unusually large steps from hiding a click.
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    // When looping, the last sample is followed by the first, so that jump must be no larger than
    // 99 percent of the ordinary steps.
    EXPECT_LE(std::abs(d.front() - d.back()), steps[steps.size() * 99 / 100]);
}
#endif
