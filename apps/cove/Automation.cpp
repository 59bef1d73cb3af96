/*
 * Turns text commands into actions on the running game and checks of what it shows. RunScript and
 * RunControl read lines and hand them to Execute, which returns an Answer; only the nested "play"
 * line is dealt with earlier, in RunScriptAt. Commands that act on the game inject input or change
 * a clock and then step frames through the callback, because the game reacts only while frames
 * run. The window hooks and the clock offset are statics, shared by every Automation in the
 * process.
 */
#include "apps/cove/Automation.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "apps/cove/DesktopAdScreen.h"
#include "apps/cove/ReferenceFrame.h"
#include "apps/cove/SceneTree.h"
#include "engine/app/Application.h"
#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/MessageBus.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberText.h"
#include "src/Common/TimeUtil.h"

namespace cove {

namespace {

// Built on first use, so hooks can be installed from any start-up code without depending on the
// order in which statics are initialised.
WindowHooks& Hooks() {
    static WindowHooks hooks;
    return hooks;
}

// Asks the hook first and falls back to root objects, so scenes work even with no hook installed.
// An inactive root counts as closed; among several active roots of one name the first found wins.
engine::GameObject* FindOpenWindow(std::string_view window) {
    if (Hooks().findOpen)
        if (engine::GameObject* go = Hooks().findOpen(window)) return go;
    // Not a window of the window manager: an active root object of that name (a scene's canvas).
    for (engine::Scene* scene : engine::SceneManager::LoadedScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects())
            if (root->name() == window && root->activeInHierarchy()) return root;
    return nullptr;
}

// Lists only what the hook reports. A scene's canvas that FindOpenWindow accepts by its root name
// may therefore be absent here.
std::vector<std::string> OpenWindows() {
    if (Hooks().openWindows) return Hooks().openWindows();
    return {};
}

// Splits off the first word; the rest keeps its inner spaces.
std::string_view NextWord(std::string_view& rest) {
    // Example: " tap 10 20" returns "tap" and leaves " 10 20". Both are views into the caller's
    // text, which has to outlive them.
    size_t start = rest.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        rest = {};
        return {};
    }
    rest.remove_prefix(start);
    size_t end = rest.find_first_of(" \t");
    std::string_view word = rest.substr(0, end);
    // The check is needed because substr throws when its start lies past the end, as it would
    // after the last word.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    return word;
}

// Also strips "\r", so scripts with Windows line ends work; NextWord splits only at spaces and
// tabs.
std::string_view Trim(std::string_view s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string_view::npos) return {};
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

Automation::Answer Fail(std::string error) {
    Automation::Answer a;
    a.ok = false;
    a.error = std::move(error);
    return a;
}

// Infinity and NaN are refused here because the callers' "s < 0" test would let both through, and
// a wait for either could not end properly. On failure out is left untouched.
bool ParseNumber(std::string_view text, float& out) {
    auto v = engine::ParseDouble(text);
    if (!v || !std::isfinite(*v)) return false;
    out = static_cast<float>(*v);
    return true;
}

// The midpoint of two opposite corners is the centre even when the rectangle is rotated. The world
// corners are used as screen pixels without conversion.
engine::Vector2 CentreOnScreen(engine::GameObject& go) {
    if (auto* rt = go.rectTransform()) {
        engine::Vector3 c[4];
        rt->GetWorldCorners(c);
        return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    }
    return {};
}

// Developer builds may inject rewards by hand; a player's build never lets anything but the
// platform side grant purchases or ad rewards.
bool AllowsRewardMessages() {
#if defined(COVE_DEV_AUTOMATION)
    return true;
#else
    return false;
#endif
}

}  // namespace

void SetWindowHooks(WindowHooks hooks) {
    Hooks() = std::move(hooks);
}

// step is called without a check and must hold a function; save may be empty, and the screenshot
// command then fails with "not available".
Automation::Automation(StepFrame step, SaveScreenshot save)
    : step_(std::move(step)), save_(std::move(save)) {}

// Stops early once a quit is requested, so fewer than n frames may run.
void Automation::Frames(int n) {
    for (int i = 0; i < n && !engine::Engine::Instance().QuitRequested(); ++i) step_();
}

void Automation::AdvanceClock(double seconds) {
    // Shared by every automation of the run: the clock never jumps back.
    static auto offset = std::chrono::microseconds(0);
    // Jumps add up: "clock 60" followed by "pause 30" leaves the device clock 90 seconds ahead.
    offset += std::chrono::microseconds(static_cast<int64_t>(seconds * 1e6));
    const auto moved = offset;
    // The total is captured by value and each call installs a new clock. Between jumps the device
    // time goes on with the system clock; the engine's own frame time isn't changed here.
    Common::TimeUtil::SetDeviceClock([moved] {
        const auto now =
            std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
        return Common::DateTime{now.time_since_epoch() + moved};
    });
}

