/*
 * Routes the foundation's requests to the face the app installed, or to the defaults below when
 * there is none. Instance() resolves the face through iFace() on each call, so a change takes
 * effect at the next request. By default texts are empty, notices go to the log and adverts
 * succeed at once.
 */
#include "src/Common/AppFace.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "src/Common/Singleton.h"

namespace Common {
namespace {

std::function<void(int)>& ClickSoundPlayer() {
    // Constructed on first use, so a player can be set even during static initialisation of
    // another source file.
    static std::function<void(int)> player;
    return player;
}

}  // namespace

AppFace& AppFace::Self() {
    return detail::SingletonSlot<AppFace>::Get([] { return std::make_unique<AppFace>(); }, [](AppFace&) {});
}

IAppFace& AppFace::Instance() {
    return Self().iFace();
}

void AppFace::AssembleAppFace(IAppFace* appFace) {
    installed_ = appFace == this ? nullptr : appFace;
    // Null for a face that isn't an engine object; its destruction can't be noticed, so iFace()
    // hands it out until it is replaced.
    auto* object = dynamic_cast<engine::Object*>(installed_);
    installedIsObject_ = object != nullptr;
    installedObject_ = object;
}

IAppFace& AppFace::iFace() {
    if (!installed_) return *this;
    // The flag tells a handle that went empty from one never set; without it a plain face would
    // look destroyed and be dropped.
    if (installedIsObject_ && !installedObject_) {
        // The installed face was an engine object that has been destroyed.
        installed_ = nullptr;
        installedIsObject_ = false;
        return *this;
    }
    return *installed_;
}

void AppFace::SetClickSoundPlayer(std::function<void(int)> player) {
    ClickSoundPlayer() = std::move(player);
}

void AppFace::PlayClickAuio(int audioId) {
    if (ClickSoundPlayer()) ClickSoundPlayer()(audioId);
}

void AppFace::Vibrate(int) {}

std::string AppFace::GetLanguage(const std::string&) {
    return {};
}

std::string AppFace::GetLanguage(const std::string&, const std::vector<std::string>&) {
    return {};
}

int AppFace::GetLanguageKey() {
    return 0;
}

std::shared_ptr<void> LoadBuiltInByKind(std::type_index kind, std::string_view resPath,
                                        std::string_view abName) {
    // "Audio" and "click" load "Audio/click"; an empty resPath still gets the slash, giving
    // "/click".
    std::string path(resPath);
    path += '/';
    path += abName;
    auto asset = engine::Resources::Load(kind, path);
    if (!asset) engine::Log::Error("内部资源为空！ ", path);
    return asset;
}

std::shared_ptr<void> AppFace::LoadAbByKind(std::type_index kind, std::string_view resPath,
                                            std::string_view abName) {
    return LoadBuiltInByKind(kind, resPath, abName);
}

void AppFace::RefreshLanguage() {}

bool AppFace::PlayInterstitialAd(int) {
    return true;
}

bool AppFace::PlayRewardedAd(int, AdCallback callback) {
    // Runs before this function returns, so the caller's state must be ready before it asks for
    // the advert.
    if (callback) callback(AdCallBackData(true, false));
    return true;
}

void AppFace::Notice(const std::string& str) {
    engine::Log::Info(str);
}

void AppFace::NoticeMsg(const std::string& str) {
    engine::Log::Info(str);
}

std::shared_ptr<IAppFace::WebPromise> AppFace::GetWeb(const std::string&) {
    return std::make_shared<WebPromise>();
}

std::shared_ptr<IAppFace::WebPromise> AppFace::GetAB(const std::string&) {
    return std::make_shared<WebPromise>();
}

void AppFace::Log_Upload(const std::string& key, const std::string& value) {
    // The default face has no analytics: the event text is built and dropped.
    [[maybe_unused]] const std::string event = key + "_" + value;
}

void AppFace::Log_Upload(const std::string&) {}

}  // namespace Common
