/*
 * Passes the game's requests to the platform object by method name and hands back its answers. The
 * constructor fetches that object once through the static "getInstance", and the forwarding
 * methods share it as allEvent. The country code is also kept here after the first useful answer,
 * while the purchase and price methods stay on the game side and do not use the bridge.
 */
#include "src/App/GameToPlatform.h"

#include <memory>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "src/Common/Singleton.h"

namespace App {

// The constructor is private, so std::make_unique could not reach it; the lambda has member access
// and calls new itself.
GameToPlatform& GameToPlatform::Instance() {
    return Common::detail::SingletonSlot<GameToPlatform>::Get(
        [] { return std::unique_ptr<GameToPlatform>(new GameToPlatform()); }, [](GameToPlatform&) {});
}

// Relies on jc being declared before allEvent in the class: members are built in declaration
// order, and this initialiser already calls through jc.
GameToPlatform::GameToPlatform() : allEvent(jc.CallStaticObject("getInstance")) {}

void GameToPlatform::EnterEngine() {
    allEvent.Call("EnterEngine");
}

void GameToPlatform::EnterGame() {
    allEvent.Call("EnterGame");
}

void GameToPlatform::GameInitEnd() {
    allEvent.Call("GameInitEnd");
}

bool GameToPlatform::PlayOpenAd() {
    return allEvent.CallBool("PlayOpenAd");
}

bool GameToPlatform::PlayInterstitialAd(std::string_view adInterstitialType) {
    return allEvent.CallBool("PlayInterstitialAd", adInterstitialType);
}

bool GameToPlatform::IsReadyRewardedAd() {
    return allEvent.CallBool("IsReadyRewardedAd");
}

bool GameToPlatform::PlayRewardedAd(std::string_view adRewardedType) {
    return allEvent.CallBool("PlayRewardedAd", adRewardedType);
}

bool GameToPlatform::PlayBannerAd(bool isTop) {
    engine::Log::Info("PlayBannerAd Click");
    return allEvent.CallBool("PlayBannerAd", isTop);
}

void GameToPlatform::Vibrate(int l) {
    engine::Log::Info("Vibrate ", l);
    allEvent.Call("Vibrate", l);
}

void GameToPlatform::Log_Upload(std::string_view str) {
    allEvent.Call("Log_Upload", str);
}

void GameToPlatform::LogOnly_Upload(std::string_view str) {
    allEvent.Call("LogOnly_Upload", str);
}

void GameToPlatform::ToStoreComment() {
    engine::Log::Info("Velk ToStoreComment ", engine::Application::identifier());
    allEvent.Call("OpenReview");
}

std::string GameToPlatform::GetCountryCode() {
    // A non-empty text is the sign that the platform has answered: after "DE", later calls return
    // here without crossing the bridge.
    if (!countryCode.empty()) return countryCode;
    countryCode = "US";
    // An empty answer replaces the fallback too, so the next call asks again.
    countryCode = allEvent.CallString("GetCountryCode");
    engine::Log::Info("Velk GetCountryCode:", countryCode);
    return countryCode;
}

void GameToPlatform::ShowMediationDebugger() {
    allEvent.Call("ShowMediationDebugger");
}

void GameToPlatform::LoginAndAuthentication() {
    engine::Log::Info("Velk LoginAndAuthentication ");
    allEvent.Call("LoginAndAuthentication");
}

void GameToPlatform::InitPlatformSDK() {
    engine::Log::Info("Velk InitPlatformSDK ");
    allEvent.Call("InitPlatformSDK");
}

void GameToPlatform::Call(std::string_view str) {
    allEvent.Call(str);
}

// The name goes through as given, so a misspelt one shows up at run time, not when compiling.
void GameToPlatform::Call(std::string_view str, const engine::JavaArg& args) {
    allEvent.Call(str, args);
}

// The result says nothing about the platform's answer; where that matters, use a method that
// returns it, such as IsReadyRewardedAd.
bool GameToPlatform::CallBool(std::string_view str) {
    [[maybe_unused]] const bool answer = allEvent.CallBool(str);
    return true;
}

void GameToPlatform::LaunchPurchaseFlow(std::string_view product) {
    engine::Log::Info("Velk LaunchPurchaseFlow ", product);
}

// inAppPrices starts empty and nothing here fills it, so InAppPurchaseMgr::RefreshInAppPrices gets
// no pieces to loop over.
std::string GameToPlatform::GetInAppPrices() {
    if (!inAppPrices.empty()) return inAppPrices;
    inAppPrices.clear();
    engine::Log::Info("Velk GetPhotoImageBytes ");
    return inAppPrices;
}

}  // namespace App
