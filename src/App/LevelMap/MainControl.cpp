/*
 * Places the player's vehicle on the level map and answers the map's callbacks. Awake hands the
 * map its init and click callbacks; once the map reports ready, Init finds the vehicle, starts
 * listening to the game model and opens the menu. Init, a newly created map piece and a model
 * event all lead to RefreshVehicle, which hides the vehicle, drives it along a road or stands it
 * on a button. Callbacks that need the controller hold a handle and do nothing once it is gone,
 * because the map's static delegates outlive the scene.
 */
#include "src/App/LevelMap/MainControl.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/PathTween.h"
#include "src/App/Game/SoundId.h"
#include "src/App/Game/TBL_Vehicle.h"
#include "src/App/Game/UIPlay.h"
#include "src/App/GameModel.h"
#include "src/App/GamePrefs.h"
#include "src/App/LevelMap/LevelBt.h"
#include "src/App/LevelMap/LevelMapControl.h"
#include "src/App/LevelMap/LevelMapModel.h"
#include "src/App/ShellWindows.h"
#include "src/App/UIMain.h"
#include "src/Common/AudioMgr.h"
#include "src/VelkResFrame/UIMgr.h"

namespace LevelMap {
namespace {

engine::Handle<MainControl> g_instance;
constexpr int kPathResolution = 10;

float PathLength(const std::vector<engine::Vector3>& points) {
    float length = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) length += (points[i] - points[i - 1]).magnitude();
    return length;
}

}  // namespace

MainControl* MainControl::Instance() {
    return g_instance.Get();
}

bool MainControl::IsRateLevel(int passLevel) {
    return passLevel == 5 || passLevel == 15 || passLevel == 25 || passLevel == 35;
}

void MainControl::Awake() {
    engine::Handle<MainControl> self(this);
    LevelMapControl::initCallback = [self] {
        if (auto* c = self.Get()) c->Init();
    };
    LevelMapControl::mapItemClickCallback = [self](int level) {
        if (auto* c = self.Get()) c->Play(level);
    };
    // Stays empty until Init, so pieces created during the map's setup trigger no vehicle refresh
    // before the vehicle and its piece number are known.
    LevelMapControl::mapRefreshCallback = nullptr;
    g_instance = this;
}

void MainControl::OnDestroy() {
    // The controller registers in Init, not Awake, so a scene closed before the map was ready has
    // nothing to unregister.
    if (listening) App::GameModel::Instance().UnRegisterDataUpdate(this);
    listening = false;
}

void MainControl::Init() {
    engine::Handle<MainControl> self(this);
    LevelMapControl::mapRefreshCallback = [self](int mapNum) {
        if (auto* c = self.Get()) c->RefreshMap(mapNum);
    };
    App::GameModel::Instance().RegisterDataUpdate(this);
    listening = true;
    engine::Transform* car = transform()->Find("Car");
    carObj = car ? car->gameObject() : nullptr;
    carPoint = transform()->Find("Car/Point");
    if (!carObj) engine::Log::Error("MainControl: the scene has no vehicle \"Car\"");

    VelkResFrame::UIMgr::OpenUI<App::UIMain>();
    RefreshVehicle();
    auto& prefs = App::GamePrefs::Instance();
    if (!prefs.IsGuideGame()) prefs.SetIsGuideGame(true);
    Common::AudioMgr::PlayBGM(Game::SoundId::MainMusic);
    // The piece holding the next level to play. The cap keeps the lookup within the map once the
    // last level is passed: with maxLevel 300 and 300 passed, it asks for 300, not 301.
    if (auto* map = LevelMapControl::Instance())
        carMapNum = map->GetMapNum(std::min(prefs.PassLevel() + 1, prefs.maxLevel));
}

void MainControl::Play(int level) {
    Common::AudioMgr::PlaySound(Game::SoundId::Play);
    // Stored before the window opens, since Open receives only the callback and not the level.
    LevelMapModel::Instance().SetCurLevel(level);
    // The menu closes only when the window reports true; otherwise it stays open behind it.
    VelkResFrame::UIMgr::GetUI<Game::UIPlay>().Open([](bool isPlay) {
        if (isPlay) VelkResFrame::UIMgr::CloseUI<App::UIMain>();
    });
}

