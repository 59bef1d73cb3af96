// The main scene with the shipped pieces, vehicle and windows: the map's window of pieces, taps
// on level buttons, the vehicle after a win and the rate-us window.
#include "src/App/LevelMap/MainSceneFixture.h"
#include "src/App/LevelMap/TBL_LevelMap.h"

namespace {

using namespace main_scene_test;

// Three pieces of ten buttons are loaded, so button 30 exists and 31, on the fourth piece, does
// not. The level limit of 300 comes from the whole map, not from the pieces on show.
TEST_F(MainSceneTest, AFreshMapShowsTheFirstPiecesTheMenuAndTheVehicleAtLevelOne) {
    Load();
    ASSERT_NE(LevelMapControl::Instance(), nullptr);
    ASSERT_NE(MainControl::Instance(), nullptr);
    std::vector<int> pieces;
    for (const auto* item : Map().LevelMapItems()) pieces.push_back(item->MapNum());
    EXPECT_EQ(pieces, (std::vector<int>{1, 2, 3}));
    // Buttons are numbered across pieces; the map's count caps every level number.
    EXPECT_NE(Map().GetLevelBt(1), nullptr);
    EXPECT_NE(Map().GetLevelBt(30), nullptr);
    EXPECT_EQ(Map().GetLevelBt(31), nullptr);
    EXPECT_EQ(GamePrefs::Instance().maxLevel, 300);
    EXPECT_TRUE(GamePrefs::Instance().IsGuideGame());
    // Every road leads on: the last button of piece 1 to the first of piece 2.
    const auto& road = Map().GetLevelBt(10)->Paths();
    // Fewer than two points would make no road, and reading the last point of an empty one would
    // be undefined, so the test stops here if they are missing.
    ASSERT_GE(road.size(), 2u);
    EXPECT_NEAR(road.back().y, ButtonPos(11).y, 1e-3f);

    EXPECT_TRUE(UIMgr::GetUI<App::UIMain>().IsShow());
    EXPECT_EQ(UIMgr::GetUI<App::UIMain>().playText->text(), "第1关");
    EXPECT_TRUE(Car()->activeSelf());
    ExpectCarAt(ButtonPos(1));
    ASSERT_NE(Boy(), nullptr);
    EXPECT_FALSE(Boy()->GetBool("Run"));
}

TEST_F(MainSceneTest, TapsRequestOpenLevelsOnly) {
    GamePrefs::Instance().SetPassLevel(10);
    Load();
    std::vector<int> requested;
    LevelMapControl::mapItemClickCallback = [&requested](int level) { requested.push_back(level); };
    struct Case {
        int level;
        float dragUnits;
        bool requests;
    };
    // Level 12 is locked; 11 is the next one; a drag of 0.05 units is no tap.
    for (const Case& c :
         {Case{12, 0.0f, false}, Case{11, 0.0f, true}, Case{9, 0.0f, true}, Case{11, 0.05f, false}}) {
        requested.clear();
        // Both screen points are worked out before the press, so the release lands where it was
        // planned even if the view should move in between.
        const engine::Vector3 at = ButtonPos(c.level);
        const engine::Vector2 down = Screen(at);
        const engine::Vector2 up = Screen(at + engine::Vector3{c.dragUnits, 0.0f, 0.0f});
        InputSystem::InjectPointerDown(down.x, down.y);
        // A frame between press and release lets the input be seen as two steps.
        Frames(1);
        InputSystem::InjectPointerMove(up.x, up.y);
        InputSystem::InjectPointerUp(up.x, up.y);
        Frames(2);
        EXPECT_EQ(requested.size(), c.requests ? 1u : 0u) << "level " << c.level;
        // A failed size check does not end the test, so the list is checked again before its first
        // element is read.
        if (c.requests && !requested.empty()) {
            EXPECT_EQ(requested.front(), c.level);
        }
    }
}

// When the map follows the finger, the same button is under it at press and at release. Comparing
// buttons or map positions would call that a tap, so the finger's movement on the screen has to
// decide.
TEST_F(MainSceneTest, ADragThatCarriesTheMapAlongIsNoTap) {
    GamePrefs::Instance().SetPassLevel(10);
    GamePrefs::Instance().SetCurLevel(10);
    Load();
    std::vector<int> requested;
    LevelMapControl::mapItemClickCallback = [&requested](int level) { requested.push_back(level); };
    auto* camera = LevelMap::MyCameraMove::Instance()->transform();
    struct Case {
        float pixels;  // finger movement, spread over ten frames
        bool requests;
    };
    for (const Case& c : {Case{0.0f, true}, Case{120.0f, false}, Case{-120.0f, false}}) {
        requested.clear();
        // Each case starts with button 11 in view again, since the drag before has moved the
        // camera away from it.
        LevelMap::LevelMapCamMove::Instance()->InitY(ButtonPos(11).y, false);
        Frames(30);  // any glide of the case before has died down
        const float camStart = camera->position().y;
        const engine::Vector2 down = Screen(ButtonPos(11));
        InputSystem::InjectPointerDown(down.x, down.y);
        Frames(1);
        // The movement is spread out, 12 pixels a frame for the 120 pixel case, so the map has
        // frames in which to follow before the finger lifts.
        for (int i = 1; i <= 10; ++i) {
            InputSystem::InjectPointerMove(down.x, down.y + c.pixels * static_cast<float>(i) / 10.0f);
            Frames(1);
        }
        // Read before the release, because the map may glide on afterwards and the distance would
        // no longer match the finger.
        const float camAtRelease = camera->position().y;
        InputSystem::InjectPointerUp(down.x, down.y + c.pixels);
        Frames(2);
        // The map followed the finger, so the same button stays under it.
        EXPECT_NEAR(camStart - camAtRelease, c.pixels / 100.0f, 0.05f) << c.pixels;
        EXPECT_EQ(requested.size(), c.requests ? 1u : 0u) << c.pixels << " pixels";
    }
}

TEST_F(MainSceneTest, ButtonsShowTheirStateAndStars) {
    auto& prefs = GamePrefs::Instance();
    // With six levels passed, 5 is a passed level, 7 the current one and 8 locked, which gives one
    // example of each button state.
    prefs.SetPassLevel(6);
    prefs.LevelStar(5, true, 2);
    // The current level gets stars although it lies beyond the pass level, to show that its panel
    // displays what is stored.
    prefs.LevelStar(7, true, 2);
    Load();
    // Counts the star objects that are switched on, so the result is the number a player would
    // see.
    auto stars = [](int level) {
        int shown = 0;
        for (int i = 1; i <= 3; ++i)
            if (Map()
                    .GetLevelBt(level)
                    ->transform()
                    ->Find("Panel/Star" + std::to_string(i))
                    ->gameObject()
                    ->activeSelf())
                ++shown;
        return shown;
    };
    auto panel = [](int level) {
        return Map().GetLevelBt(level)->transform()->Find("Panel")->gameObject()->activeSelf();
    };
    EXPECT_TRUE(panel(5));
    EXPECT_EQ(stars(5), 2);
    EXPECT_TRUE(panel(7)) << "the current level";
    EXPECT_EQ(stars(7), 2);
    EXPECT_FALSE(panel(8)) << "locked";
    auto icon = [](int level) {
        return Map()
            .GetLevelBt(level)
            ->transform()
            ->Find("BtIcon")
            ->gameObject()
            ->GetComponent<engine::SpriteRenderer>();
    };
    // The names below are read through the sprite pointer, so a missing sprite has to stop the
    // test first.
    ASSERT_NE(icon(7)->sprite(), nullptr);
    EXPECT_EQ(icon(7)->sprite()->name, "LevelBt_Cur");
    EXPECT_EQ(icon(5)->sprite()->name, "LevelBt_Pass");
    EXPECT_EQ(icon(8)->sprite()->name, "LevelBt_No");
}

// A new win places the vehicle on the button of the level just won, 5, and lets it drive to 6.
// Without the flag it would stand on 6 from the start.
TEST_F(MainSceneTest, AfterANewWinTheVehicleDrivesOnAndAsksForARating) {
    GamePrefs::Instance().SetPassLevel(5);
    MainControl::isWin = true;
    Load();
    EXPECT_FALSE(MainControl::isWin) << "consumed by the drive";
    ExpectCarAt(ButtonPos(5));
    EXPECT_TRUE(Boy()->GetBool("Run"));
    EXPECT_TRUE(UIMgr::GetUI<App::UIRateUs>().IsShow());

    // The road is a chain of points, so its length is the sum of the distances between neighbours.
    // A road of 2 units would take 0.5 + 0.6 × 2 = 1.7 s, the pause included.
    float length = 0.0f;
    const auto& road = Map().GetLevelBt(5)->Paths();
    for (size_t k = 1; k < road.size(); ++k) length += (road[k] - road[k - 1]).magnitude();
    const float drive = MainControl::kDriveDelay + MainControl::kSecondsPerUnit * length;
    const engine::Vector3 b = ButtonPos(6);
    const float start = engine::Time::time;
    // A negative time means not seen yet. It lets the loop record the first movement and the first
    // arrival once, and makes the checks fail if either does not happen.
    float movedAt = -1.0f;
    float arrivedAt = -1.0f;
    int mirroredSteps = 0;
    engine::Vector3 last = Car()->transform()->position();
    // The loop runs half a second past the expected arrival, so a late vehicle is measured instead
    // of being cut off.
    while (engine::Time::time - start < drive + 0.5f) {
        Frames(1);
        const engine::Vector3 now = Car()->transform()->position();
        const float dx = now.x - last.x;
        if ((now - last).magnitude() > 1e-5f && movedAt < 0.0f) movedAt = engine::Time::time - start;
        // Facing follows the driving direction on every step; this road runs leftwards.
        if (std::fabs(dx) > 1e-4f) {
            EXPECT_EQ(CarPoint()->localScale().x, dx > 0.0f ? 1.0f : -1.0f);
            if (dx < 0.0f) ++mirroredSteps;
        }
        // Both axes must be within a thousandth of a unit, so crossing the target's height or
        // column on the way does not count as arriving.
        if (arrivedAt < 0.0f && std::fabs(now.x - b.x) < 1e-3f && std::fabs(now.y - b.y) < 1e-3f)
            arrivedAt = engine::Time::time - start;
        last = now;
    }
    // A pause of 0.5 s, then 0.6 s for every unit of road (eased out, so it settles at the end).
    EXPECT_NEAR(movedAt, MainControl::kDriveDelay, 0.05f);
    EXPECT_NEAR(arrivedAt, drive, 0.06f);
    // Makes sure leftward steps did occur; otherwise the facing check in the loop might not have
    // covered the mirrored side.
    EXPECT_GT(mirroredSteps, 0);
    ExpectCarAt(b);
    EXPECT_FALSE(Boy()->GetBool("Run"));
}

// The pass level is the same as in the drive test, but the flag for a new win is down. The vehicle
// therefore stands at button 6 at once, without a drive or a question.
TEST_F(MainSceneTest, ReplayingAnOldLevelLeavesTheVehicleAtTheNextButton) {
    GamePrefs::Instance().SetPassLevel(5);
    Load();
    ExpectCarAt(ButtonPos(6));
    EXPECT_FALSE(Boy()->GetBool("Run"));
    EXPECT_FALSE(UIMgr::GetUI<App::UIRateUs>().IsShow());
}

// The running figure shows that the win was handled as usual and the drive began. The stored
// answer holds back the rating window alone.
TEST_F(MainSceneTest, RatedPlayersAreNotAskedAgain) {
    GamePrefs::Instance().SetPassLevel(15);
    GamePrefs::Instance().SetUIRateIsOk(true);
    MainControl::isWin = true;
    Load();
    EXPECT_TRUE(Boy()->GetBool("Run"));
    EXPECT_FALSE(UIMgr::GetUI<App::UIRateUs>().IsShow());
}

// Key 0 means no vehicle is chosen. With no row to choose from, the key stays 0 and a message is
// logged, but the map still loads and places the vehicle.
TEST_F(MainSceneTest, AnEmptyVehicleTableLeavesTheSelectionAlone) {
    Game::TBL_Vehicle::Instance().RestartLoadData("[]");
    GamePrefs::Instance().SetCurVehicleKey(0);
    // The capture starts before loading, because the message is written while the scene comes up.
    engine::LogCapture log;
    Load();
    EXPECT_EQ(GamePrefs::Instance().CurVehicleKey(), 0);
    EXPECT_TRUE(log.Contains("no vehicle rows"));
    ExpectCarAt(ButtonPos(1));
}

TEST_F(MainSceneTest, TheFirstVehicleRowIsSelectedWhenNoneIs) {
    GamePrefs::Instance().SetCurVehicleKey(0);
    Load();
    EXPECT_EQ(GamePrefs::Instance().CurVehicleKey(), 1);
}

TEST_F(MainSceneTest, DraggingTheMapFarLoadsTheWindowAroundTheCamera) {
    // Back from a win of level 40: the map opens at level 41.
    GamePrefs::Instance().SetPassLevel(40);
    GamePrefs::Instance().SetCurLevel(40);
    Load();
    std::vector<int> pieces;
    for (const auto* item : Map().LevelMapItems()) pieces.push_back(item->MapNum());
    // With ten levels to a piece, level 41 is the first on piece 5, so the window holds that piece
    // and its two neighbours.
    EXPECT_EQ(pieces, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(Map().CurMapNum(), 5);
    ExpectCarAt(ButtonPos(41));
    // The camera stands on the next level's button.
    EXPECT_NEAR(LevelMap::MyCameraMove::Instance()->transform()->position().y, ButtonPos(41).y, 0.05f);

    // Sent down to level 1 the window follows piece by piece, and the bounds keep the camera on
    // the loaded pieces.
    for (int i = 0; i < 6; ++i) {
        LevelMap::LevelMapCamMove::Instance()->InitY(-100.0f, false);
        Frames(1);
    }
    pieces.clear();
    for (const auto* item : Map().LevelMapItems()) pieces.push_back(item->MapNum());
    // At the lower end the window stays three pieces wide instead of reaching below piece 1.
    EXPECT_EQ(pieces, (std::vector<int>{1, 2, 3}));
    EXPECT_NEAR(LevelMap::MyCameraMove::Instance()->transform()->position().y, 0.0f, 0.05f);
}

TEST_F(MainSceneTest, AMapShorterThanTheWindowShowsOnlyItsPieces) {
    // Two pieces are fewer than the three the window normally holds, and level 20 is the last
    // button, so the upper end of the map is reached as well.
    LevelMap::TBL_LevelMap::Instance().RestartLoadData(R"([
      {"MapNum": 1, "LevelMaxNum": 10, "LevelCount": 10, "MapPosX": 0, "MapPosY": 0, "MapSizeX": 19.2, "MapSizeY": 19.2},
      {"MapNum": 2, "LevelMaxNum": 20, "LevelCount": 10, "MapPosX": 19.2, "MapPosY": 19.2, "MapSizeX": 19.2, "MapSizeY": 19.2}
    ])");
    GamePrefs::Instance().SetPassLevel(19);
    GamePrefs::Instance().SetCurLevel(19);
    engine::LogCapture log;
    Load();
    std::vector<int> pieces;
    for (const auto* item : Map().LevelMapItems()) pieces.push_back(item->MapNum());
    EXPECT_EQ(pieces, (std::vector<int>{1, 2}));
    // The window must be cut to the pieces that exist, not ask for a third one and fail to find
    // its template.
    EXPECT_FALSE(log.Contains("no piece template"));
    ExpectCarAt(ButtonPos(20));
    // Dragged far up the camera stops where the last piece ends.
    auto* camera = LevelMap::MyCameraMove::Instance()->transform();
    LevelMap::LevelMapCamMove::Instance()->InitY(500.0f, false);
    Frames(2);
    const float view = LevelMap::MyCameraMove::Instance()->cam->orthographicSize();
    // The last piece is centred at 19.2 and reaches 9.6 further up, to 28.8. The camera stops half
    // a view below that, so its upper edge meets the end of the map.
    EXPECT_NEAR(camera->position().y, 19.2f + 9.6f - view, 0.05f);
}

TEST_F(MainSceneTest, ImpossibleLoopValuesAreRejectedAtLoad) {
    // A scene of its own lets the builder set the loop values straight after the map is created,
    // so they are in place when the loaded map checks them.
    engine::SceneManager::RegisterScene("LoopTest", [](engine::Scene&) {
        App::EnsureShellObjects();
        LevelMap::BuildMainScene();
        auto* map = engine::GameObject::Find("LevelMap")->GetComponent<LevelMapControl>();
        map->loopMap = true;
        map->loopStart = 10;
        // The loop's first piece, 7, lies after its last, 6, so no loop can be formed. The map
        // then switches looping off and keeps the limit of 300 levels.
        map->loopMinMap = 7;
        map->loopMaxMap = 6;
        map->loopMapMaxNum = 40;
    });
    engine::LogCapture log;
    engine::SceneManager::LoadScene("LoopTest");
    Frames(2);
    EXPECT_TRUE(log.Contains("the map does not loop"));
    EXPECT_FALSE(Map().loopMap);
    EXPECT_EQ(GamePrefs::Instance().maxLevel, 300);
    EXPECT_NE(Map().GetLevelBt(1), nullptr);
}

}  // namespace
