/*
 * Registers a scene under the name MainTest and gives tests static helpers to reach its live
 * objects. SetUp only registers the builder; a test sets the preferences it needs and then calls
 * Load, which builds the scene and runs two frames. The helpers search for their objects again at
 * each call and rely on the scene's singletons, so they may be used only after Load.
 */
#pragma once
// The main scene built from the shipped pieces, vehicle and windows, with a fresh store and the
// app faces installed; skipped when the asset build hasn't run.

#include <gtest/gtest.h>

#include "src/App/LevelMap/MainScene.h"

#include <cmath>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/RegisterAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/storage/PrefStore.h"
#include "src/App/AppFaceMgr.h"
#include "src/App/AppScenes.h"
#include "src/App/Game/TBL_Vehicle.h"
#include "src/App/Game/UIPlay.h"
#include "src/App/GameModel.h"
#include "src/App/GamePrefs.h"
#include "src/App/LevelMap/LevelBt.h"
#include "src/App/LevelMap/LevelMapCamMove.h"
#include "src/App/LevelMap/LevelMapControl.h"
#include "src/App/LevelMap/LevelMapItem.h"
#include "src/App/LevelMap/MainControl.h"
#include "src/App/LevelMap/MyCameraMove.h"
#include "src/App/ShellWindows.h"
#include "src/App/UIMain.h"
#include "src/App/WindowFixture.h"

namespace main_scene_test {

using App::GamePrefs;
using engine::InputSystem;
using LevelMap::LevelMapControl;
using LevelMap::MainControl;
using VelkResFrame::UIMgr;

class MainSceneTest : public app_test::WindowTest {
protected:
    void SetUp() override {
        app_test::WindowTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so this one must stop by
        // itself.
        if (IsSkipped()) return;
        engine::PlayerPrefs::Close();
        // Component types are registered before any scene piece that uses them is built.
        engine::RegisterPhysicsComponents();
        engine::RegisterAnimationComponents();
        App::AppFaceMgr::Instance().Init();
        MainControl::isWin = false;
        // The lambda runs at LoadScene, not here, and puts the shell objects in place before the
        // main scene.
        engine::SceneManager::RegisterScene("MainTest", [](engine::Scene&) {
            App::EnsureShellObjects();
            LevelMap::BuildMainScene();
        });
    }
    void TearDown() override {
        // These are static and outlive the scene, so a flag or callback left by one test would act
        // in the next.
        MainControl::isWin = false;
        LevelMapControl::initCallback = nullptr;
        LevelMapControl::mapRefreshCallback = nullptr;
        LevelMapControl::mapItemClickCallback = nullptr;
        InputSystem::Reset();
        engine::PlayerPrefs::Close();
        app_test::WindowTest::TearDown();
    }

    static void Load() {
        engine::SceneManager::LoadScene("MainTest");
        Frames(2);
    }
    static LevelMapControl& Map() { return *LevelMapControl::Instance(); }
    static engine::GameObject* Car() {
        engine::Transform* t = MainControl::Instance()->transform()->Find("Car");
        return t ? t->gameObject() : nullptr;
    }
    // Gives null when the path is missing, so the caller has to check.
    static engine::Transform* CarPoint() { return MainControl::Instance()->transform()->Find("Car/Point"); }
    static engine::Animator* Boy() {
        engine::Transform* t = MainControl::Instance()->transform()->Find("Car/Point/Player/Point/Boy");
        return t ? t->gameObject()->GetComponent<engine::Animator>() : nullptr;
    }
    static engine::Vector3 ButtonPos(int level) {
        LevelMap::LevelBt* bt = Map().GetLevelBt(level);
        // A missing button gives a point far outside the map, so a position check fails instead of
        // crashing on null.
        return bt ? bt->transform()->position() : engine::Vector3{1e9f, 1e9f, 1e9f};
    }
    /// The screen pixel of a world point through the map camera.
    static engine::Vector2 Screen(engine::Vector3 world) {
        // The depth is dropped, as input positions need only x and y.
        const engine::Vector3 s = LevelMap::MyCameraMove::Instance()->cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    static void ExpectCarAt(engine::Vector3 p) {
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_NE(Car(), nullptr);
        const engine::Vector3 c = Car()->transform()->position();
        EXPECT_NEAR(c.x, p.x, 0.02f);
        EXPECT_NEAR(c.y, p.y, 0.02f);
        // The car stands kCarDepth away from the point in z, so callers pass the button's own
        // position without adding the offset.
        EXPECT_NEAR(c.z, p.z + MainControl::kCarDepth, 0.02f);
    }
};

}  // namespace main_scene_test
