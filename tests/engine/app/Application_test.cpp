/*
 * Checks the process-wide Application settings: folders, product facts, language, frame rate,
 * quitting and opening web addresses. Application, Engine and the environment are shared by the
 * tests in this process, so the fixture resets the first two before and after a test, and a guard
 * restores the variables it changed. File checks work inside a temporary directory. The address
 * tests mostly replace the process starter with a recorder, while one runs the default starter
 * against a script of its own.
 */
#include "engine/app/Application.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets environment variables for one test and puts the old values back.
class EnvGuard {
public:
    ~EnvGuard() {
        // Undone newest first, because one name can be set several times in a test. XDG_DATA_HOME
        // is set four times in the case loop below, and only the reverse order finishes on the
        // value from before the first Set.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            // An empty optional means the variable did not exist, which differs from one holding
            // an empty string, so it is removed.
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }
    // A null value removes the variable for the rest of the test.
    void Set(const std::string& name, const char* value) {
        const char* old = std::getenv(name.c_str());
        // The old value is copied into a string before the change, since setenv or unsetenv may
        // invalidate the pointer getenv returned.
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            setenv(name.c_str(), value, 1);
        else
            unsetenv(name.c_str());
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Owns a uniquely named directory and removes it with its contents when the test ends.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "cove-app-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs the string's writable
        // buffer. If it fails, path_ is left empty.
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        // The empty check skips removal when creation failed, and the error_code overload reports
        // a failed removal without throwing out of the destructor.
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    // A copy would delete the directory while the other object still used it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    [[nodiscard]] const std::string& path() const { return path_; }

private:
    std::string path_;
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::ResetForTests();
        Engine::Instance().Reset();
    }
    void TearDown() override {
        Application::ResetForTests();
        Engine::Instance().Reset();
    }

    // Members are destroyed in reverse order, after TearDown: the directory goes first, then the
    // environment is restored, then log capture ends.
    LogCapture log_;
    EnvGuard env_;
    TempDir tmp_;
};

TEST_F(ApplicationTest, PersistentDataPathIsCreatedWhenAskedFor) {
    const std::string dir = tmp_.path() + "/given/deeper";
    // Setting the path creates nothing. The getter makes the folder along with its missing parent
    // "given", so the call to it must come before the is_directory check.
    Application::SetPersistentDataPath(dir);
    EXPECT_FALSE(fs::exists(dir));
    EXPECT_EQ(Application::persistentDataPath(), dir);
    EXPECT_TRUE(fs::is_directory(dir));
}

TEST_F(ApplicationTest, PersistentDataPathDefaultsFollowTheBaseDirectoryRules) {
    struct Case {
        const char* name;
        std::optional<std::string> xdg;
        std::string expected;
    };
    const std::string home = tmp_.path() + "/home";
    // Only an absolute XDG_DATA_HOME counts. Relative, empty and unset values all fall back to
    // .local/share under HOME.
    const std::vector<Case> cases = {
        {"xdg set", tmp_.path() + "/xdg", tmp_.path() + "/xdg/cove"},
        {"xdg relative is ignored", "relative/share", home + "/.local/share/cove"},
        {"xdg empty", "", home + "/.local/share/cove"},
        {"xdg unset", std::nullopt, home + "/.local/share/cove"},
    };
    // HOME points into the temporary directory, so the fallback cases create no folders in the
    // real home.
    env_.Set("HOME", home.c_str());
    for (const auto& c : cases) {
        // Starts each case afresh, so nothing kept from the previous one can decide the path.
        Application::ResetForTests();
        env_.Set("XDG_DATA_HOME", c.xdg ? c.xdg->c_str() : nullptr);
        EXPECT_EQ(Application::persistentDataPath(), c.expected) << c.name;
        EXPECT_TRUE(fs::is_directory(c.expected)) << c.name;
    }
}

TEST_F(ApplicationTest, UncreatableDataFolderIsLoggedNotFatal) {
    // A regular file used as a parent makes creating the folder impossible whatever the user's
    // permissions. The getter still returns the requested path and logs the failure.
    const std::string file = tmp_.path() + "/plain-file";
    std::ofstream(file) << "x";
    Application::SetPersistentDataPath(file + "/cove");
    EXPECT_EQ(Application::persistentDataPath(), file + "/cove");
    EXPECT_TRUE(log_.Contains("cannot create the data folder"));
}