// Counts unscaled time, so a wait ends even while the game has set its time scale to zero. The
// small tolerance avoids an extra frame from rounding; a wait of 0 runs no frame at all.
void Automation::WaitSeconds(double seconds) {
    double start = engine::Time::unscaledTime;
    while (engine::Time::unscaledTime - start + 1e-6 < seconds && !engine::Engine::Instance().QuitRequested())
        step_();
}

// Press and release get a frame each, so the game can see the pointer down before it goes up. The
// answer is ok whether or not anything was hit.
Automation::Answer Automation::Tap(float x, float y) {
    engine::Vector2 p = ReferenceToScreen({x, y});
    engine::InputSystem::InjectPointerDown(p.x, p.y);
    Frames(1);
    engine::InputSystem::InjectPointerUp(p.x, p.y);
    Frames(1);
    return {};
}

Automation::Answer Automation::Drag(float x1, float y1, float x2, float y2, double seconds) {
    engine::Vector2 a = ReferenceToScreen({x1, y1});
    engine::Vector2 b = ReferenceToScreen({x2, y2});
    engine::InputSystem::InjectPointerDown(a.x, a.y);
    Frames(1);
    int fps = engine::Time::targetFrameRate > 0 ? engine::Time::targetFrameRate : 60;
    // Example: 0.25 s at 30 frames a second is 7.5, cut to 7 moves. Zero or negative seconds still
    // give one move, which also keeps the division below valid.
    int steps = std::max(1, static_cast<int>(seconds * fps));
    // Starts at 1 because the press is already at the first point; the last move lands exactly on
    // the second.
    for (int i = 1; i <= steps; ++i) {
        engine::Vector2 p =
            engine::Vector2::LerpUnclamped(a, b, static_cast<float>(i) / static_cast<float>(steps));
        engine::InputSystem::InjectPointerMove(p.x, p.y);
        Frames(1);
    }
    engine::InputSystem::InjectPointerUp(b.x, b.y);
    Frames(1);
    return {};
}

// Finds the object, makes sure a press at its centre would reach it, then taps there. Each check
// has its own message, so a failed script tells a closed window from a missing, inactive or
// covered object.
Automation::Answer Automation::Click(std::string_view window, std::string_view path) {
    engine::GameObject* root = FindOpenWindow(window);
    if (!root) return Fail("click: window " + std::string(window) + " is not open");
    engine::Transform* t = root->transform()->Find(path);
    if (!t) return Fail("click: " + std::string(window) + " has no child " + std::string(path));
    engine::GameObject* target = t->gameObject();
    if (!target->activeInHierarchy()) return Fail("click: " + std::string(path) + " is not active");
    engine::Vector2 screen = CentreOnScreen(*target);
    // A player can only press what is on top: check what the press would reach first.
    if (auto* es = engine::EventSystem::current()) {
        auto hits = es->RaycastAll(screen);
        if (hits.empty()) return Fail("click: nothing receives a press at " + std::string(path));
        engine::GameObject* top = hits.front().gameObject.Get();
        // A hit on something inside the target, such as a button's label, counts as reaching it.
        // Without a current event system the whole check is skipped.
        if (top && !top->transform()->IsChildOf(target->transform()))
            return Fail("click: " + std::string(path) + " is covered by " + top->transform()->GetPath());
    }
    // Tap expects reference coordinates and converts them back, so click and tap share one way of
    // injecting input.
    engine::Vector2 ref = ScreenToReference(screen);
    return Tap(ref.x, ref.y);
}

