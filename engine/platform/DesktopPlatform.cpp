/*
 * Answers the game's Java calls on the desktop and sends back timed messages. A call reaches one
 * process-wide object, which records it, finds it in a method table, checks the argument kind and
 * runs the handler. Handlers answer at once; a later outcome such as a login result or a reward
 * goes into a time-ordered queue. The frame loop drains that queue at the end of a frame and sends
 * the due entries through MessageBus to the configured receiver. Install must come first: until
 * then calls find no method, and Update and Restart do nothing.
 */
#include "engine/platform/DesktopPlatform.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AndroidJava.h"
#include "engine/platform/MessageBus.h"

namespace engine {
namespace {

using nlohmann::json;

enum class ArgKind { None, Text, Int, Bool };

// Tests the exact variant alternative with no conversion, so the int 1 does not pass as a Bool,
// and an empty text is still Text, not None.
bool ArgIs(const JavaArg& arg, ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return arg.IsNone();
        case ArgKind::Text:
            return std::holds_alternative<std::string>(arg.value);
        case ArgKind::Int:
            return std::holds_alternative<int>(arg.value);
        case ArgKind::Bool:
            return std::holds_alternative<bool>(arg.value);
    }
    return false;
}

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Text:
            return "a text";
        case ArgKind::Int:
            return "an int";
        case ArgKind::Bool:
            return "a bool";
    }
    return "?";
}

// Declared ahead because Method's handler signature names the class before its definition.
class DesktopSide;

// One row of the method table. Invoke checks `arg` before calling `run`, so a handler may rely on
// the argument's kind.
struct Method {
    ArgKind arg;
    std::function<JavaValue(DesktopSide&, const JavaArg&)> run;
};

class DesktopSide : public JavaClassImpl,
                    public JavaObjectImpl,
                    public std::enable_shared_from_this<DesktopSide> {
public:
    // One object for the whole process, so handles the game took stay valid across Install calls.
    static const std::shared_ptr<DesktopSide>& Get() {
        // The holder is allocated once and not deleted, so static destruction at exit leaves the
        // object alive. Callbacks that capture `this`, such as those given to the ad presenter,
        // rely on that.
        static auto* side = new std::shared_ptr<DesktopSide>(std::make_shared<DesktopSide>());
        return *side;
    }

    // Can run again while installed: the old log is closed and its error state cleared before
    // another is opened, and Restart drops the previous run's calls and events. The settings must
    // be in place before Restart, which schedules purchases from them. The presenter is kept.
    void Configure(DesktopPlatformSettings settings) {
        settings_ = std::move(settings);
        callLog_.close();
        callLog_.clear();
        if (!settings_.callLogFile.empty()) {
            callLog_.open(settings_.callLogFile, std::ios::out | std::ios::trunc);
            if (!callLog_) Log::Error("DesktopPlatform: cannot write the call log ", settings_.callLogFile);
        }
        installed_ = true;
        Restart();
    }

    // The settings are reset before Restart so the old purchases are not queued again, and the
    // queue is emptied once more afterwards. Restart also raises the generation, which silences ad
    // screens still open.
    void Shutdown() {
        installed_ = false;
        settings_ = {};
        callLog_.close();
        Restart();
        pending_.clear();
    }

    bool installed() const { return installed_; }

    std::optional<JavaValue> InvokeStatic(std::string_view method, const JavaArg& arg) override {
        if (!installed_) return std::nullopt;
        // Recorded before matching, so calls that find no method are in the log and the call list
        // too.
        Record(method, arg);
        // The same object serves as class and instance. shared_from_this shares the ownership set
        // up in Get, so the handle does not create a second owner.
        if (method == "getInstance" && arg.IsNone())
            return JavaValue{std::static_pointer_cast<JavaObjectImpl>(shared_from_this())};
        return std::nullopt;
    }

    std::optional<JavaValue> Invoke(std::string_view method, const JavaArg& arg) override {
        if (!installed_) return std::nullopt;
        Record(method, arg);
        const auto& methods = Methods();
        // The map's std::less<> lets find take the string_view directly, without building a
        // std::string.
        auto it = methods.find(method);
        if (it == methods.end()) return std::nullopt;
        if (!ArgIs(arg, it->second.arg)) {
            // A Java method is found by name and signature: another argument kind is no match.
            Log::Warning("DesktopPlatform: ", method, " takes ", ArgKindName(it->second.arg));
            return std::nullopt;
        }
        return it->second.run(*this, arg);
    }

    // Returns to the state of a freshly started phone while keeping settings and presenter.
    // Raising the generation makes callbacks from earlier ad screens stale.
    void Restart() {
        ++generation_;
        calls_.clear();
        pending_.clear();
        sdkStarted_ = false;
        loginAttempts_ = 0;
        rewardedReadyAt_ = interstitialReadyAt_ = openReadyAt_ = 0.0;
        // `at` is compared with realtimeSinceStartup as it stands, not counted from this restart,
        // so a time already past is sent at the next Update. Without an explicit text, product
        // "gems" with quantity 2 gives "gems|2".
        for (const auto& p : settings_.purchases)
            Schedule(p.at, "GiveUserPurchaseReward",
                     p.text ? *p.text : p.product + "|" + std::to_string(p.quantity));
        if (settings_.accountChangeAt) Schedule(*settings_.accountChangeAt, "OutOrChangeAccounts", "");
    }

    void Update() {
        const double now = Time::realtimeSinceStartup;
        // pending_ is kept in time order; events of equal time keep the order they were made in.
        size_t due = 0;
        while (due < pending_.size() && pending_[due].at <= now) ++due;
        if (due == 0) return;
        // Due events leave the queue before any is sent, because a receiver may call back into the
        // platform and change pending_. With events at 1, 2 and 3 and now = 2, the first two are
        // sent and the third stays. An event scheduled during sending waits for the next Update,
        // even with zero delay.
        std::vector<Pending> sending(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(due));
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(due));
        for (const auto& p : sending) MessageBus::Send(settings_.receiver, p.method, p.text);
    }

    const DesktopPlatformSettings& settings() const { return settings_; }
    void SetPresenter(DesktopPlatform::AdPresenter presenter) { presenter_ = std::move(presenter); }
    const std::vector<PlatformCall>& calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

