// Packed-atlas costs: the first request for an atlas the size of the item icons (a 1024 × 1024
// sheet of 256 sprites: unscramble, Base64, PNG decode, cut), and a sprite look-up afterwards,
// which must stay a map look-up.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Singletons.h"
#include "engine/util/Crypto.h"
#include "engine/util/Image.h"
#include "src/Common/SecretsConfig.h"
#include "src/Common/Utils.h"
#include "src/VelkResFrame/ResAtlasMgr.h"

namespace {

namespace fs = std::filesystem;
using VelkResFrame::ResAtlasMgr;

constexpr int kSide = 1024;
constexpr int kCell = 64;

class AtlasFolder {
public:
    // The process id in the folder name keeps two runs at the same time from sharing files.
    AtlasFolder() : dir_(fs::temp_directory_path() / ("cove-bench-resatlas-" + std::to_string(::getpid()))) {
        engine::ImageData image;
        image.width = kSide;
        image.height = kSide;
        image.rgba.resize(static_cast<size_t>(kSide) * kSide * 4);
        uint32_t x = 1;
        for (auto& byte : image.rgba) {
            // A fixed seed and wrapping 32-bit arithmetic give the same picture on every run. Only
            // the top four bits are kept, as multiples of 16: the first step gives x = 1015568748,
            // whose top bits are 3, so the first byte is 48.
            x = x * 1664525u + 1013904223u;
            byte = static_cast<uint8_t>(x >> 28 << 4);  // coarse values, so it compresses a little
        }
        const auto png = engine::EncodePng(image);
        std::string sprites;
        for (int row = 0; row < kSide / kCell; ++row)
            for (int col = 0; col < kSide / kCell; ++col) {
                if (!sprites.empty()) sprites += ",";
                // The sheet has 16 cells a side, so Icon_100 is row 6, column 4, at x 256, y 384.
                // The literal 64 for width and height has to follow kCell.
                sprites +=
                    "{\"name\":\"Icon_" + std::to_string(row * (kSide / kCell) + col) +
                    "\",\"x\":" + std::to_string(col * kCell) + ",\"y\":" + std::to_string(row * kCell) +
                    ",\"width\":64,\"height\":64,\"borderLeft\":4,\"borderBottom\":4,\"borderRight\":4,"
                    "\"borderTop\":4}";
            }
        const std::string key = Common::SecretsConfig::Get().textKey;
        // Both files are made by running the decrypt call over plain text, which relies on that
        // transform being its own inverse.
        Write("BpImg.txt", Common::Utils::TextDecrypt_str(engine::Base64Encode(png), key));
        Write("BpImg_Data.txt", Common::Utils::TextDecrypt_str("{\"sprites\":[" + sprites + "]}", key));
        engine::Resources::SetRoot((dir_ / "Resources").string());
    }
    ~AtlasFolder() {
        // The error_code overload keeps a failed delete from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

private:
    void Write(const std::string& name, const std::string& text) {
        const fs::path file = dir_ / "Resources" / "AtlasEncrypt" / name;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    fs::path dir_;
};

AtlasFolder& Folder() {
    // Built on the first call and shared by both benchmarks, so the costly PNG encoding runs once;
    // the folder goes at normal program exit.
    static AtlasFolder folder;
    return folder;
}

void BM_FirstRequestOfAnAtlas(benchmark::State& state) {
    Folder();
    for (auto _ : state) {
        state.PauseTiming();
        // Dropping the singletons makes the next request load the atlas again. The pause keeps the
        // teardown out of the measured time.
        engine::SingletonRegistry::ResetAll();
        state.ResumeTiming();
        benchmark::DoNotOptimize(ResAtlasMgr::Instance().LoadSprite("BpImg", "Icon_100"));
    }
}
BENCHMARK(BM_FirstRequestOfAnAtlas)->Unit(benchmark::kMillisecond);

void BM_SpriteLookUp(benchmark::State& state) {
    Folder();
    engine::SingletonRegistry::ResetAll();
    // Loads the atlas before the timed loop, which then measures look-ups only.
    if (!ResAtlasMgr::Instance().LoadSprite("BpImg", "Icon_0")) state.SkipWithError("the atlas didn't load");
    int i = 0;
    // The index masked with 3 cycles through these four names, so one look-up in four is a miss.
    const std::string names[] = {"Icon_7", "Icon_130", "Icon_255", "Missing"};
    for (auto _ : state)
        benchmark::DoNotOptimize(ResAtlasMgr::Instance().LoadSprite("BpImg", names[i++ & 3]));
}
BENCHMARK(BM_SpriteLookUp);

}  // namespace

BENCHMARK_MAIN();
