#pragma once
// Tests of the shop-side windows with the shipped templates: the window fixture plus a quiet
// desktop platform, the app face, the shop windows registered, an empty preference store, a
// settable device clock, a stand-in for rewarded ads and a recorder of the card mode's events.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "WindowFixture.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/storage/PrefStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/App/AppFaceMgr.h"
#include "src/App/GameModel.h"
#include "src/App/ShellRoutes.h"
#include "src/App/UIShop.h"
#include "src/Common/TimeUtil.h"
#include "src/Common/UIButton.h"

namespace shop_test {

class ShopWindowTest : public app_test::WindowTest {
protected:
    void SetUp() override {
        engine::PlayerPrefs::Close();
        app_test::WindowTest::SetUp();
        if (IsSkipped()) return;
        engine::DesktopPlatformSettings s;
        s.autoLogin = false;
        s.reportUserType = false;
        engine::DesktopPlatform::Install(s);
        App::AppFaceMgr::Instance().Init();
        App::RegisterShopWindows();
        SetClock(Common::TimeUtil::Make(2026, 3, 10, 12));
        // Rewarded ads answer at once with the outcome the test chose.
        App::ShellRoutes::Get().playRewardedAd = [this](int type, Common::IAppFace::AdCallback callback) {
            adTypes.push_back(type);
            if (callback) callback(Common::AdCallBackData(adOk, false));
            return true;
        };
        App::GameModel::Instance().RegisterDataUpdate(&events);
    }
    void TearDown() override {
        if (!IsSkipped()) App::GameModel::Instance().UnRegisterDataUpdate(&events);
        App::ShellRoutes::Get().playRewardedAd = nullptr;
        engine::DesktopPlatform::Uninstall();
        app_test::WindowTest::TearDown();
        Common::TimeUtil::SetDeviceClock({});
        engine::PlayerPrefs::Close();
    }

    /// The device clock reads `t` (plus whatever Advance adds) until the test ends.
    void SetClock(Common::DateTime t) {
        now_ = t;
        Common::TimeUtil::SetDeviceClock([this] { return now_; });
    }
    void AdvanceClock(int seconds) { now_ += std::chrono::seconds(seconds); }

    static engine::GameObject* Child(engine::GameObject* go, const std::string& path) {
        engine::Transform* t = go ? go->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    static std::string TextOf(engine::GameObject* go, const std::string& path) {
        engine::GameObject* c = Child(go, path);
        auto* text = c ? c->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    static std::string SpriteOf(engine::GameObject* go, const std::string& path) {
        engine::GameObject* c = path.empty() ? go : Child(go, path);
        auto* image = c ? c->GetComponent<engine::Image>() : nullptr;
        return image && image->sprite() ? image->sprite()->name : "<none>";
    }
    static bool ActiveChild(engine::GameObject* go, const std::string& path) {
        engine::GameObject* c = Child(go, path);
        return c && c->activeSelf();
    }
    static void Tap(engine::GameObject* go, const std::string& path) {
        engine::GameObject* c = Child(go, path);
        auto* bt = c ? c->GetComponent<Common::UIButton>() : nullptr;
        ASSERT_NE(bt, nullptr) << path;
        bt->onClick.Invoke();
    }

    shell_test::EventLog events;
    std::vector<int> adTypes;
    bool adOk = true;

private:
    Common::DateTime now_{};
};

}  // namespace shop_test
