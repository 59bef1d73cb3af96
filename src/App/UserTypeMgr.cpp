/*
 * Keeps the install's ad user type in a run-time flag and a stored preference. Init restores the
 * flag from the preference, and SetEarn settles both before it uploads and logs the result.
 */
#include "src/App/UserTypeMgr.h"

#include "engine/core/Log.h"
#include "engine/storage/PrefStore.h"
#include "src/App/AppFaceMgr.h"

namespace App {
namespace {

const char* BoolText(bool b) {
    return b ? "True" : "False";
}

}  // namespace

int UserTypeMgr::AdUserSwitch() {
    return engine::PlayerPrefs::GetInt(kAdUserSwitchKey, 0);
}

void UserTypeMgr::SetAdUserSwitch(int value) {
    engine::PlayerPrefs::SetInt(kAdUserSwitchKey, value);
}

void UserTypeMgr::Init() {
    // Both 0 and 2 give false, so an install not yet reported counts as organic.
    bSwitch_ = AdUserSwitch() == 1;
    engine::Log::Info("AFMgr Init:", BoolText(bSwitch_));
}

void UserTypeMgr::SetEarn(bool sw) {
    // Asks the stored value, not the flag: with 1 stored, a report of false changes nothing, while
    // with 2 stored, a report of true still moves it to 1.
    if (AdUserSwitch() == 1) {
        bSwitch_ = true;
    } else {
        bSwitch_ = sw;
        SetAdUserSwitch(sw ? 1 : 2);
    }
    AppFaceMgr::Instance().LogOnly_Upload(std::string("UserTypeMgr_") + (bSwitch_ ? "1" : "0"));
    engine::Log::Info("AFMgr new:", BoolText(bSwitch_));
}

}  // namespace App
