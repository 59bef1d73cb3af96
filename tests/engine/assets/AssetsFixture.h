/*
 * Produces PNG, WAV and zip data for the tests and gives each test its own folder to put it in.
 * SetUp builds the folder first, adds the generated files, and then points Resources at it and
 * registers the test components. TearDown goes the other way: it takes Resources off the folder,
 * deletes it and ends with the engine's teardown. Paths given to Write are relative to data(), so
 * a loadable asset needs the "Resources/" prefix.
 */
#pragma once
// Asset tests run on a copy of fixtures/Resources in a fresh temporary data folder, completed by
// the binary files the tests make themselves (images, a sound), with Resources reading from it.

#include <unistd.h>
#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/assets/Resources.h"
#include "engine/util/Image.h"
#include "engine/util/MathTypes.h"
#include "support/EngineFixture.h"

namespace engine::test {

namespace fs = std::filesystem;

// Fills the image with one colour, four bytes per pixel. Channels must lie in 0 to 1, and the
// conversion truncates: 0.5 * 255 = 127.5 is stored as 127.
inline std::string PngBytes(int width, int height, Color color) {
    ImageData image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = static_cast<uint8_t>(color.r * 255);
        image.rgba[i + 1] = static_cast<uint8_t>(color.g * 255);
        image.rgba[i + 2] = static_cast<uint8_t>(color.b * 255);
        image.rgba[i + 3] = static_cast<uint8_t>(color.a * 255);
    }
    auto bytes = EncodePng(image);
    return {bytes.begin(), bytes.end()};
}

/// A mono 16-bit PCM WAV file of `frames` samples.
inline std::string WavBytes(int frames, int rate = 22050) {
    // Appends the low n bytes of v, lowest first, as WAV requires: 22050 is 0x5622, so four bytes
    // give 22 56 00 00.
    auto le = [](std::string& s, uint32_t v, int n) {
        for (int i = 0; i < n; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    const uint32_t data = static_cast<uint32_t>(frames) * 2;
    std::string w = "RIFF";
    // The size counts what follows this field: 36 bytes of headers plus the samples. For 2205
    // frames the data is 4410 bytes and this field is 4446.
    le(w, 36 + data, 4);
    w += "WAVEfmt ";
    le(w, 16, 4);
    le(w, 1, 2);  // PCM
    le(w, 1, 2);  // mono
    le(w, static_cast<uint32_t>(rate), 4);
    // Bytes per second: one channel of two bytes per sample. The next two fields are the 2 bytes
    // per frame and 16 bits per sample.
    le(w, static_cast<uint32_t>(rate) * 2, 4);
    le(w, 2, 2);
    le(w, 16, 2);
    w += "data";
    le(w, data, 4);
    // A ramp that repeats every 64 samples. Its highest value is 63 * 256 = 16128, so it fits a
    // signed 16-bit sample without turning negative.
    for (int i = 0; i < frames; ++i) le(w, static_cast<uint32_t>((i % 64) * 256), 2);
    return w;
}

/// Writes a zip of (entry name, bytes) pairs with libzip; false on any failure.
inline bool WriteZip(const fs::path& file, const std::vector<std::pair<std::string, std::string>>& entries) {
    fs::create_directories(file.parent_path());
    int error = 0;
    // ZIP_TRUNCATE discards an archive already at this path, so entries from an earlier call don't
    // remain.
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z) return false;
    for (const auto& [name, bytes] : entries) {
        // libzip reads the buffer when the archive is closed; copy it so it outlives this loop.
        void* copy = std::malloc(bytes.size() ? bytes.size() : 1);
        std::memcpy(copy, bytes.data(), bytes.size());
        // The final 1 makes libzip free the copy together with the source.
        zip_source_t* src = zip_source_buffer(z, copy, bytes.size(), 1);
        // A source belongs to the archive once zip_file_add succeeds; if adding fails it is still
        // ours and has to be freed here.
        if (!src || zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE) < 0) {
            if (src) zip_source_free(src);
            zip_discard(z);
            return false;
        }
    }
    // The archive is written to disk in zip_close, so its result decides success.
    return zip_close(z) == 0;
}

inline std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AssetsTest : public ::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        static int counter = 0;
        // The process id separates test programs running at the same time, and the counter
        // separates tests within one process.
        data_ = fs::temp_directory_path() /
                ("cove-assets-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A process id can be reused, so leftovers of an earlier run are removed first.
        fs::remove_all(data_);
        fs::create_directories(data_);
        fs::copy(fs::path(COVE_ASSETS_FIXTURES) / "Resources", data_ / "Resources",
                 fs::copy_options::recursive);
        Write("Resources/UI/btn.png", PngBytes(32, 24, Color::red()));
        Write("Resources/Atlas/Cards.png", PngBytes(64, 32, Color::blue()));
        Write("Resources/Audio/click.wav", WavBytes(2205));
        Resources::SetRoot((data_ / "Resources").string());
        RegisterTestComponents();
        // The list of awakened probes is static and would otherwise carry entries over from the
        // previous test.
        Probe::Awakes().clear();
    }
    void TearDown() override {
        Resources::SetRoot("");
        std::error_code ec;
        // With an error code the removal doesn't throw, so the engine's teardown still runs if a
        // file can't be deleted.
        fs::remove_all(data_, ec);
        EngineTest::TearDown();
    }

    void Write(const std::string& rel, const std::string& bytes) {
        const fs::path p = data_ / rel;
        fs::create_directories(p.parent_path());
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the next load reads it.
        std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
    }
    [[nodiscard]] const fs::path& data() const { return data_; }

private:
    fs::path data_;
};

}  // namespace engine::test