TEST_F(ApplicationTest, ShippedFoldersComeFromTheProgramOrTheEnvironment) {
    env_.Set("COVE_DATA", "/opt/cove/data");
    EXPECT_EQ(Application::dataPath(), "/opt/cove/data");
    EXPECT_EQ(Application::streamingAssetsPath(), "/opt/cove/data/StreamingAssets");

    // A path set in code outranks COVE_DATA, and the streaming folder follows the data path until
    // it is given one of its own.
    Application::SetDataPath("/game/data");
    EXPECT_EQ(Application::streamingAssetsPath(), "/game/data/StreamingAssets");
    Application::SetStreamingAssetsPath("/bundles");
    EXPECT_EQ(Application::streamingAssetsPath(), "/bundles");

    Application::ResetForTests();
    env_.Set("COVE_DATA", nullptr);
    // Only the last component is compared, leaving the leading directories free to vary.
    EXPECT_EQ(fs::path(Application::dataPath()).filename(), "data");
}

TEST_F(ApplicationTest, ProductFactsHaveDefaultsAndCanBeSet) {
    EXPECT_EQ(Application::productName(), "Cove");
    EXPECT_FALSE(Application::identifier().empty());
    EXPECT_FALSE(Application::version().empty());
    EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
    EXPECT_EQ(Application::platformName(), "Android");
    Application::SetProductName("Other");
    Application::SetIdentifier("org.example.other");
    Application::SetVersion("2.3.4");
    EXPECT_EQ(Application::productName(), "Other");
    EXPECT_EQ(Application::identifier(), "org.example.other");
    EXPECT_EQ(Application::version(), "2.3.4");
}

TEST_F(ApplicationTest, SystemLanguageReadsTheLocaleVariablesInOrder) {
    // The two stronger variables are cleared first, or they would hide LANG. Each is then added
    // while the weaker ones stay set, which shows the precedence, and a language set in code beats
    // them all.
    env_.Set("LC_ALL", nullptr);
    env_.Set("LC_MESSAGES", nullptr);
    env_.Set("LANG", "zh_CN.UTF-8");
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::ChineseSimplified);
    env_.Set("LC_MESSAGES", "fr_FR.UTF-8");
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::French);
    env_.Set("LC_ALL", "ja_JP.UTF-8");
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Japanese);
    Application::SetSystemLanguage(SystemLanguage::Korean);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Korean);
}

TEST_F(ApplicationTest, TargetFrameRateDrivesTheClock) {
    Application::SetTargetFrameRate(30);
    EXPECT_EQ(Time::targetFrameRate, 30);
    EXPECT_EQ(Application::targetFrameRate(), 30);
    Engine::Instance().RunFrames(3);
    // Three frames at 30 per second advance the clock by 3/30 = 0.1 s, however long they really
    // take.
    EXPECT_NEAR(Time::realtimeSinceStartup, 0.1, 1e-9);

    for (int bad : {0, -1}) {
        Application::SetTargetFrameRate(bad);
        EXPECT_EQ(Time::targetFrameRate, 60) << bad;
    }
}

TEST_F(ApplicationTest, QuitAsksTheLoopToStop) {
    EXPECT_FALSE(Engine::Instance().QuitRequested());
    Application::Quit();
    EXPECT_TRUE(Engine::Instance().QuitRequested());
}

// Replaces the process starter with a recorder, so these tests launch no program.
class OpenUrlTest : public ApplicationTest {
protected:
    void SetUp() override {
        // The base set-up resets Application, so it runs before the spawner is installed.
        ApplicationTest::SetUp();
        // The lambda captures this and reads spawnResult_ when called, so a test can change the
        // answer after SetUp. It must not be called once the fixture is gone.
        Application::SetSpawner([this](const std::vector<std::string>& argv) {
            spawned_.push_back(argv);
            return spawnResult_;
        });
    }
    std::vector<std::vector<std::string>> spawned_;
    bool spawnResult_ = true;
};