// Every command follows one pattern: read the arguments, refuse bad ones before touching the game,
// act, answer. Blank lines and comments succeed without doing anything.
Automation::Answer Automation::Execute(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() == '#') return {};
    std::string_view rest = line;
    std::string cmd(NextWord(rest));
    // Each call consumes a word from rest, so the arguments must be read in the order they are
    // written.
    auto arg = [&] { return std::string(NextWord(rest)); };
    auto restText = [&] { return std::string(Trim(rest)); };

    if (cmd == "wait") {
        float s;
        if (!ParseNumber(arg(), s) || s < 0) return Fail("wait needs SECONDS");
        WaitSeconds(s);
        return {};
    }
    if (cmd == "clock") {
        float s;
        if (!ParseNumber(arg(), s) || s < 0) return Fail("clock needs SECONDS");
        AdvanceClock(s);
        // One frame lets the game run with the new device time before the next command looks at
        // it.
        Frames(1);
        return {};
    }
    if (cmd == "pause") {
        float s;
        if (!ParseNumber(arg(), s) || s < 0) return Fail("pause needs SECONDS");
        // The order makes the jump look like time away: the game has a frame to notice the pause,
        // the clock moves while it is paused, and only then does it resume.
        engine::Engine::Instance().SetApplicationPaused(true);
        Frames(1);
        AdvanceClock(s);
        engine::Engine::Instance().SetApplicationPaused(false);
        Frames(1);
        return {};
    }
    if (cmd == "frames") {
        auto n = engine::ParseInt(arg());
        if (!n || *n < 0) return Fail("frames needs N");
        Frames(*n);
        return {};
    }
    if (cmd == "tap") {
        float x, y;
        if (!ParseNumber(arg(), x) || !ParseNumber(arg(), y)) return Fail("tap needs X Y");
        return Tap(x, y);
    }
    if (cmd == "drag") {
        float v[5];
        for (float& f : v)
            if (!ParseNumber(arg(), f)) return Fail("drag needs X1 Y1 X2 Y2 SECONDS");
        return Drag(v[0], v[1], v[2], v[3], v[4]);
    }
    if (cmd == "click") {
        std::string window = arg();
        // The path takes the rest of the line, so it may contain spaces: "click Shop Buy
        // Button/Icon" looks for "Buy Button/Icon" in Shop.
        std::string path = restText();
        if (window.empty() || path.empty()) return Fail("click needs WINDOW PATH");
        return Click(window, path);
    }
    if (cmd == "key") {
        std::string name = arg();
        auto key = engine::KeyCodeFromName(name);
        if (!key) return Fail("key: unknown key " + name);
        // As a press in the window: the ad screen, while up, keeps its key from the game.
        const bool taken = DesktopAdScreen::TakeKey(*key, true);
        // taken is decided once for both halves. The press may have closed the ad, and asking
        // again at the release would send the game a key-up without its key-down.
        if (!taken) engine::InputSystem::InjectKeyDown(*key);
        Frames(1);
        if (!taken) engine::InputSystem::InjectKeyUp(*key);
        Frames(1);
        return {};
    }
    if (cmd == "platform") {
        std::string message = arg();
        if (message.empty()) return Fail("platform needs MESSAGE [TEXT]");
        if (!AllowsRewardMessages() && (message == "GiveUserPurchaseReward" || message == "RewardAdSuccess"))
            return Fail("platform: " + message +
                        " comes only from the platform side: report purchases in the --platform settings "
                        "file (\"purchases\") and let it pay rewarded ads");
        engine::MessageBus::Send(engine::DesktopPlatform::Receiver(), message, restText());
        Frames(1);
        return {};
    }
    if (cmd == "expect-window") {
        std::string window = arg();
        std::string state = arg();
        if (window.empty() || (state != "open" && state != "closed"))
            return Fail("expect-window needs WINDOW open|closed");
        bool open = FindOpenWindow(window) != nullptr;
        if (open != (state == "open"))
            return Fail("expected window " + window + " " + state + ", found it " +
                        (open ? "open" : "closed"));
        return {};
    }
    if (cmd == "expect-text") {
        // Here the path is a single word and only the text may contain spaces: "expect-text Shop
        // Title/Label Big Sale" expects "Big Sale". Leaving the text out checks that the label is
        // empty.
        std::string window = arg();
        std::string path = arg();
        std::string want = restText();
        if (window.empty() || path.empty()) return Fail("expect-text needs WINDOW PATH TEXT");
        engine::GameObject* root = FindOpenWindow(window);
        if (!root) return Fail("expect-text: window " + window + " is not open");
        engine::Transform* t = root->transform()->Find(path);
        if (!t) return Fail("expect-text: " + window + " has no child " + path);
        // Looks on the named object itself, not on its children, so the path has to end at the
        // text object.
        auto* text = t->GetComponent<engine::Text>();
        if (!text) return Fail("expect-text: " + path + " shows no text");
        if (text->text() != want) return Fail("expected text '" + want + "', found '" + text->text() + "'");
        return {};
    }
    if (cmd == "expect-scene") {
        std::string want = arg();
        const std::string& now = engine::SceneManager::GetActiveScene()->name();
        if (now != want) return Fail("expected scene " + want + ", found " + now);
        return {};
    }
    if (cmd == "screenshot") {
        std::string path = restText();
        if (path.empty()) return Fail("screenshot needs FILE");
        // A relative name lands in the data folder, beside F12's, not wherever the run started.
        if (std::filesystem::path(path).is_relative())
            path = (std::filesystem::path(engine::Application::persistentDataPath()) / path).string();
        std::string error;
        if (!save_ || !save_(path, error))
            return Fail("screenshot: " + (error.empty() ? "not available" : error));
        return {};
    }
    if (cmd == "tree") {
        Answer a;
        a.data["scene"] = engine::SceneManager::GetActiveScene()->name();
        a.data["nodes"] = DescribeTree(restText());
        return a;
    }
    if (cmd == "state") {
        Answer a;
        a.data["scene"] = engine::SceneManager::GetActiveScene()->name();
        a.data["frame"] = engine::Time::frameCount;
        a.data["time"] = engine::Time::time;
        // Starting from an explicit array keeps the value a list even when no window is open.
        engine::Json windows = engine::Json::array();
        for (const auto& w : OpenWindows()) windows.push_back(w);
        a.data["windows"] = std::move(windows);
        return a;
    }
    if (cmd == "quit") {
        Answer a;
        // The flag ends the loop that reads commands; the engine's request ends the frame loops.
        a.quit = true;
        engine::Engine::Instance().Quit();
        return a;
    }
    // "play" ends up here in control mode, since only RunScriptAt knows it.
    return Fail("unknown command '" + cmd + "'");
}

