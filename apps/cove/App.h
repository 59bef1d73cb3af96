#pragma once
// The program: sets up the engine's services from the options, starts the first scene and runs
// the frame loop until the game quits or a limit is reached.

#include <string>

#include "apps/cove/Options.h"

namespace cove {

class App {
public:
    App(Options options, std::string programPath);
    /// The exit code: 0, or 1 when an automation expectation failed or start-up could not finish.
    int Run();

private:
    bool Boot();
    void Shutdown();
    [[nodiscard]] bool LimitReached(long frames, double startTime) const;

    Options options_;
    std::string programPath_;
};

}  // namespace cove