private:
    struct Pending {
        double at;
        std::string method;
        std::string text;
    };

    static double Now() { return Time::realtimeSinceStartup; }

    void Schedule(double at, std::string method, std::string text) {
        // upper_bound inserts after equal times: a new 2 in 1, 2, 2, 3 lands just before the 3.
        auto pos = std::upper_bound(pending_.begin(), pending_.end(), at,
                                    [](double t, const Pending& p) { return t < p.at; });
        pending_.insert(pos, Pending{at, std::move(method), std::move(text)});
    }

    void Record(std::string_view method, const JavaArg& arg) {
        PlatformCall call{Now(), std::string(method), arg.ToText()};
        if (callLog_) {
            json line = {{"time", call.time}, {"method", call.method}, {"arg", call.arg}};
            // Replacement keeps a line writable when the game passed broken UTF-8.
            callLog_ << line.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
            // Flushed per line, so the log is complete up to the last call if the process dies.
            callLog_.flush();
        }
        calls_.push_back(std::move(call));
    }

    void StartLogin() {
        // Attempts count from 0 since the last Restart. With loginFailures = 2, attempts 0 and 1
        // fail and the third succeeds, unless failLogin is set.
        const int attempt = loginAttempts_++;
        const bool fail = settings_.failLogin || attempt < settings_.loginFailures;
        Schedule(Now() + settings_.loginDelay, fail ? "LoginFail" : "AuthenticationSuccessful", "");
    }

    void StartSdk() {
        // Runs once per Restart; a second start would push the ready times back and repeat the
        // messages.
        if (sdkStarted_) {
            Log::Info("DesktopPlatform: the SDK has already started");
            return;
        }
        sdkStarted_ = true;
        const double now = Now();
        rewardedReadyAt_ = interstitialReadyAt_ = openReadyAt_ = now + settings_.adReadyDelay;
        if (settings_.reportUserType)
            Schedule(now + settings_.sdkDelay, "UserType", settings_.organic ? "0" : "1");
        // Waits for the slower delay: with 1 and 3 seconds it is sent at now + 3. When both
        // messages fall on the same time, UserType goes first because it was scheduled first.
        Schedule(now + std::max(settings_.sdkDelay, settings_.adReadyDelay), "ReadyOpenAd",
                 settings_.refuseAds ? "0" : "1");
    }

    // sdkStarted_ is needed because Restart sets the ready times to 0, which would otherwise count
    // as ready.
    bool Ready(double readyAt) const { return !settings_.refuseAds && sdkStarted_ && Now() >= readyAt; }

    // A shown ad takes the slot; the next one loads in adReadyDelay.
    bool Show(double& readyAt) {
        if (!Ready(readyAt)) return false;
        // Reloading counts from the showing, not from the closing. Shown at 10 with a delay of 3,
        // the slot refuses a call at 12 and accepts one at 13.
        readyAt = Now() + settings_.adReadyDelay;
        return true;
    }

    JavaValue PlayRewarded() {
        if (!Show(rewardedReadyAt_)) return false;
        // With a screen, the reward follows the player's closing of it, as on a phone.
        Present(AdKind::Rewarded, [this] { PayRewarded(); });
        // True means the ad was shown, not that the reward was earned; that arrives later as a
        // message.
        return true;
    }

    JavaValue PlayInterstitial() {
        if (!Show(interstitialReadyAt_)) return false;
        Present(AdKind::Interstitial, [] {});
        return true;
    }

    // Only queues the message, so even with no screen and zero delay the reward comes from a later
    // Update, after PlayRewardedAd has returned. With payRewardedAds off nothing is sent.
    void PayRewarded() {
        if (settings_.payRewardedAds)
            Schedule(Now() + settings_.rewardDelay, "RewardAdSuccess",
                     settings_.clickAds ? "Click" : "NoClick");
    }

    // Runs `closed` when the ad's screen is closed, or at once without a screen. A screen closed
    // after the phone restarted (a test reset, a reinstall) reports nothing.
    void Present(AdKind kind, std::function<void()> closed) {
        // Written as !(x > 0) so that NaN also counts as no screen.
        if (!presenter_ || !(settings_.adScreenSeconds > 0.0)) {
            closed();
            return;
        }
        const int generation = generation_;
        // The generation is captured by value and compared on closing, so a reward from before a
        // Restart cannot reach the new run.
        presenter_(kind, settings_.adScreenSeconds, [this, generation, closed = std::move(closed)] {
            if (generation == generation_ && installed_) closed();
        });
    }

    // Built on first use and shared, hence the object is passed to each handler. PlayBannerAd
    // reads the interstitial's ready time without taking that slot, and PlayOpenAd takes its own
    // slot without going through Present.
    static const std::map<std::string, Method, std::less<>>& Methods() {
        // An empty JavaValue means a void method that exists, unlike std::nullopt, which means no
        // such method.
        auto nothing = [](DesktopSide&, const JavaArg&) { return JavaValue{}; };
        static const std::map<std::string, Method, std::less<>> methods = {
            {"EnterEngine",
             {ArgKind::None,
              [](DesktopSide& d, const JavaArg&) {
                  if (d.settings_.autoLogin) d.StartLogin();
                  return JavaValue{};
              }}},
            {"EnterGame", {ArgKind::None, nothing}},
            {"GameInitEnd", {ArgKind::None, nothing}},
            {"LoginAndAuthentication",
             {ArgKind::None,
              [](DesktopSide& d, const JavaArg&) {
                  d.StartLogin();
                  return JavaValue{};
              }}},
            {"InitPlatformSDK",
             {ArgKind::None,
              [](DesktopSide& d, const JavaArg&) {
                  d.StartSdk();
                  return JavaValue{};
              }}},
            {"PlayOpenAd",
             {ArgKind::None,
              [](DesktopSide& d, const JavaArg&) { return JavaValue{d.Show(d.openReadyAt_)}; }}},
            {"PlayInterstitialAd",
             {ArgKind::Text, [](DesktopSide& d, const JavaArg&) { return d.PlayInterstitial(); }}},
            {"IsReadyRewardedAd",
             {ArgKind::None,
              [](DesktopSide& d, const JavaArg&) { return JavaValue{d.Ready(d.rewardedReadyAt_)}; }}},
            {"PlayRewardedAd",
             {ArgKind::Text, [](DesktopSide& d, const JavaArg&) { return d.PlayRewarded(); }}},
            {"PlayBannerAd",
             {ArgKind::Bool,
              [](DesktopSide& d, const JavaArg&) { return JavaValue{d.Ready(d.interstitialReadyAt_)}; }}},
            {"Vibrate", {ArgKind::Int, nothing}},
            {"Log_Upload", {ArgKind::Text, nothing}},
            {"LogOnly_Upload", {ArgKind::Text, nothing}},
            {"OpenReview", {ArgKind::None, nothing}},
            {"GetCountryCode",
             {ArgKind::None,
              [](DesktopSide& d, const JavaArg&) { return JavaValue{d.settings_.countryCode}; }}},
            {"ShowMediationDebugger", {ArgKind::None, nothing}},
        };
        return methods;
    }

    DesktopPlatformSettings settings_;
    std::vector<PlatformCall> calls_;
    // Sorted by `at`; insert through Schedule, since Update stops at the first event not yet due.
    std::vector<Pending> pending_;
    std::ofstream callLog_;
    bool installed_ = false;
    bool sdkStarted_ = false;
    int loginAttempts_ = 0;
    // Times on the realtimeSinceStartup clock from which each slot can show an ad; meaningful once
    // sdkStarted_ is true.
    double rewardedReadyAt_ = 0.0;
    double interstitialReadyAt_ = 0.0;
    double openReadyAt_ = 0.0;
    DesktopPlatform::AdPresenter presenter_;
    int generation_ = 0;
};

