#pragma once
// Tests of the app shell's platform, purchase and web parts: the app fixture (empty engine, no
// singletons, in-memory store, resources from a folder of the test's own) with the desktop
// stand-in of the platform side installed, quiet by default (no automatic login, no user type),
// and a recorder of the card mode's model events.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/MessageBus.h"
#include "src/App/AppFixture.h"
#include "src/App/GameModel.h"
#include "src/Common/BaseModel.h"

namespace shell_test {

/// Records the codes a model broadcasts.
class EventLog final : public Common::BaseModelEvent {
public:
    void UpdateData(int code) override { codes.push_back(code); }
    [[nodiscard]] int Count(App::GameModelEvent event) const {
        return static_cast<int>(std::count(codes.begin(), codes.end(), static_cast<int>(event)));
    }
    std::vector<int> codes;
};

class ShellTest : public app_test::AppTest {
protected:
    void SetUp() override {
        app_test::AppTest::SetUp();
        engine::MessageBus::ClearQueue();
        engine::DesktopPlatform::Install(QuietPhone());
        App::GameModel::Instance().RegisterDataUpdate(&events);
    }
    void TearDown() override {
        App::GameModel::Instance().UnRegisterDataUpdate(&events);
        engine::DesktopPlatform::Uninstall();
        engine::MessageBus::ClearQueue();
        app_test::AppTest::TearDown();
    }

    /// A phone that says nothing unless asked.
    static engine::DesktopPlatformSettings QuietPhone() {
        engine::DesktopPlatformSettings s;
        s.autoLogin = false;
        s.reportUserType = false;
        return s;
    }

    /// Writes a readable table as the asset build ships it.
    void WriteTable(const std::string& name, std::string_view json) {
        WriteScrambled("Table/" + name + ".txt", json);
    }

    /// The argument texts of the platform calls of `method`, in order.
    static std::vector<std::string> CallArgs(std::string_view method) {
        std::vector<std::string> out;
        for (const auto& call : engine::DesktopPlatform::Calls())
            if (call.method == method) out.push_back(call.arg);
        return out;
    }

    EventLog events;
};

}  // namespace shell_test
