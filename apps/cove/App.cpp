#include "apps/cove/App.h"

#include <cstdlib>
#include <filesystem>

#include "engine/app/Application.h"
#include "engine/core/Core.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/storage/PrefStore.h"

namespace cove {

namespace {

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/cove";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/cove";
    return ".cove";
}

std::string DefaultAssetsDir(const std::string& programPath) {
    std::error_code ec;
    auto exe = std::filesystem::weakly_canonical(programPath, ec);
    if (ec) return "data";
    return (exe.parent_path() / "data").string();
}

}  // namespace

App::App(Options options, std::string programPath) : options_(std::move(options)), programPath_(std::move(programPath)) {}

bool App::Boot() {
    engine::Log::SetEnabled(true);
    engine::Application::SetPersistentDataPath(options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir);
    engine::Application::SetDataPath(options_.assetsDir.empty() ? DefaultAssetsDir(programPath_) : options_.assetsDir);
    engine::Application::SetHeadless(options_.headless);
    if (!engine::PlayerPrefs::Open(engine::Application::persistentDataPath()))
        engine::Log::Error("cove: the preference store in ", engine::Application::persistentDataPath(),
                           " could not be opened; progress is kept in memory for this run");
    engine::DesktopPlatform::Install(engine::DesktopPlatform::LoadSettings(options_.platformFile));

    engine::SceneManager::RegisterScene("Empty", [](engine::Scene&) {});
    std::string first = options_.scene.empty() ? "Empty" : options_.scene;
    if (!engine::SceneManager::LoadScene(first)) return false;
    return true;
}

bool App::LimitReached(long frames, double startTime) const {
    if (options_.frames && frames >= *options_.frames) return true;
    if (options_.seconds && engine::Time::realtimeSinceStartup - startTime + 1e-9 >= *options_.seconds) return true;
    return false;
}

int App::Run() {
    if (!Boot()) {
        Shutdown();
        return 1;
    }
    auto& loop = engine::Engine::Instance();
    long frames = 0;
    double start = engine::Time::realtimeSinceStartup;
    // Headless: a virtual clock, one 1/targetFrameRate step per frame, as fast as the machine goes.
    while (!loop.QuitRequested() && !LimitReached(frames, start)) {
        loop.RunFrames(1);
        ++frames;
    }
    Shutdown();
    return 0;
}

void App::Shutdown() {
    engine::Engine::Instance().Reset();
    engine::DesktopPlatform::Uninstall();
    engine::PlayerPrefs::Close();
}

}  // namespace cove