TEST_F(OpenUrlTest, RefusesEverythingButWebAddresses) {
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "JavaScript:alert(1)",
                            "ftp://x.org/", "mailto:a@b.c", "", "http://", "https:", "httpx://a",
                            " http://leading.space", "-http://x", "http://a\nb", "http:/one.slash"}) {
        // Cleared per address, so an earlier refusal cannot satisfy the log check.
        log_.Clear();
        EXPECT_FALSE(Application::OpenURL(url)) << url;
        EXPECT_TRUE(log_.Contains("OpenURL refused")) << url;
    }
    EXPECT_FALSE(Application::OpenURL(std::string("http://a\0b", 10)));
    EXPECT_FALSE(Application::OpenURL("http://a\x7f"));
    EXPECT_TRUE(spawned_.empty());
    EXPECT_TRUE(Application::OpenedURLs().empty());
}

TEST_F(OpenUrlTest, PassesTheAddressLiterallyAsOneArgument) {
    const std::vector<std::string> urls = {
        "https://example.org/privacy",
        "HTTP://EXAMPLE.ORG/",
        "https://example.org/a b?q=\"x\"&r='y';rm -rf ~;`id`$(id)|cat",
        "http://example.org/%20;&&",
    };
    for (const auto& url : urls) EXPECT_TRUE(Application::OpenURL(url)) << url;
    // Asserted before the loop, which indexes spawned_ by the size of urls.
    ASSERT_EQ(spawned_.size(), urls.size());
    for (size_t i = 0; i < urls.size(); ++i)
        EXPECT_EQ(spawned_[i], (std::vector<std::string>{"xdg-open", urls[i]}));
    EXPECT_EQ(Application::OpenedURLs(), urls);
}

TEST_F(OpenUrlTest, HeadlessOnlyLogsAndRecords) {
    Application::SetHeadless(true);
    // Headless mode answers true and records the address without calling the starter.
    EXPECT_TRUE(Application::OpenURL("https://example.org/p"));
    EXPECT_TRUE(spawned_.empty());
    EXPECT_EQ(Application::OpenedURLs(), (std::vector<std::string>{"https://example.org/p"}));
    EXPECT_TRUE(log_.Contains("https://example.org/p (headless"));
}

TEST_F(OpenUrlTest, OpenerThatFailsToStartAnswersFalse) {
    spawnResult_ = false;
    EXPECT_FALSE(Application::OpenURL("https://example.org/"));
}

// The real starter, with a stand-in xdg-open first on PATH so no browser opens.
TEST_F(ApplicationTest, DefaultStarterRunsTheOpenerWithoutAShell) {
    const std::string bin = tmp_.path() + "/bin";
    const std::string out = tmp_.path() + "/args.txt";
    fs::create_directories(bin);
    {
        std::ofstream script(bin + "/xdg-open");
        // The script writes its argument count and first argument to a temporary name and then
        // renames it, so the polling loop never sees a half-written result. The enclosing block
        // closes the stream first, since Linux refuses to execute a file still open for writing.
        script
            << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$COVE_TEST_OUT.tmp\"\nmv \"$COVE_TEST_OUT.tmp\" "
               "\"$COVE_TEST_OUT\"\n";
    }
    fs::permissions(bin + "/xdg-open", fs::perms::owner_all);
    // The script's folder comes first, and the system folders stay because the script needs mv.
    env_.Set("PATH", (bin + ":/usr/bin:/bin").c_str());
    env_.Set("COVE_TEST_OUT", out.c_str());
    // If a shell parsed this address, the semicolon would start a touch command and create
    // "pwned".
    const std::string url = "https://example.org/a b;touch " + tmp_.path() + "/pwned";

    // A true result does not mean the child has finished, so the loop below polls for up to 500 ×
    // 10 ms = 5 s.
    ASSERT_TRUE(Application::OpenURL(url));
    // Waiting for the child to finish, not timing anything.
    for (int i = 0; i < 500 && !fs::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::string count, arg;
    std::getline(in, count);
    std::getline(in, arg);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(arg, url);
    EXPECT_FALSE(fs::exists(tmp_.path() + "/pwned"));

    // This folder was never created, so the search for xdg-open finds nothing.
    env_.Set("PATH", (tmp_.path() + "/empty").c_str());
    EXPECT_FALSE(Application::OpenURL("https://example.org/"));
    EXPECT_TRUE(log_.Contains("cannot start xdg-open"));
}

}  // namespace
}  // namespace engine
