#include "src/App/GamePrefs.h"

#include <algorithm>
#include <climits>
#include <limits>

#include "src/Common/TimeMgr.h"

namespace App {

// The argument is ignored; the key is always "RW1".
void GamePrefs::Init(std::string /*key*/) {
    key = "RW1";
    // The clock behind the dated keys; made now so the first dated key finds it set up.
    (void)Common::TimeMgr::Instance();
}

std::string GamePrefs::GetTimeDateStr() const {
    return Common::TimeMgr::Instance().GetDateString();
}

// Adds the date with no separator, unlike the counters below that build their names with "_".
std::string GamePrefs::Dated(std::string_view name) const {
    std::string full(name);
    full += GetTimeDateStr();
    return full;
}

// `value` matters only with isSave and replaces the stored count even when it is lower, so the
// caller compares first.
int GamePrefs::LevelStar(int level, bool isSave, int value) {
    const std::string name = "LevelStar" + std::to_string(level);
    if (isSave) SetInt(name, value);
    return GetInt(name, 0);
}

int GamePrefs::PregameProps(Game::PregamePropsType pregamePropsType, bool isSave, int value) {
    // The member name already starts with the word, so the key holds it twice.
    const std::string name = "PregameProps" + Game::MemberName(pregamePropsType);
    if (isSave) SetInt(name, value);
    return GetInt(name, 0);
}

int GamePrefs::PregamePropsAdd(Game::PregamePropsType pregamePropsType, bool isSave, int addValue) {
    const int count = PregameProps(pregamePropsType);
    if (!isSave) return count;
    // A huge grant must not wrap the stock negative.
    const int64_t sum = std::clamp<int64_t>(static_cast<int64_t>(count) + addValue, INT_MIN, INT_MAX);
    return PregameProps(pregamePropsType, true, static_cast<int>(sum));
}

namespace {
int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}
}  // namespace

int64_t GamePrefs::AddCoin(int64_t amount) {
    const int64_t value = SaturatingAdd(Coin(), amount);
    SetCoin(value);
    return value;
}

int64_t GamePrefs::AddDiamond(int64_t amount) {
    const int64_t value = SaturatingAdd(Diamond(), amount);
    SetDiamond(value);
    return value;
}

// True until false is stored for the current date; the next date has no entry yet and reads true
// again.
bool GamePrefs::IsNewDay() {
    return GetBool(Dated("IsNewDay"), true);
}
void GamePrefs::SetIsNewDay(bool value) {
    SetBool(Dated("IsNewDay"), value);
}
int GamePrefs::AdDiamondCount() {
    return GetInt(Dated("AdDiamondCount"), 0);
}
void GamePrefs::SetAdDiamondCount(int value) {
    SetInt(Dated("AdDiamondCount"), value);
}
int GamePrefs::AdCoinCount() {
    return GetInt(Dated("AdCoinCount"), 0);
}
void GamePrefs::SetAdCoinCount(int value) {
    SetInt(Dated("AdCoinCount"), value);
}

std::string GamePrefs::InAppPrice(std::string_view product, bool isSave, std::string_view value) {
    const std::string name = "InAppPrice_" + std::string(product);
    if (isSave) SetString(name, value);
    return GetString(name, "");
}

int GamePrefs::EveryDayShopBuyCount(int shopKey, bool isSave, int addValue) {
    const std::string name = "EveryDayShopBuyCount_" + std::to_string(shopKey) + "_" + GetTimeDateStr();
    // The name is built once, so the read and the write use the same day's entry even if midnight
    // passes between them.
    const int count = GetInt(name, 0);
    if (!isSave) return count;
    SetInt(name, static_cast<int>(static_cast<uint32_t>(count) + static_cast<uint32_t>(addValue)));
    return GetInt(name, 0);
}

bool GamePrefs::VehicleUnlock(int key, bool isSave, bool value) {
    const std::string name = "VehicleUnlock" + std::to_string(key);
    if (isSave) SetBool(name, value);
    return GetBool(name, false);
}

bool GamePrefs::GameBgUnlock(int key, bool isSave, bool value) {
    const std::string name = "GameBgUnlock" + std::to_string(key);
    if (isSave) SetBool(name, value);
    return GetBool(name, false);
}

// The parameter hides the member `key` and only tells the counters apart; each has its own count
// per day.
int GamePrefs::H5ToDayPlayAdCount(std::string_view key, bool isSave, int addValue) {
    const std::string name = "H5ToDayPlayAdCount_" + std::string(key) + "_" + GetTimeDateStr();
    const int count = GetInt(name, 0);
    if (!isSave) return count;
    SetInt(name, static_cast<int>(static_cast<uint32_t>(count) + static_cast<uint32_t>(addValue)));
    return GetInt(name, 0);
}

// Only a flag, stored apart from the text that ImgSouvenirJson keeps for the same number; setting
// one leaves the other as it was.
bool GamePrefs::IsImgSouvenirJson(int num, bool isSave, bool value) {
    const std::string name = "IsImgSouvenirJson" + std::to_string(num);
    if (isSave) SetBool(name, value);
    return GetBool(name, false);
}

std::string GamePrefs::ImgSouvenirJson(int num, bool isSave, std::string_view json) {
    const std::string name = "ImgSouvenirJson" + std::to_string(num);
    if (isSave) {
        // Saving returns an empty string instead of reading back; a second call without isSave
        // gets the text.
        SetString(name, json);
        return {};
    }
    return GetString(name, "");
}

}  // namespace App
