/*
 * Brings the engine's services up in a fixed order, picks what to draw on, drives frames and takes
 * everything down again. Run is the spine: it boots, plays the script, serves control mode, loops
 * over plain frames, saves the final picture and shuts down. Scripts and control mode advance the
 * game through the same StepFrame as the plain loop, so frames_ counts their frames too.
 * OpenBackend may turn options_.headless on, so code that depends on it has to read it after that
 * call.
 */
#include "apps/cove/App.h"

#include <SDL.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>

#include "apps/cove/Automation.h"
#include "apps/cove/DesktopAdScreen.h"
#include "apps/cove/GameSetup.h"
#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/core/Core.h"
#include "engine/core/LogFile.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlBackend.h"
#include "engine/storage/PrefStore.h"
#include "engine/util/Random.h"
#include "src/Common/SaveHealth.h"

namespace cove {

namespace {

// An empty variable counts as unset: with XDG_DATA_HOME="" and HOME=/home/me the result is
// /home/me/.local/share/cove. With neither, the folder is relative to the working directory.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/cove";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/cove";
    return ".cove";
}

// Resolves symbolic links first, so a link to the program still finds the data folder beside the
// real file. If the path can't be resolved, the answer is "data" relative to the working
// directory.
std::string DefaultAssetsDir(const std::string& programPath) {
    std::error_code ec;
    auto exe = std::filesystem::weakly_canonical(programPath, ec);
    if (ec) return "data";
    return (exe.parent_path() / "data").string();
}

// The desktop's video and session libraries keep allocations for the life of the process,
// which the leak checker of debug builds would report as ours.
struct IgnoreSystemLeaks {
#if defined(__SANITIZE_ADDRESS__)
    // Allocations this thread makes between constructor and destructor are left out of the leak
    // report, so the scope that holds the object should enclose just the library call concerned.
    // In other builds the struct is empty, hence the [[maybe_unused]] where it is used.
    IgnoreSystemLeaks() {
        __lsan_disable();
    }
    ~IgnoreSystemLeaks() {
        __lsan_enable();
    }
#endif
};

// Seconds on a clock that never goes back, so a change of the system time can't yield a negative
// frame length. Only differences between two readings mean anything.
double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

App::App(Options options, std::string programPath)
    : options_(std::move(options)), programPath_(std::move(programPath)) {}

App::~App() = default;

// Falls back in steps: a window, then a software surface if something may ask for a picture, then
// no backend. Each path returns true, because a run without drawing still counts as started.
bool App::OpenBackend() {
    auto& pipeline = engine::RenderPipeline::Instance();
    engine::Screen::SetSize(options_.width, options_.height);
    if (!options_.headless) {
        std::unique_ptr<engine::SdlBackend> window;
        {
            [[maybe_unused]] IgnoreSystemLeaks ignore;
            window = engine::SdlBackend::CreateWindowed("Cove", options_.width, options_.height);
        }
        if (window) {
            // The raw pointer is taken before the move, as the mapper below needs the backend
            // after the pipeline owns it. It stays valid only while the pipeline keeps that
            // backend, which is why Shutdown removes the mapper first.
            engine::SdlBackend* backend = window.get();
            pipeline.SetBackend(std::move(window));
            windowed_ = true;
            // Window points → pixels of the letterboxed game area, origin bottom left.
            engine::SdlInput::SetMapper([backend](const SDL_Event&, float x, float y) {
                // Sizes are read again for each event, so resizing needs no extra handling.
                // Example: a 500 × 1000 window with a 1000 × 2000 output scales by 2; with a
                // viewport at y 100 and height 1800, the point (100, 200) becomes x 200 and y 1800
                // - (400 - 100) = 1500.
                int ww = 0, wh = 0, ow = 0, oh = 0;
                SDL_GetWindowSize(backend->window(), &ww, &wh);
                SDL_GetRendererOutputSize(backend->renderer(), &ow, &oh);
                // A window that reports no size gets scale 1 instead of a division by zero.
                float sx = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.0f;
                float sy = wh > 0 ? static_cast<float>(oh) / static_cast<float>(wh) : 1.0f;
                engine::RectInt vp = backend->viewport();
                return engine::Vector2{x * sx - static_cast<float>(vp.x),
                                       static_cast<float>(vp.height) - (y * sy - static_cast<float>(vp.y))};
            });
            return true;
        }
        engine::Log::Warning("cove: no window could be opened; running headless");
        // Boot has already passed the old value on, so the option and the engine's flag are both
        // changed here. windowed_ stays false, which puts StepFrame on the virtual clock.
        options_.headless = true;
        engine::Application::SetHeadless(true);
    }
    // Headless pictures come from a software surface; without any need for one, draw nothing.
    bool pictures = !options_.screenshot.empty() || !options_.scriptFile.empty() || options_.control;
    // A script or control mode counts even without a screenshot option, since either can send the
    // screenshot command at any time.
    if (pictures) {
        if (auto surface = engine::SdlBackend::CreateSoftware(options_.width, options_.height)) {
            pipeline.SetBackend(std::move(surface));
            return true;
        }
        engine::Log::Error("cove: the software drawing surface could not be made; screenshots are off");
    }
    pipeline.SetBackend(nullptr);
    return true;
}

// The order matters: the data path comes before the log file and the preference store that live in
// it, the seed before the scenes, and the registrations before the scene lookup. False makes Run
// exit with 1.
bool App::Boot() {
    engine::Log::SetEnabled(true);
    engine::Log::SetKeptOn(options_.keepLog);
    engine::Application::SetPersistentDataPath(options_.dataDir.empty() ? DefaultDataDir()
                                                                        : options_.dataDir);
    engine::Application::SetDataPath(options_.assetsDir.empty() ? DefaultAssetsDir(programPath_)
                                                                : options_.assetsDir);
    engine::Application::SetHeadless(options_.headless);
    // Table loads log their text: that goes to the file, the terminal keeps to errors (or gets
    // everything with --log).
    engine::LogFile::Install(std::filesystem::path(engine::Application::persistentDataPath()) / "cove.log",
                             options_.keepLog);
    // Before anything draws a number, or the stream seeds itself from the clock.
    if (options_.seed) engine::Random::Source().InitState(*options_.seed);
    // The final 0 keeps a driver already set in the environment. SDL reads the variable when its
    // video part starts, so this has to come before OpenBackend.
    if (options_.headless) SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (!engine::PlayerPrefs::Open(engine::Application::persistentDataPath())) {
        engine::Log::Error("cove: the preference store in ", engine::Application::persistentDataPath(),
                           " could not be opened; progress is kept in memory for this run");
        // The player is told, rather than seeing a balance reset without a word.
        Common::SaveHealth::ReportWriteFailed();
    }
    engine::DesktopPlatform::Install(engine::DesktopPlatform::LoadSettings(options_.platformFile));
    // Ads show as a short placeholder screen, as a phone's would, instead of paying unseen.
    DesktopAdScreen::Install();
    if (!OpenBackend()) return false;
    {
        [[maybe_unused]] IgnoreSystemLeaks ignore;  // the sound server's client library keeps its own state
        // Reads the option after OpenBackend, so a run that failed to get a window starts its
        // audio as headless too.
        engine::Audio::Init(options_.headless);
    }

    RegisterComponents();
    RegisterScenes();
    std::string first = options_.scene.empty() ? FirstScene() : options_.scene;
    if (!engine::SceneManager::HasScene(first)) {
        std::cerr << "cove: unknown scene '" << first << "'\n";
        return false;
    }
    // Compares names, so asking explicitly for the usual first scene is still a normal start.
    if (first != FirstScene()) PrepareDirectStart();
    engine::SceneManager::LoadScene(first);
    // Both starting points are taken last, so set-up time counts neither toward the seconds limit
    // nor toward the first frame's length.
    startTime_ = engine::Time::realtimeSinceStartup;
    lastTick_ = Now();
    return true;
}

// A limit that isn't set never ends the run. Only Run's plain loop asks, so a script isn't cut
// short, but its frames count: after a script of 120 frames, a limit of 100 leaves the plain loop
// nothing to do. The 1e-9 absorbs rounding in summed frame times, which could otherwise cost one
// extra frame.
bool App::LimitReached() const {
    if (options_.frames && frames_ >= *options_.frames) return true;
    if (options_.seconds && engine::Time::realtimeSinceStartup - startTime_ + 1e-9 >= *options_.seconds)
        return true;
    return false;
}

void App::PollWindowEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // This is only a request: the queue is still drained and StepFrame goes on to its frame;
        // Run's loop sees the request before the next one.
        if (event.type == SDL_QUIT) {
            engine::Engine::Instance().Quit();
            continue;
        }
        // Key repeats are left out, so holding F12 saves one picture. Polling comes before the
        // engine frame, so the picture shows the previous frame.
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F12 && !event.key.repeat) {
            std::string path = engine::Application::persistentDataPath() + "/screenshot-" +
                               std::to_string(engine::Time::frameCount) + ".png";
            std::string error;
            if (SaveScreenshot(path, error))
                engine::Log::Info("cove: screenshot saved to ", path);
            else
                engine::Log::Error("cove: screenshot failed: ", error);
            continue;
        }
        // Releases and repeats are passed as "not a press": the ad screen swallows them while it
        // is up, but they can't close it.
        if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) &&
            DesktopAdScreen::TakeKey(engine::SdlInput::TranslateKey(event.key.keysym),
                                     event.type == SDL_KEYDOWN && !event.key.repeat))
            continue;
        // Minimising or hiding the window pauses the app as a phone's home button would.
        if (auto paused = engine::SdlInput::PauseChange(event))
            engine::Engine::Instance().SetApplicationPaused(*paused);
        // Events that changed the pause state arrive here as well; the check above doesn't consume
        // them.
        engine::SdlInput::HandleEvent(event);
    }
}

