#pragma once
// The automation interface: the commands of a script file (--script) or of standard input
// (--control), one a line, `#` comments. Scripts stop at the first failed command; control mode
// answers every command with one JSON line and goes on.
//
//   wait SECONDS | frames N | click WINDOW PATH | tap X Y | drag X1 Y1 X2 Y2 SECONDS | key NAME
//   platform MESSAGE [TEXT] | expect-window WINDOW open|closed | expect-text WINDOW PATH TEXT
//   expect-scene NAME | screenshot FILE | tree [PATH] | state | quit
//   clock SECONDS (the device clock jumps forward) | pause SECONDS (the app pauses, the clock
//   jumps, the app resumes: time away as a player would spend it)
//   play FILE (scripts only: runs the commands of FILE, beside the script, in its place; shared
//   openings such as the island tutorial are written once)
//
// Points are in the 1080 × 1920 reference frame (origin top left).

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/Json.h"

namespace engine {
class GameObject;
}

namespace cove {

/// How the interface finds windows. The game's window manager installs these; a name it doesn't
/// know as an open window may still name an active root object (a scene's own canvas).
struct WindowHooks {
    /// The root object of an open window of that class, nullptr when it isn't open.
    std::function<engine::GameObject*(std::string_view window)> findOpen;
    /// Class names of the open windows.
    std::function<std::vector<std::string>()> openWindows;
};
void SetWindowHooks(WindowHooks hooks);

class Automation {
public:
    struct Answer {
        bool ok = true;
        std::string error;
        engine::Json data = engine::Json::object();
        bool quit = false;
    };
    using StepFrame = std::function<void()>;
    using SaveScreenshot = std::function<bool(const std::string& path, std::string& error)>;

    Automation(StepFrame step, SaveScreenshot save);

    Answer Execute(std::string_view line);
    /// 0 when every command succeeded (or the script quit); 1 at the first failure, which is
    /// printed with its line number.
    int RunScript(const std::string& path, bool& quitRequested);
    /// Reads commands until `quit` or the end of input; answers each on `out`.
    void RunControl(std::istream& in, std::ostream& out);
    static std::string AnswerLine(const Answer& answer);

private:
    int RunScriptAt(const std::string& path, bool& quitRequested, int depth);
    void Frames(int n);
    void WaitSeconds(double seconds);
    /// Moves the device clock `seconds` forward for the rest of the run.
    void AdvanceClock(double seconds);
    Answer Tap(float x, float y);
    Answer Click(std::string_view window, std::string_view path);
    Answer Drag(float x1, float y1, float x2, float y2, double seconds);

    StepFrame step_;
    SaveScreenshot save_;
};

}  // namespace cove
