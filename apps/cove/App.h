#pragma once
// The program: sets up the engine's services from the options, starts the first scene and runs
// the frame loop until the game quits or a limit is reached. In a window frames follow the real
// clock; headless they step a virtual clock by 1/targetFrameRate as fast as the machine goes.

#include <memory>
#include <string>

#include "apps/cove/Options.h"

namespace cove {

class App {
public:
    App(Options options, std::string programPath);
    ~App();
    /// The exit code: 0, or 1 when an automation command failed or start-up could not finish.
    int Run();

private:
    bool Boot();
    bool OpenBackend();
    void Shutdown();
    /// One frame: window events, the engine frame, pacing (window) or the virtual step.
    void StepFrame();
    void PollWindowEvents();
    [[nodiscard]] bool LimitReached() const;
    bool SaveScreenshot(const std::string& path, std::string& error);

    Options options_;
    std::string programPath_;
    long frames_ = 0;
    double startTime_ = 0.0;
    bool windowed_ = false;
    double lastTick_ = 0.0;
};

}  // namespace cove