// The data is copied last, so a command must not use "ok" or "error" as a data key or it would
// overwrite the result.
std::string Automation::AnswerLine(const Answer& answer) {
    engine::Json out = engine::Json::object();
    out["ok"] = answer.ok;
    if (!answer.ok) out["error"] = answer.error;
    for (auto it = answer.data.begin(); it != answer.data.end(); ++it) out[it.key()] = it.value();
    return engine::DumpJson(out);
}

// quitRequested is only ever set to true, so the caller has to start it at false.
int Automation::RunScript(const std::string& path, bool& quitRequested) {
    return RunScriptAt(path, quitRequested, 0);
}

// Plays one file and calls itself for nested ones. The first script has depth 0 and a file at
// depth 8 may not play another, so at most nine files are open at once.
int Automation::RunScriptAt(const std::string& path, bool& quitRequested, int depth) {
    // Deep enough for any real nesting; a file that plays itself stops here.
    constexpr int kMaxPlayDepth = 8;
    std::ifstream in(path);
    if (!in) {
        std::cerr << "cove: can't read script " << path << "\n";
        return 1;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (const std::string_view t = Trim(line); t.substr(0, 5) == "play ") {
            if (depth >= kMaxPlayDepth) {
                std::cerr << path << ":" << number << ": " << t << "\n  scripts play each other too deeply\n";
                return 1;
            }
            // Relative to the playing script, not the working directory: scripts/a.txt with "play
            // common/b.txt" opens scripts/common/b.txt. An absolute name replaces the folder.
            const auto inner = std::filesystem::path(path).parent_path() / std::string(Trim(t.substr(5)));
            // The inner file has already printed its error; each outer level adds a line, which
            // gives a trace back to the first script.
            if (RunScriptAt(inner.string(), quitRequested, depth + 1) != 0) {
                std::cerr << "  played from " << path << ":" << number << "\n";
                return 1;
            }
            // A quit inside a played file ends the outer scripts too, and counts as success.
            if (quitRequested || engine::Engine::Instance().QuitRequested()) return 0;
            continue;
        }
        Answer a = Execute(line);
        if (!a.ok) {
            std::cerr << path << ":" << number << ": " << Trim(line) << "\n  " << a.error << "\n";
            return 1;
        }
        if (a.quit) {
            quitRequested = true;
            return 0;
        }
        // The game itself may have quit, for example because its window was closed. The remaining
        // lines are not run and the result is still 0.
        if (engine::Engine::Instance().QuitRequested()) break;
    }
    return 0;
}

void Automation::RunControl(std::istream& in, std::ostream& out) {
    std::string line;
    // Reading blocks and no frame runs between commands, so the game stands still until the next
    // line arrives.
    while (std::getline(in, line)) {
        // Skipped lines get no answer, so a client pairing answers with commands must not count
        // them.
        if (Trim(line).empty() || Trim(line).front() == '#') continue;
        Answer a = Execute(line);
        out << AnswerLine(a) << "\n";
        // A program at the other end of a pipe may wait for this answer before it sends more; left
        // in the buffer, it would stall both sides.
        out.flush();
        if (a.quit || engine::Engine::Instance().QuitRequested()) return;
    }
}

}  // namespace cove
