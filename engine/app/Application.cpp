/*
 * Answers the game's questions about folders, product facts, language and frame rate, and opens
 * web pages. Settings live in one process-wide AppState; a value that was not set falls back to
 * the environment or a built-in default. OpenURL filters an address, records it and, unless
 * headless, hands it to the installed spawner or to SpawnDetached. Frame rate and quitting are
 * passed on to Time and Engine, which keep their own state.
 */
#include "engine/app/Application.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

extern char** environ;

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kDefaultFrameRate = 60;

// An empty path means "not set": the getters then work out the default. An empty language or
// spawner likewise selects the fallback.
struct AppState {
    std::string persistentDataPath;
    std::string dataPath;
    std::string streamingAssetsPath;
    std::string productName = "Cove";
    std::string identifier = "com.Brambleport.Cove";
    std::string version = "1.0.0";
    std::optional<SystemLanguage> language;
    bool headless = false;
    Application::Spawner spawner;
    std::vector<std::string> openedUrls;
};

// Built on first use, so it is ready even for a call made during static initialisation.
AppState& State() {
    static AppState state;
    return state;
}

// An unset variable and an empty one both come back as an empty string, and callers treat them
// alike.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string HomeFolder() {
    if (std::string home = Env("HOME"); !home.empty()) return home;
    // The password database serves processes started without HOME; its entry may be absent or name
    // no folder, hence the chain of checks.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return {};
}

std::string DefaultPersistentDataPath() {
    // The base directory rules ignore a relative XDG_DATA_HOME.
    if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/') return xdg + "/cove";
    if (std::string home = HomeFolder(); !home.empty()) return home + "/.local/share/cove";
    Log::Warning("Application: no home folder; using ./cove-data for the data folder");
    return "cove-data";
}

std::string DefaultDataPath() {
    if (std::string env = Env("COVE_DATA"); !env.empty()) return env;
    std::error_code ec;
    // The link leads to the running program, so /opt/cove/bin/cove gives /opt/cove/bin/data
    // whatever the working directory is.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "data";
    return (exe.parent_path() / "data").string();
}

// Children are reaped on later calls so openers that have finished leave no zombies behind.
std::vector<pid_t>& Children() {
    static std::vector<pid_t> children;
    return children;
}

void ReapChildren() {
    auto& children = Children();
    std::erase_if(children, [](pid_t pid) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        // waitpid gives 0 while the child still runs, which keeps it listed. ECHILD means there is
        // no such child left to wait for, so the entry is dropped.
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

// Starts argv without waiting for it to finish. True means only that the program started; its exit
// status is discarded when it is reaped.
bool SpawnDetached(const std::vector<std::string>& argv) {
    ReapChildren();
    if (argv.empty()) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers borrow from argv, which outlives the spawn call. The list must end in a null
    // pointer.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    // The opener must not read the control channel on stdin or write into it on stdout.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawnp returns the error number itself and does not report through errno, so rc is
    // what strerror gets.
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Log::Error("Application: cannot start ", argv[0], ": ", std::strerror(rc));
        return false;
    }
    Children().push_back(pid);
    return true;
}

// Only web pages: a file, javascript or custom scheme must never reach the desktop opener.
bool IsWebUrl(std::string_view url) {
    auto startsWithNoCase = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return startsWithNoCase("http://") || startsWithNoCase("https://");
}

bool HasControlCharacter(std::string_view url) {
    // Bytes are taken as unsigned, so UTF-8 bytes from 0x80 up do not count as control characters.
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

}  // namespace

std::string Application::persistentDataPath() {
    AppState& s = State();
    // The default is worked out once and kept, so later changes to the environment have no effect.
    // Setting an empty path makes the next call work it out again.
    if (s.persistentDataPath.empty()) s.persistentDataPath = DefaultPersistentDataPath();
    std::error_code ec;
    // Runs on each call, so a folder deleted meanwhile is made again; one that already exists is
    // not an error.
    fs::create_directories(s.persistentDataPath, ec);
    if (ec)
        Log::Error("Application: cannot create the data folder ", s.persistentDataPath, ": ", ec.message());
    return s.persistentDataPath;
}

void Application::SetPersistentDataPath(std::string path) {
    State().persistentDataPath = std::move(path);
}

std::string Application::dataPath() {
    AppState& s = State();
    if (s.dataPath.empty()) s.dataPath = DefaultDataPath();
    return s.dataPath;
}

void Application::SetDataPath(std::string path) {
    State().dataPath = std::move(path);
}

std::string Application::streamingAssetsPath() {
    const AppState& s = State();
    if (!s.streamingAssetsPath.empty()) return s.streamingAssetsPath;
    // Not stored, so it follows a later SetDataPath.
    return dataPath() + "/StreamingAssets";
}

void Application::SetStreamingAssetsPath(std::string path) {
    State().streamingAssetsPath = std::move(path);
}

const std::string& Application::productName() {
    return State().productName;
}
void Application::SetProductName(std::string name) {
    State().productName = std::move(name);
}
const std::string& Application::identifier() {
    return State().identifier;
}
void Application::SetIdentifier(std::string id) {
    State().identifier = std::move(id);
}
const std::string& Application::version() {
    return State().version;
}
void Application::SetVersion(std::string version) {
    State().version = std::move(version);
}

SystemLanguage Application::systemLanguage() {
    if (State().language) return *State().language;
    // The first non-empty variable decides, in the order locale settings take precedence: with
    // LC_ALL empty and LANG set to "de_DE.UTF-8", LANG is used if LC_MESSAGES is empty too.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (std::string v = Env(name); !v.empty()) return SystemLanguageFromLocale(v);
    return SystemLanguageFromLocale("");
}

void Application::SetSystemLanguage(SystemLanguage language) {
    State().language = language;
}

int Application::targetFrameRate() {
    return Time::targetFrameRate;
}

void Application::SetTargetFrameRate(int fps) {
    Time::targetFrameRate = fps > 0 ? fps : kDefaultFrameRate;
}

void Application::Quit() {
    Log::Info("Application: quit");
    Engine::Instance().Quit();
}

bool Application::OpenURL(std::string_view url) {
    if (!IsWebUrl(url) || HasControlCharacter(url)) {
        Log::Warning("Application: OpenURL refused \"", url, "\": only http and https addresses are opened");
        return false;
    }
    AppState& s = State();
    // Recorded before the headless check and the start, so the list also holds addresses whose
    // opener failed to start.
    s.openedUrls.emplace_back(url);
    if (s.headless) {
        Log::Info("Application: OpenURL ", url, " (headless, not opened)");
        return true;
    }
    Log::Info("Application: OpenURL ", url);
    std::vector<std::string> argv = {"xdg-open", std::string(url)};
    return s.spawner ? s.spawner(argv) : SpawnDetached(argv);
}

const std::vector<std::string>& Application::OpenedURLs() {
    return State().openedUrls;
}

void Application::SetHeadless(bool headless) {
    State().headless = headless;
}
bool Application::IsHeadless() {
    return State().headless;
}
void Application::SetSpawner(Spawner spawner) {
    State().spawner = std::move(spawner);
}

void Application::ResetForTests() {
    // Assigns into the same object, so references from productName() and the like stay valid but
    // show the defaults. The frame rate in Time and the list of children lie outside AppState and
    // are not reset.
    State() = AppState();
}

}  // namespace engine
