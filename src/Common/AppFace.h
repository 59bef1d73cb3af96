#pragma once
// What the foundation asks of the app: click sounds, vibration, texts, named assets, adverts,
// notices, web access and analytics. The foundation calls AppFace::Instance() at each use
// (never a copy kept from earlier), so an implementation the app installs later is used from
// then on. Until then AppFace itself answers with its defaults.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"
#include "src/Common/Promise.h"

namespace Common {

/// The outcome of a rewarded advert.
struct AdCallBackData {
    AdCallBackData() = default;
    AdCallBackData(bool ok, bool isClick) : ok(ok), isClick(isClick) {}
    /// The reward is earned.
    bool ok = false;
    /// The advert was clicked.
    bool isClick = false;
};

class IAppFace {
public:
    using AdCallback = std::function<void(AdCallBackData)>;
    using WebPromise = Promise<bool, std::string>;

    virtual ~IAppFace() = default;

    /// Plays the button click sound of audio row `audioId`.
    virtual void PlayClickAuio(int audioId) = 0;
    /// Vibrates the device; `l` goes to the platform as it is.
    virtual void Vibrate(int l) = 0;
    /// The localised text of `key`.
    [[nodiscard]] virtual std::string GetLanguage(const std::string& key) = 0;
    /// The localised text of `key` with `args` put into its placeholders.
    [[nodiscard]] virtual std::string GetLanguage(const std::string& key,
                                                  const std::vector<std::string>& args) = 0;
    /// The current language as its language-type value.
    [[nodiscard]] virtual int GetLanguageKey() = 0;
    /// The asset of `kind` named `abName` in the folder or bundle `resPath`; nullptr when
    /// missing (the implementation logs why). The object returned must be of type `kind`.
    [[nodiscard]] virtual std::shared_ptr<void> LoadAbByKind(std::type_index kind, std::string_view resPath,
                                                             std::string_view abName) = 0;
    /// Re-texts everything on screen after a language change.
    virtual void RefreshLanguage() = 0;
    /// Shows an interstitial advert of a placement of the app shell; the app's answer.
    virtual bool PlayInterstitialAd(int adInterstitialType) = 0;
    /// Shows a rewarded advert and later calls `callback` with the outcome.
    virtual bool PlayRewardedAd(int adRewardedType, AdCallback callback) = 0;
    /// A short notice of the localised text of key `str`.
    virtual void Notice(const std::string& str) = 0;
    /// A short notice of `str` as given.
    virtual void NoticeMsg(const std::string& str) = 0;
    /// (success, body text) of a web GET.
    [[nodiscard]] virtual std::shared_ptr<WebPromise> GetWeb(const std::string& url) = 0;
    /// (success, text) of a download of the named bundle.
    [[nodiscard]] virtual std::shared_ptr<WebPromise> GetAB(const std::string& abName) = 0;
    /// An analytics event with a value ("key_value").
    virtual void Log_Upload(const std::string& key, const std::string& value) = 0;
    virtual void Log_Upload(const std::string& key) = 0;

    /// The asset of kind T: LoadAbByKind with T's type.
    template <class T>
    [[nodiscard]] std::shared_ptr<T> LoadAb(std::string_view resPath, std::string_view abName) {
        return std::static_pointer_cast<T>(LoadAbByKind(std::type_index(typeid(T)), resPath, abName));
    }
};

/// The default resource loader of every app-face holder: the built-in resource resPath + "/" +
/// abName; when missing, the error log "内部资源为空！ " + that path and nullptr.
[[nodiscard]] std::shared_ptr<void> LoadBuiltInByKind(std::type_index kind, std::string_view resPath,
                                                      std::string_view abName);

/// The holder of the installed face, and the default face itself.
class AppFace final : public IAppFace {
public:
    /// The holder, made on first use with itself installed.
    static AppFace& Self();
    /// The installed face: Self().iFace.
    static IAppFace& Instance();

    /// Installs `appFace` (nullptr brings the defaults back). The face must outlive its
    /// installation, unless it is an engine object: then a destroyed face is noticed and the
    /// defaults answer again.
    void AssembleAppFace(IAppFace* appFace);
    [[nodiscard]] IAppFace& iFace();

    /// How the default face plays a click sound; the audio player installs itself here.
    static void SetClickSoundPlayer(std::function<void(int)> player);

    void PlayClickAuio(int audioId) override;
    void Vibrate(int l) override;
    [[nodiscard]] std::string GetLanguage(const std::string& key) override;
    [[nodiscard]] std::string GetLanguage(const std::string& key,
                                          const std::vector<std::string>& args) override;
    [[nodiscard]] int GetLanguageKey() override;
    /// Built-in resources: resPath + "/" + abName; when missing, the error log
    /// "内部资源为空！ " + that path and nullptr.
    [[nodiscard]] std::shared_ptr<void> LoadAbByKind(std::type_index kind, std::string_view resPath,
                                                     std::string_view abName) override;
    void RefreshLanguage() override;
    bool PlayInterstitialAd(int adInterstitialType) override;
    /// Calls the callback at once (when given) with ok and no click; true.
    bool PlayRewardedAd(int adRewardedType, AdCallback callback) override;
    void Notice(const std::string& str) override;
    void NoticeMsg(const std::string& str) override;
    /// A promise that is never resolved.
    [[nodiscard]] std::shared_ptr<WebPromise> GetWeb(const std::string& url) override;
    [[nodiscard]] std::shared_ptr<WebPromise> GetAB(const std::string& abName) override;
    void Log_Upload(const std::string& key, const std::string& value) override;
    void Log_Upload(const std::string& key) override;

private:
    IAppFace* installed_ = nullptr;
    /// Set when the installed face is an engine object, to notice its destruction.
    engine::Handle<engine::Object> installedObject_;
    bool installedIsObject_ = false;
};

}  // namespace Common
