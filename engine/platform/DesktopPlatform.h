#pragma once
// The desktop stand-in for the phone's platform side. Installed, it registers the Android class
// "com.Brambleport.Event.AllEvent" with the bridge and answers the game's calls as a phone would,
// sending its one-string messages to the receiver object through the MessageBus:
//
//   EnterEngine, LoginAndAuthentication  → after loginDelay: "AuthenticationSuccessful" or "LoginFail"
//   InitPlatformSDK (once)               → after sdkDelay: "ReadyOpenAd" "1" ("0" when ads are
//                                          refused) and "UserType" "1" (non-organic) or "0"
//   IsReadyRewardedAd, PlayOpenAd,       → true once the SDK has started and adReadyDelay has passed
//   PlayInterstitialAd, PlayBannerAd       (again after each shown ad); never when ads are refused
//   PlayRewardedAd                       → when ready: true, then after rewardDelay "RewardAdSuccess"
//                                          with "Click" (clickAds) or "NoClick"
//
// With an ad presenter set (the program sets one), a shown rewarded or interstitial ad is a
// placeholder screen that the player may close after adScreenSeconds; a rewarded ad's reward
// then follows rewardDelay after the close. Without one (tests) ads close at once.
//   GetCountryCode                       → countryCode
//   scheduled                            → "GiveUserPurchaseReward" "product|quantity" and
//                                          "OutOrChangeAccounts" at the configured times
//   everything else (EnterGame, GameInitEnd, Vibrate, Log_Upload, LogOnly_Upload, OpenReview,
//   ShowMediationDebugger)               → recorded only
//
// Every call received is recorded (method and argument text), also one the phone would not know.
// A call whose argument is of the wrong kind is recorded and answered as a missing method.
// Times are on Time::realtimeSinceStartup (the virtual clock when headless), so runs repeat
// exactly. Nothing is sent during a call: due messages are queued by Update(), which the frame
// loop runs at the end of every frame, and the bus delivers them between frames.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScheduledPurchase {
    double at = 0.0;  ///< realtimeSinceStartup at which the phone reports it
    std::string product;
    int quantity = 1;
    /// When set, sent as the message text instead of "product|quantity" (to try malformed texts).
    std::optional<std::string> text;
};

/// Behaviour of the stand-in. JSON keys are the field names; seconds are real seconds.
struct DesktopPlatformSettings {
    std::string receiver = "PlatformToGame";  ///< object name the messages are addressed to
    bool autoLogin = true;                    ///< EnterEngine starts a login, as the phone does
    double loginDelay = 0.5;
    bool failLogin = false;  ///< every login attempt fails
    int loginFailures = 0;   ///< the first N login attempts fail
    double sdkDelay = 0.2;
    bool refuseAds = false;  ///< no ad is ever ready
    double adReadyDelay = 1.0;
    double rewardDelay = 0.5;
    bool clickAds = false;       ///< rewarded ads report a click
    bool payRewardedAds = true;  ///< false: the player closes every rewarded ad before its reward
    /// Seconds a shown ad's screen plays before the player can close it; 0: no screen.
    double adScreenSeconds = 3.0;
    bool reportUserType = true;
    bool organic = true;
    std::string countryCode = "US";
    std::vector<ScheduledPurchase> purchases;
    std::optional<double> accountChangeAt;
    std::string callLogFile;  ///< when set, every call is also written there, one JSON line each
};

enum class AdKind { Rewarded, Interstitial };

struct PlatformCall {
    double time = 0.0;
    std::string method;
    std::string arg;  ///< text form: "" none, decimal int, "true"/"false", or the text itself
};

class DesktopPlatform {
public:
    static constexpr std::string_view kClassName = "com.Brambleport.Event.AllEvent";

    /// Reads a settings file; a missing, unreadable or malformed file is logged and gives the
    /// defaults, a bad field is logged and keeps its default. An empty path gives the defaults.
    [[nodiscard]] static DesktopPlatformSettings LoadSettings(const std::string& path);
    [[nodiscard]] static DesktopPlatformSettings ParseSettings(std::string_view json,
                                                               std::string_view source = "settings");

    /// Installs the stand-in with these settings, as a freshly started phone, and registers its
    /// class with the bridge. Installing again reconfigures the same object, so handles the game
    /// took earlier keep working and see the new settings.
    static void Install(DesktopPlatformSettings settings = {});
    /// Shows a shown ad's screen: `kind`, the seconds before it may be closed, and what to run
    /// when it is closed (once). Empty: ads close at once. Kept across Install and Uninstall.
    using AdPresenter = std::function<void(AdKind kind, double skippableAfter, std::function<void()> closed)>;
    static void SetAdPresenter(AdPresenter presenter);
    /// Unregisters the class and forgets calls and pending messages; old handles answer defaults.
    static void Uninstall();
    [[nodiscard]] static bool IsInstalled();
    [[nodiscard]] static const DesktopPlatformSettings& Settings();
    /// The object name the stand-in addresses (the default when not installed).
    [[nodiscard]] static const std::string& Receiver();

    [[nodiscard]] static const std::vector<PlatformCall>& Calls();
    [[nodiscard]] static size_t CallCount(std::string_view method);
    static void ClearCalls();

    /// Queues the messages that are due; the frame loop calls it at the end of every frame.
    static void Update();
    /// Back to a freshly started phone with the same settings (calls, timers and ads cleared,
    /// scheduled events re-armed). Engine::Reset runs it.
    static void Restart();
};

}  // namespace engine
