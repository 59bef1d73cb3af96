/*
 * Answers the platform receiver while no app face is installed: language lookups give empty text,
 * notices go to the log, and click sounds and both platform reports are dropped.
 */
#include "src/App/VelkPlatformAppFace.h"

#include "engine/core/Log.h"
#include "src/Common/AppFace.h"
#include "src/Common/Singleton.h"

namespace VelkPlatform {

AppFace& AppFace::Self() {
    return Common::detail::SingletonSlot<AppFace>::Get([] { return std::make_unique<AppFace>(); },
                                                       [](AppFace&) {});
}

IAppFace& AppFace::Instance() {
    return Self().Face();
}

void AppFace::PlayClickAuio(int) {}

std::string AppFace::GetLanguage(const std::string&) {
    return {};
}

std::shared_ptr<void> AppFace::LoadAbByKind(std::type_index kind, std::string_view resPath,
                                            std::string_view abName) {
    // Shares the loader of Common's default face, so both holders build the path and log a missing
    // asset alike.
    return Common::LoadBuiltInByKind(kind, resPath, abName);
}

void AppFace::Notice(const std::string& str) {
    engine::Log::Info(str);
}

void AppFace::NoticeMsg(const std::string& str) {
    engine::Log::Info(str);
}

void AppFace::UserType(bool) {}

void AppFace::GiveUserPurchaseReward(const std::string&) {}

}  // namespace VelkPlatform
