#pragma once
// Tests of the island world on the shipped content: an empty engine and store, the island's
// components registered, and the island scene built as the game builds it; its first frame runs
// the start-up. Extra construction rows for a test are merged into the shipped table.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Singletons.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "src/Common/CommonFixture.h"
#include "src/Island/RegisterIsland.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Data/TBL_Construct.h"
#include "src/Island/World/Grid/MapConstructControl.h"
#include "src/Island/World/Grid/MapGroundControl.h"
#include "src/Island/World/Grid/MapPathingControl.h"
#include "src/Island/World/Scene/IslandControl.h"
#include "src/Island/World/Scene/IslandScene.h"

namespace island_world_test {

class IslandWorldTest : public common_test::CommonTest {
protected:
    void SetUp() override {
        common_test::CommonTest::SetUp();
        engine::RegisterRenderComponents();
        engine::RegisterPhysicsComponents();
        Island::RegisterIslandComponents();
    }

    /// Builds the island scene and runs its start-up (one frame).
    void Enter() {
        Island::BuildIslandScene();
        Frames(1);
        ASSERT_NE(Island::IslandControl::Instance(), nullptr);
        ASSERT_TRUE(Island::IslandControl::Instance()->Started());
    }
    /// Leaves the island scene (its objects go; stores and tables stay), as a scene change does.
    static void Leave() { engine::Engine::Instance().Reset(); }

    static Island::MapConstructControl& Construct() { return *Island::MapConstructControl::Instance(); }
    static Island::MapGroundControl& Ground() { return *Island::MapGroundControl::Instance(); }
    static Island::MapPathingControl& Pathing() { return *Island::MapPathingControl::Instance(); }
    static Island::IslandPrefs& Prefs() { return Island::IslandPrefs::Instance(); }

    /// Fence (1 × 1 rail), gate (2 × 1 rail) and a hut (2 × 2, obstacle 1), all on the start
    /// building's template.
    static void AddTestRows() {
        Island::TBL_Construct::Instance().AddData(R"([
          {"Key": 90001, "constructType": 4, "occupancyGrid": true, "obstacle": 1, "isRail": true,
           "width": 1, "height": 1, "tileBasePath": "Building", "tileName": "Marketplace"},
          {"Key": 90002, "constructType": 4, "occupancyGrid": true, "obstacle": 0, "isRail": true,
           "width": 2, "height": 1, "tileBasePath": "Building", "tileName": "Marketplace"},
          {"Key": 90003, "constructType": 1, "occupancyGrid": true, "obstacle": 1,
           "width": 2, "height": 2, "tileBasePath": "Building", "tileName": "Marketplace"}])");
    }
    static const Island::TBL_ConstructData& Row(int key) {
        return *Island::TBL_Construct::Instance().GetData(key);
    }

    /// The occupant of an axis cell.
    static Island::BaseMapObj* At(int ax, int ay) {
        return Construct().GetMapObj(ax + Island::UtilsIsland::Width() / 2,
                                     ay + Island::UtilsIsland::Height() / 2);
    }
    static int ObstacleAt(int ax, int ay) {
        return Pathing().GetObstacle(ax + Island::UtilsIsland::Width() / 2,
                                     ay + Island::UtilsIsland::Height() / 2);
    }
};

}  // namespace island_world_test
