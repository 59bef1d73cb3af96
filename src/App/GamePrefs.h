#pragma once
// The card mode's store: balances, level progress and stars, booster stocks, daily counters,
// shop state, decoration unlocks, consent and rating flags. Entries are hashed and encrypted by
// BaseGamePrefsSecret under the prefix "RW1" followed by the key name; every setter writes
// through at once. The island never touches this store.
//
// Keyed accessors take (key, isSave, value): with isSave they store value first; they always
// return what the store holds afterwards (the default when nothing is stored). Counters take
// an increment instead: with isSave they store old + increment; either way they return the
// count. Dated keys end in today's date of the game clock, "yyyyMMdd", computed on every access,
// so daily counters start from their default on each new calendar day.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "src/App/Game/PropsTypes.h"
#include "src/Common/BaseGamePrefsSecret.h"

namespace App {

class GamePrefs final : public Common::BaseGamePrefsSecret<GamePrefs> {
public:
    /// The highest level the card mode offers; memory only. The level map sets its own count.
    int maxLevel = 300;

    /// Today's date text ("yyyyMMdd") of the game clock.
    [[nodiscard]] std::string GetTimeDateStr() const;

    [[nodiscard]] int64_t Coin() { return GetLong("Coin", 1000); }
    void SetCoin(int64_t value) { SetLong("Coin", value); }
    /// Adds to the balance, saturating at the ends of the 64-bit range; the new balance.
    int64_t AddCoin(int64_t amount);
    [[nodiscard]] int64_t Diamond() { return GetLong("Diamond", 0); }
    void SetDiamond(int64_t value) { SetLong("Diamond", value); }
    /// As AddCoin.
    int64_t AddDiamond(int64_t amount);
    [[nodiscard]] int CurLevel() { return GetInt("CurLevel", 1); }
    void SetCurLevel(int value) { SetInt("CurLevel", value); }
    [[nodiscard]] int PassLevel() { return GetInt("PassLevel", 0); }
    void SetPassLevel(int value) { SetInt("PassLevel", value); }
    [[nodiscard]] int CurMap() { return GetInt("CurMap", 1); }
    void SetCurMap(int value) { SetInt("CurMap", value); }

    /// Stars won on `level` (0 to 3).
    int LevelStar(int level, bool isSave = false, int value = 0);

    /// Stock of a booster; stored under "PregameProps" + the member name ("PregameProps_1").
    int PregameProps(Game::PregamePropsType pregamePropsType, bool isSave = false, int value = 0);
    /// Adds `addValue` (which may be negative; nothing clamps at 0) when isSave, saturating at
    /// the ends of the 32-bit range; the count.
    int PregamePropsAdd(Game::PregamePropsType pregamePropsType, bool isSave, int addValue);

    [[nodiscard]] int FreeWithdrawPropsCount() { return GetInt("FreeWithdrawPropsCount", 0); }
    void SetFreeWithdrawPropsCount(int value) { SetInt("FreeWithdrawPropsCount", value); }
    [[nodiscard]] bool IsNewUser() { return GetBool("IsNewUser", true); }
    void SetIsNewUser(bool value) { SetBool("IsNewUser", value); }
    [[nodiscard]] int GameDays() { return GetInt("GameDays", 0); }
    void SetGameDays(int value) { SetInt("GameDays", value); }
    /// Dated: true until set on the day.
    [[nodiscard]] bool IsNewDay();
    void SetIsNewDay(bool value);
    /// Dated: goods-for-ad counts of the day.
    [[nodiscard]] int AdDiamondCount();
    void SetAdDiamondCount(int value);
    [[nodiscard]] int AdCoinCount();
    void SetAdCoinCount(int value);
    [[nodiscard]] int AdTicket() { return GetInt("AdTicket", 0); }
    void SetAdTicket(int value) { SetInt("AdTicket", value); }
    [[nodiscard]] bool IsNoAds() { return GetBool("IsNoAds", false); }
    void SetIsNoAds(bool value) { SetBool("IsNoAds", value); }
    std::string InAppPrice(std::string_view product, bool isSave = false, std::string_view value = {});
    [[nodiscard]] int64_t LimitedGiftTime() { return GetLong("LimitedGiftTime", 0); }
    /// A negative time is stored as 0.
    void SetLimitedGiftTime(int64_t value) { SetLong("LimitedGiftTime", value < 0 ? 0 : value); }
    [[nodiscard]] int LimitedGiftKey() { return GetInt("LimitedGiftKey", 0); }
    void SetLimitedGiftKey(int value) { SetInt("LimitedGiftKey", value); }
    [[nodiscard]] int LimitedGiftKeyBuy() { return GetInt("LimitedGiftKeyBuy", 0); }
    void SetLimitedGiftKeyBuy(int value) { SetInt("LimitedGiftKeyBuy", value); }
    /// Dated counter of shop row `shopKey`: "EveryDayShopBuyCount_" + key + "_" + date.
    int EveryDayShopBuyCount(int shopKey, bool isSave, int addValue);
    [[nodiscard]] bool UIRateIsOk() { return GetBool("UIRateIsOk", false); }
    void SetUIRateIsOk(bool value) { SetBool("UIRateIsOk", value); }
    [[nodiscard]] bool IsGuideGame() { return GetBool("IsGuideGame", false); }
    void SetIsGuideGame(bool value) { SetBool("IsGuideGame", value); }
    bool VehicleUnlock(int key, bool isSave = false, bool value = false);
    bool GameBgUnlock(int key, bool isSave = false, bool value = false);
    [[nodiscard]] int CurVehicleKey() { return GetInt("CurVehicleKey", 1); }
    void SetCurVehicleKey(int value) { SetInt("CurVehicleKey", value); }
    [[nodiscard]] int CurGameBgKey() { return GetInt("CurGameBgKey", 1); }
    void SetCurGameBgKey(int value) { SetInt("CurGameBgKey", value); }
    /// Dated counter: "H5ToDayPlayAdCount_" + key + "_" + date.
    int H5ToDayPlayAdCount(std::string_view key, bool isSave, int addValue);
    bool IsImgSouvenirJson(int num, bool isSave = false, bool value = false);
    /// The stored text; the empty text right after a store.
    std::string ImgSouvenirJson(int num, bool isSave = false, std::string_view json = {});
    [[nodiscard]] int UISouvenirPhotos_NumKey() { return GetInt("UISouvenirPhotos_NumKey", 1); }
    void SetUISouvenirPhotos_NumKey(int value) { SetInt("UISouvenirPhotos_NumKey", value); }
    [[nodiscard]] int Trivia() { return GetInt("Trivia", 0); }
    void SetTrivia(int value) { SetInt("Trivia", value); }
    /// Privacy consent, stored as the integer 1 or 0: true only for a stored 1.
    [[nodiscard]] bool IsPrivatcy() { return GetInt("IsPrivatcy", 0) == 1; }
    void SetIsPrivatcy(bool value) { SetInt("IsPrivatcy", value ? 1 : 0); }

protected:
    /// Sets the prefix "RW1" (the argument is not used).
    void Init(std::string key) override;

private:
    friend class Common::BaseGamePrefsSecret<GamePrefs>;
    GamePrefs() = default;

    /// name + today's date.
    [[nodiscard]] std::string Dated(std::string_view name) const;
};

}  // namespace App
