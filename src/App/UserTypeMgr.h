#pragma once
// The install's user type as the platform reports it once per run: organic, or from an
// advertising campaign (non-organic). Kept in the plain preference "AdUserSwitch" (0 not reported
// yet, 1 non-organic, 2 organic); once non-organic, always non-organic. Each report is sent to
// the platform's analytics as "UserTypeMgr_1" or "UserTypeMgr_0". The change is announced by the
// app face (GameModelEvent::AF_Msg); this model has no listeners of its own.
//
// Main thread only.

#include "src/Common/BaseModel.h"

namespace App {

class UserTypeMgr final : public Common::BaseModel<UserTypeMgr> {
public:
    static constexpr const char* kAdUserSwitchKey = "AdUserSwitch";

    /// The install counts as non-organic in this run.
    [[nodiscard]] bool bSwitch() const { return bSwitch_; }
    [[nodiscard]] static int AdUserSwitch();
    static void SetAdUserSwitch(int value);

    /// The platform's report: sw is true for non-organic.
    void SetEarn(bool sw);

protected:
    void Init() override;

private:
    friend class Common::BaseModel<UserTypeMgr>;
    UserTypeMgr() = default;

    bool bSwitch_ = false;
};

}  // namespace App