// Install may run many times, but a second registration would update twice per frame. The hooks
// stay after Uninstall, when the IsInstalled checks make them idle.
void HookFrameLoop() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    Engine& engine = Engine::Instance();
    engine.AddSystem(Phase::EndOfFrame, "DesktopPlatform", [] { DesktopPlatform::Update(); });
    engine.AddResetHook([] { DesktopPlatform::Restart(); });
}

}  // namespace

void DesktopPlatform::Install(DesktopPlatformSettings settings) {
    HookFrameLoop();
    const auto& side = DesktopSide::Get();
    side->Configure(std::move(settings));
    // Registered after Configure, so a class lookup finds the new settings already applied.
    AndroidBridge::RegisterClass(kClassName, side);
}

void DesktopPlatform::SetAdPresenter(AdPresenter presenter) {
    DesktopSide::Get()->SetPresenter(std::move(presenter));
}

void DesktopPlatform::Uninstall() {
    const auto& side = DesktopSide::Get();
    if (!side->installed()) return;
    // Unregisters the name only while it still maps to this object, leaving an implementation
    // registered over it in place.
    if (AndroidBridge::FindClass(kClassName) == std::static_pointer_cast<JavaClassImpl>(side))
        AndroidBridge::UnregisterClass(kClassName);
    side->Shutdown();
}

bool DesktopPlatform::IsInstalled() {
    return DesktopSide::Get()->installed();
}

const DesktopPlatformSettings& DesktopPlatform::Settings() {
    return DesktopSide::Get()->settings();
}

const std::string& DesktopPlatform::Receiver() {
    return Settings().receiver;
}

// A reference to the live list: later calls append to it, and Restart or ClearCalls empties it.
// Copy it to keep a snapshot.
const std::vector<PlatformCall>& DesktopPlatform::Calls() {
    return DesktopSide::Get()->calls();
}

// Counts by exact name since the list was last emptied, including calls that matched no method or
// had the wrong argument kind.
size_t DesktopPlatform::CallCount(std::string_view method) {
    const auto& calls = Calls();
    return static_cast<size_t>(
        std::count_if(calls.begin(), calls.end(), [&](const PlatformCall& c) { return c.method == method; }));
}

void DesktopPlatform::ClearCalls() {
    DesktopSide::Get()->ClearCalls();
}

void DesktopPlatform::Update() {
    if (IsInstalled()) DesktopSide::Get()->Update();
}

void DesktopPlatform::Restart() {
    if (IsInstalled()) DesktopSide::Get()->Restart();
}

}  // namespace engine
