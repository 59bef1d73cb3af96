#pragma once
// Application services the game asks for: data folders, product facts, the platform it runs on
// (the desktop build presents itself as Android, whose code paths the game takes), the system
// language, frame rate, quitting and opening a web page. The program sets the folders and facts
// at start-up; tests set them directly and call ResetForTests() between cases.
//
// Vibration is not here: the game vibrates through its own bridge call to the Android class
// ("Vibrate" with a duration), which the desktop platform stand-in records.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/app/SystemLanguage.h"

namespace engine {

/// The desktop build reports Android, so the game takes its Android code paths.
enum class RuntimePlatform { Android };

class Application {
public:
    /// Starts a program (argv[0] is looked up on PATH) without a shell; true when it started.
    using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

    /// Writable per-user folder: --data-dir, else $XDG_DATA_HOME/cove, else ~/.local/share/cove.
    /// Created when asked for; a folder that cannot be created is logged and still answered.
    [[nodiscard]] static std::string persistentDataPath();
    static void SetPersistentDataPath(std::string path);

    /// The shipped asset folder: as set, else $COVE_DATA, else "data" beside the program.
    [[nodiscard]] static std::string dataPath();
    static void SetDataPath(std::string path);
    /// The shipped bundles: as set, else dataPath() + "/StreamingAssets".
    [[nodiscard]] static std::string streamingAssetsPath();
    static void SetStreamingAssetsPath(std::string path);

    [[nodiscard]] static const std::string& productName();
    static void SetProductName(std::string name);
    [[nodiscard]] static const std::string& identifier();
    static void SetIdentifier(std::string id);
    [[nodiscard]] static const std::string& version();
    static void SetVersion(std::string version);

    [[nodiscard]] static RuntimePlatform platform() { return RuntimePlatform::Android; }
    [[nodiscard]] static std::string_view platformName() { return "Android"; }

    /// From LC_ALL, LC_MESSAGES or LANG (the first one set), unless overridden.
    [[nodiscard]] static SystemLanguage systemLanguage();
    static void SetSystemLanguage(SystemLanguage language);

    [[nodiscard]] static int targetFrameRate();
    /// 0 or less means the default of 60, as no frame loop can step at no rate.
    static void SetTargetFrameRate(int fps);

    static void Quit();

    /// Opens an http or https address in the desktop browser (xdg-open, given the address as its
    /// one argument, so spaces, quotes and semicolons stay part of it). Any other scheme, or a
    /// control character, is refused with a log line. Headless, it only logs. Accepted addresses
    /// are recorded. True when accepted (and, with a window, when the opener started).
    static bool OpenURL(std::string_view url);
    [[nodiscard]] static const std::vector<std::string>& OpenedURLs();

    /// Headless runs (and tests) open nothing.
    static void SetHeadless(bool headless);
    [[nodiscard]] static bool IsHeadless();
    /// Replaces the program starter (tests); an empty one restores the default.
    static void SetSpawner(Spawner spawner);

    /// Back to the defaults: folders, facts, language, headless off, spawner, recorded URLs.
    static void ResetForTests();
};

}  // namespace engine