void App::StepFrame() {
    auto& loop = engine::Engine::Instance();
    if (!windowed_) {
        loop.RunFrames(1);
        ++frames_;
        return;
    }
    PollWindowEvents();
    // Measured from the start of one frame to the start of the next, so the length handed to the
    // engine includes the last frame's sleep.
    double now = Now();
    loop.RunFrame(now - lastTick_);
    lastTick_ = now;
    ++frames_;
    int fps = engine::Time::targetFrameRate > 0 ? engine::Time::targetFrameRate : 60;
    // At 60 frames a second the budget is 16.7 ms; after 5 ms of work about 11.7 ms are slept. A
    // frame that overran gives a negative value and the next starts at once, with no catching up.
    double spare = 1.0 / fps - (Now() - now);
    if (spare > 0.0005) std::this_thread::sleep_for(std::chrono::duration<double>(spare));
}

// Writes the last frame drawn and doesn't render a new one. error is set only when the result is
// false.
bool App::SaveScreenshot(const std::string& path, std::string& error) {
    auto image = engine::RenderPipeline::Instance().CaptureLastFrame();
    if (!image) {
        error = "no picture: nothing has been drawn yet";
        return false;
    }
    if (!engine::Screenshot::WritePng(*image, path)) {
        error = "can't write " + path;
        return false;
    }
    return true;
}

