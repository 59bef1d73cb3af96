#pragma once
// The app's one face towards the lower layers: it serves the foundation (Common::IAppFace), the
// platform receiver (VelkPlatform::IAppFace) and the island (Island::IAppFace), and the shell
// windows and card game call it directly. Init installs it in the three holders; from then on
// click sounds, vibration, texts, table and audio loading, toasts, ads, analytics, the island's
// exit and rate-us request, and the platform's user-type and purchase reports go through it.
//
// Analytics events are one text each: Log_Upload(key, value) sends key + "_" + value.
//
// Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "src/App/VelkPlatformAppFace.h"
#include "src/Common/AppFace.h"
#include "src/Island/World/IAppFace.h"

namespace engine {
class Sprite;
}

namespace App {

class AppFaceMgr final : public Common::IAppFace, public VelkPlatform::IAppFace, public Island::IAppFace {
public:
    using AdCallback = Common::IAppFace::AdCallback;

    /// Made on first use; installed only by Init.
    static AppFaceMgr& Instance();
    ~AppFaceMgr() override;

    /// Installs this face in the three holders and sets the language to Simplified Chinese.
    void Init();

    // Sounds, vibration, texts, assets.
    void PlayClickAuio(int audioId) override;
    void PlayAuio(int id);
    void Vibrate(int l) override;
    [[nodiscard]] std::string GetLanguage(const std::string& key) override;
    [[nodiscard]] std::string GetLanguage(const std::string& key,
                                          const std::vector<std::string>& args) override;
    [[nodiscard]] int GetLanguageKey() override;
    [[nodiscard]] std::shared_ptr<void> LoadAbByKind(std::type_index kind, std::string_view resPath,
                                                     std::string_view abName) override;
    template <class T>
    [[nodiscard]] std::shared_ptr<T> LoadAb(std::string_view resPath, std::string_view abName) {
        return std::static_pointer_cast<T>(LoadAbByKind(std::type_index(typeid(T)), resPath, abName));
    }
    [[nodiscard]] std::shared_ptr<engine::Sprite> LoadAb_Sprite(std::string_view aBType,
                                                                std::string_view abName);
    void RefreshLanguage() override;

    // Ads.
    bool PlayOpenAd();
    bool PlayInterstitialAd(int adInterstitialType) override;
    bool PlayRewardedAd(int adRewardedType, AdCallback callback) override;

    // Toasts.
    void Notice(const std::string& str) override;
    void NoticeMsg(const std::string& str) override;

    // Web and analytics.
    [[nodiscard]] std::shared_ptr<WebPromise> GetWeb(const std::string& url) override;
    [[nodiscard]] std::shared_ptr<WebPromise> GetAB(const std::string& abName) override;
    void Log_Upload(const std::string& key, const std::string& value) override;
    void Log_Upload(const std::string& key) override;
    void LogOnly_Upload(const std::string& key);

    // Platform reports.
    /// Stores the user type, announces AF_Msg and tells start-up.
    void UserType(bool isNotOrganic) override;
    /// "product|quantity": grants a quantity above 0 of the product. A text without both parts,
    /// a quantity that isn't a whole number, or one of 0 or less is logged and grants nothing;
    /// parts after a second "|" are ignored.
    void GiveUserPurchaseReward(const std::string& value) override;

    // Island.
    /// Back to the main scene.
    void Exit() override;
    /// The rate-us window, unless the player has rated already.
    void IslandRateUs() override;

    /// The time synchronisation ended; a success announces Get_Time.
    void NetTime(bool isSuccess);
    [[nodiscard]] std::string GetCountryCode();
    /// The coin balance.
    [[nodiscard]] float GoodsValue();
    /// The current level.
    [[nodiscard]] int TaskValue();
    void SetTaskValue(int value);

private:
    AppFaceMgr() = default;
};

}  // namespace App
