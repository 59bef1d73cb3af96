// The first frame a new player sees: the program is started in a window with a fresh data
// folder, and the time is the one it logs for its first shown frame ("render: first frame shown
// N ms after start", with --log), measured from before main. Without a display the window is
// the video driver's dummy one; under a display (or xvfb-run) a real window with its renderer.
// The goal is at most 100 ms.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The logged time of one start, or a negative number when the line was missing.
double FirstFrameMs(const std::filesystem::path& dataDir) {
    std::string command = "SDL_AUDIODRIVER=dummy ";
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) command += "SDL_VIDEODRIVER=dummy ";
    command +=
        std::string("'") + COVE_PROGRAM + "' --frames 3 --log --data-dir '" + dataDir.string() + "' 2>&1";
    FILE* out = popen(command.c_str(), "r");
    if (!out) return -1.0;
    double ms = -1.0;
    char line[1024];
    while (std::fgets(line, sizeof line, out)) {
        long long v = 0;
        if (std::sscanf(line, "[info] render: first frame shown %lld ms after start", &v) == 1)
            ms = static_cast<double>(v);
    }
    pclose(out);
    return ms;
}

void BM_FirstFrameInWindow(benchmark::State& state) {
    const auto root = std::filesystem::temp_directory_path() / "cove-bench-startup";
    int run = 0;
    for (auto _ : state) {
        const auto dir = root / std::to_string(run++);  // a new player every time
        std::filesystem::remove_all(dir);
        const double ms = FirstFrameMs(dir);
        std::filesystem::remove_all(dir);
        if (ms < 0.0) {
            state.SkipWithError("the program logged no first frame");
            break;
        }
        state.SetIterationTime(ms / 1000.0);
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_FirstFrameInWindow)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
