#pragma once
// What the island asks of the app: sounds, vibration, named assets, adverts, toasts, leaving for
// the main scene and a store-rating request. The island never calls the shell or the card game:
// it calls AppFace::Instance() at each use, which answers with the defaults below until the app
// installs its own face.
//
// Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "src/Common/AppFace.h"
#include "src/Common/AudioMgr.h"
#include "src/Common/Singleton.h"
#include "src/VelkResFrame/UIMgr.h"
#include "src/VelkResFrame/UINotice.h"

namespace Island {

class IAppFace {
public:
    using AdCallback = Common::IAppFace::AdCallback;

    virtual ~IAppFace() = default;

    virtual void PlayClickAuio(int audioId) = 0;
    virtual void Vibrate(int l) = 0;
    /// The asset of `kind` named `abName` in folder `resPath`; nullptr when missing (logged).
    [[nodiscard]] virtual std::shared_ptr<void> LoadAbByKind(std::type_index kind, std::string_view resPath,
                                                             std::string_view abName) = 0;
    virtual bool PlayInterstitialAd(int adInterstitialType) = 0;
    /// The outcome arrives through `callback`, which is never called for an ad that doesn't pay.
    virtual bool PlayRewardedAd(int adRewardedType, AdCallback callback) = 0;
    /// A toast of the localised text of key `str`.
    virtual void Notice(const std::string& str) = 0;
    /// A toast of `str` as given: every island message to the player.
    virtual void NoticeMsg(const std::string& str) = 0;
    /// Leaves the island for the main scene.
    virtual void Exit() = 0;
    /// Asks for a store rating.
    virtual void IslandRateUs() = 0;

    template <class T>
    [[nodiscard]] std::shared_ptr<T> LoadAb(std::string_view resPath, std::string_view abName) {
        return std::static_pointer_cast<T>(LoadAbByKind(std::type_index(typeid(T)), resPath, abName));
    }
};

/// The holder of the installed face, and the default face of an island without the app.
class AppFace final : public IAppFace {
public:
    /// The holder, made on first use with itself installed.
    static AppFace& Self() {
        return Common::detail::SingletonSlot<AppFace>::Get([] { return std::make_unique<AppFace>(); },
                                                           [](AppFace&) {});
    }
    /// The installed face.
    static IAppFace& Instance() { return Self().Face(); }

    /// Installs `appFace`; nullptr (or the holder) brings the defaults back. The face must
    /// outlive its installation or uninstall itself first.
    void AssembleAppFace(IAppFace* appFace) { iFace = appFace == this ? nullptr : appFace; }
    [[nodiscard]] IAppFace& Face() { return iFace ? *iFace : *this; }

    void PlayClickAuio(int audioId) override { Common::AudioMgr::PlaySound(audioId); }
    void Vibrate(int) override {}
    /// Built-in resources: resPath + "/" + abName; when missing, the error log
    /// "内部资源为空！ " + that path and nullptr.
    [[nodiscard]] std::shared_ptr<void> LoadAbByKind(std::type_index kind, std::string_view resPath,
                                                     std::string_view abName) override {
        return Common::LoadBuiltInByKind(kind, resPath, abName);
    }
    bool PlayInterstitialAd(int) override { return true; }
    /// Pays at once: ok, not clicked.
    bool PlayRewardedAd(int, AdCallback callback) override {
        if (callback) callback(Common::AdCallBackData(true, false));
        return true;
    }
    void Notice(const std::string& str) override {
        engine::Log::Info(str);
        VelkResFrame::UIMgr::GetUI<VelkResFrame::UINotice>().Open(str);
    }
    void NoticeMsg(const std::string& str) override {
        engine::Log::Info(str);
        VelkResFrame::UIMgr::GetUI<VelkResFrame::UINotice>().OpenMsg(str);
    }
    void Exit() override {}
    void IslandRateUs() override {}

    /// Outside the interface: the empty text.
    [[nodiscard]] std::string GetLanguage(const std::string&) const { return {}; }

    /// The installed face; nullptr while the defaults serve.
    IAppFace* iFace = nullptr;
};

}  // namespace Island
