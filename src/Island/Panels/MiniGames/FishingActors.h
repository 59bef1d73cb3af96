#pragma once
// What the fishing window moves in the world: the character's and the rod's animations, the
// rod's look, and the landed fish. The window talks to the world only through this, so it can
// run (and be tested) without a character on the island.
//
// RodFishingActors is the island's own: the rod in the character's hands, the character's
// animator, and the fish pickup flying from the hook to the ground beside the character.

#include <memory>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/util/MathTypes.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace Island {

class FishingRod;

class FishingActors {
public:
    virtual ~FishingActors() = default;
    /// A trigger of the character's animator ("FishThrow", "FishCollecting", "FishCollect").
    virtual void PlayerTrigger(std::string_view name) = 0;
    /// A trigger ("FishCollecting", "FishCollect") or the bool "FishBite" of the rod's animator.
    virtual void RodTrigger(std::string_view name) = 0;
    virtual void RodBool(std::string_view name, bool value) = 0;
    virtual void ShowRod(bool shown) = 0;
    /// The rod's transform, which the window scales in and out; nullptr when there is none.
    [[nodiscard]] virtual engine::Transform* RodTransform() = 0;
    /// The caught fish as a pickup on the ground beside the character.
    virtual void LandFish(int fishBpKey) = 0;
};

class RodFishingActors final : public FishingActors {
public:
    /// Either may be missing (logged by the window's caller); the calls then do nothing.
    RodFishingActors(FishingRod* rod, engine::Animator* playerAnim);

    void PlayerTrigger(std::string_view name) override;
    void RodTrigger(std::string_view name) override;
    void RodBool(std::string_view name, bool value) override;
    void ShowRod(bool shown) override;
    [[nodiscard]] engine::Transform* RodTransform() override;
    void LandFish(int fishBpKey) override;

    /// Where a fish lands: beside `player`, a little in front, at the grid depth of that point.
    [[nodiscard]] static engine::Vector3 LandingPoint(engine::Vector3 player, float dx, float dy);

private:
    engine::Handle<FishingRod> rod;
    engine::Handle<engine::Animator> anim;
};

}  // namespace Island