void MainControl::RefreshMap(int mapNum) {
    // Only the piece with the next level's button matters here; the button may not have been
    // loaded at an earlier refresh.
    if (mapNum == carMapNum) RefreshVehicle();
}

void MainControl::SetScale(float x) {
    // Mirrors the child point rather than the vehicle itself, so the tween's position is
    // untouched. Zero counts as leftward.
    if (carPoint)
        carPoint->SetLocalScale(x > 0.0f ? engine::Vector3{1.0f, 1.0f, 1.0f}
                                         : engine::Vector3{-1.0f, 1.0f, 1.0f});
}

void MainControl::UpdateData(int code) {
    if (code == static_cast<int>(App::GameModelEvent::RefreshVehicle)) RefreshVehicle();
}

void MainControl::RefreshVehicle() {
    auto& prefs = App::GamePrefs::Instance();
    // Key 0 means nothing is selected yet; the first table row becomes the choice.
    if (prefs.CurVehicleKey() == 0) {
        const auto rows = Game::TBL_Vehicle::Instance().GetAllData();
        if (rows.empty())
            engine::Log::Warning("MainControl: no vehicle rows; the selection stays empty");
        else
            prefs.SetCurVehicleKey(rows.front()->Key);
    }
    if (!car_Anim) {
        if (engine::Transform* boy = transform()->Find("Car/Point/Player/Point/Boy"))
            car_Anim = boy->gameObject()->GetComponent<engine::Animator>();
    }
    SetScale(1.0f);
    if (!carObj) return;

    LevelMapControl* map = LevelMapControl::Instance();
    const int passLevel = prefs.PassLevel();
    LevelBt* a = map ? map->GetLevelBt(passLevel) : nullptr;
    LevelBt* b = map ? map->GetLevelBt(passLevel + 1) : nullptr;
    // Without a loaded button for the next level there is nowhere to stand, so the vehicle hides
    // until a later refresh finds one.
    carObj->SetActive(b != nullptr);
    const engine::Vector3 depth{0.0f, 0.0f, kCarDepth};

    // The flag is cleared only when both buttons are loaded; until then the win waits for a later
    // refresh.
    if (isWin && a && b) {
        isWin = false;
        drive.Kill();
        carObj->transform()->SetPosition(a->transform()->position() + depth);
        // A copy, because the depth shift must not alter the button's own road.
        std::vector<engine::Vector3> points = a->Paths();
        for (auto& p : points) p = p + depth;
        const float duration = kSecondsPerUnit * PathLength(points);
        lastCarPos = carObj->transform()->position();
        engine::Handle<MainControl> self(this);
        driving = true;
        drive = engine::DoPath(carObj->transform(), points, duration, engine::PathType::CatmullRom,
                               kPathResolution)
                    .SetDelay(kDriveDelay)
                    .OnUpdate([self] {
                        MainControl* c = self.Get();
                        if (!c || !c->carObj) return;
                        const engine::Vector3 now = c->carObj->transform()->position();
                        const engine::Vector3 step = now - c->lastCarPos;
                        c->lastCarPos = now;
                        // Frames without movement are skipped, as a step of 0 would turn the
                        // vehicle left.
                        if (step.x != 0.0f || step.y != 0.0f) c->SetScale(step.x);
                    })
                    .OnComplete([self] {
                        MainControl* c = self.Get();
                        if (!c) return;
                        c->driving = false;
                        if (c->car_Anim) c->car_Anim->SetBool("Run", false);
                    });
        if (car_Anim) car_Anim->SetBool("Run", true);
        // Inside the win branch, so later refreshes at the same level don't open the window again.
        if (!prefs.UIRateIsOk() && IsRateLevel(passLevel)) VelkResFrame::UIMgr::OpenUI<App::UIRateUs>();
        return;
    }

    // A drive still under way would carry the vehicle off its stand.
    drive.Kill();
    driving = false;
    if (car_Anim) car_Anim->SetBool("Run", false);
    if (!b) return;
    carObj->transform()->SetPosition(b->transform()->position() + depth);
    const auto& path = b->Paths();
    // Faces along the road ahead: from x 2.0 to 1.5 the difference is −0.5, so the vehicle is
    // mirrored. With fewer than two points it keeps the rightward facing set above.
    if (path.size() >= 2) SetScale(path[1].x - path[0].x);
}

}  // namespace LevelMap