int App::Run() {
    if (!Boot()) {
        // Start-up may have stopped halfway, and the services opened so far still have to be
        // closed.
        Shutdown();
        return 1;
    }
    auto& loop = engine::Engine::Instance();
    int code = 0;
    Automation automation(
        [this] { StepFrame(); },
        [this](const std::string& path, std::string& error) { return SaveScreenshot(path, error); });
    if (!options_.scriptFile.empty()) {
        bool quit = false;
        // The quit request below also skips control mode and the plain loop, but not the final
        // screenshot.
        code = automation.RunScript(options_.scriptFile, quit);
        // Headless, a script is the whole run; in a window the player carries on.
        if (code != 0 || quit || options_.headless) loop.Quit();
    }
    if (options_.control && !loop.QuitRequested()) {
        automation.RunControl(std::cin, std::cout);
        loop.Quit();
    }
    while (!loop.QuitRequested() && !LimitReached()) StepFrame();
    // Has to come before Shutdown, which takes away the backend the picture is read from.
    if (!options_.screenshot.empty()) {
        std::string error;
        if (!SaveScreenshot(options_.screenshot, error)) {
            std::cerr << "cove: screenshot: " << error << "\n";
            if (code == 0) code = 1;
        }
    }
    Shutdown();
    return code;
}

// The engine is reset while the services are still in place. The mapper goes before the backend it
// points to, and the preference store closes last, so a write during the earlier steps still finds
// it open.
void App::Shutdown() {
    engine::Engine::Instance().Reset();
    engine::SdlInput::SetMapper(nullptr);
    engine::RenderPipeline::Instance().SetBackend(nullptr);
    engine::Audio::Shutdown();
    engine::DesktopPlatform::Uninstall();
    engine::PlayerPrefs::Close();
}

}  // namespace cove
