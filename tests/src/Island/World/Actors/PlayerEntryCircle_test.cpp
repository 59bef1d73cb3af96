// A building placed through construction opens its panel when the joystick is released on the
// entry circle construction gave it, and not when released away from the circle.

#include <gtest/gtest.h>

#include "engine/physics/Rigidbody2D.h"
#include "src/Island/Panels/Bars/UIJoystick.h"
#include "src/Island/Panels/Windows/UIMachineWorkshop.h"
#include "src/Island/World/Actors/Player.h"
#include "src/Island/World/Objects/BuildingsFixture.h"
#include "src/Island/World/Objects/MachineWorkshopObj.h"
#include "src/VelkResFrame/UIMgr.h"

using namespace Island;

namespace {

class PlayerEntryCircleTest : public island_buildings_test::BuildingsTest {
protected:
    static void PutPlayer(engine::Vector3 p) {
        Island::Player& player = Island::Player::Instance();
        player.transform()->SetPosition({p.x, p.y, 0.0f});
        if (auto* rb = player.GetComponent<engine::Rigidbody2D>()) rb->SetPosition({p.x, p.y});
        Frames(2);
    }
    static void Release() { Island::Player::Instance().JoystickDir(JoystickActionType::Up, {0, 0}); }
    static UIMachineWorkshop& ui() { return VelkResFrame::UIMgr::GetUI<UIMachineWorkshop>(); }
};

TEST_F(PlayerEntryCircleTest, ReleasingOnTheCircleOpensTheWorkshopAndElsewhereNothing) {
    auto* shop = Place<MachineWorkshopObj>(1007, 1, 1);
    ASSERT_NE(shop, nullptr);
    engine::Transform* circle = shop->transform()->Find("TriggerCircle");
    ASSERT_NE(circle, nullptr) << "construction gave the workshop no entry circle";

    // The far corner of the footprint: the player stands by the building, off its circle.
    PutPlayer(UtilsIsland::AxisToWorld(engine::Vector2{3.0f, 3.0f}));
    Release();
    EXPECT_NE(ui().Building(), shop);

    PutPlayer(circle->position());
    Release();
    EXPECT_EQ(ui().Building(), shop);
}

}  // namespace
