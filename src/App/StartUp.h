#pragma once
// Start-up. The "Load" scene holds, in this order, the window manager and the platform receiver
// (kept objects), LoadControl and GameMgr. On the first frame LoadControl runs before GameMgr,
// so GameMgr::Init(false) — network time — always wins over GameMgr's own device-time call.
//
// UILoad's bar stays still until the platform has logged the player in and privacy consent is
// given; it speeds up once network time and the open-ad readiness have both arrived, and when
// full sends "EnterGame" (once per process) and changes to "Main".
//
// Main thread only.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "src/Common/BaseModel.h"
#include "src/Common/UIButton.h"
#include "src/Common/UIText.h"
#include "src/VelkResFrame/UIBase.h"
#include "src/VelkResFrame/UIBase_Size.h"

namespace App {

class LoadControl final : public engine::ComponentT<LoadControl> {
public:
    static constexpr std::string_view kTypeName = "LoadControl";
    static constexpr int kFrameRate = 60;
    void Start() override;
};

class GameMgr final : public engine::ComponentT<GameMgr> {
public:
    static constexpr std::string_view kTypeName = "GameMgr";
    static constexpr int kGiftBoosters = 3;

    [[nodiscard]] static GameMgr* Instance() { return instance_.Get(); }
    /// The one-time initialisation of the process; later calls do nothing.
    static void Init(bool isLocalTime);
    static void TimeConfirm();
    static void UserTypeConfirm() {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    /// Going to the background: progress that could not be saved is written again.
    void OnApplicationPause(bool paused) override;

    static inline bool isInit = false;
    static inline bool timeConfirm = false;

    /// Forgets the process's start-up (tests).
    static void ResetForTests();

private:
    static inline engine::Handle<GameMgr> instance_;
};

class UILoad final : public VelkResFrame::UIBase, public Common::BaseModelEvent {
public:
    static constexpr float kStartSpeed = 0.2f;
    static constexpr float kEnterDelay = 0.5f;

    [[nodiscard]] Layer UILayer() const override { return Layer::Meun; }
    void OnInit() override;
    void OnUpdate() override;
    void UpdateData(int code) override;

    void AuthenticationSuccessful();
    void RefreshLogin();
    void Privatcy(bool ok);
    void GetTime();
    void GetAF();
    void ReadyOpenAd();
    void AddSpeed();
    void LoadGameScene();

    engine::Handle<engine::Image> fillImg;
    engine::Handle<Common::UIText> fillText;
    engine::Handle<Common::UIText> titleText;
    engine::Handle<Common::UIButton> loginBt;
    float progress = 0.0f;
    float speed = kStartSpeed;
    float acc1 = 0.0f;
    bool isLoadEnd = false;
    bool isGetNetTime = false;
    bool isGetAF = false;
    bool isGetOpenAd = false;
    bool isPrivatcy = false;
    static inline bool isAuthentication = false;
    /// "EnterGame" went to the platform in this process.
    static inline bool enterGameSent = false;

protected:
    void OnShow() override;
    void OnClose() override;

private:
    bool listening_ = false;
};

/// The privacy consent window that start-up requires.
class UIPrivatcy final : public VelkResFrame::UIBase_Size {
public:
    [[nodiscard]] Layer UILayer() const override { return Layer::Other; }
    void OnInit() override;
    void OkBt();

    engine::Handle<engine::Toggle> toggle;
};

/// Registers the start-up windows and routes and the Load scene's contents.
void RegisterStartUp();
/// Adds LoadControl and GameMgr to the scene being built.
void BuildLoadScene();

}  // namespace App
