/*
 * Passes the fishing window's requests on to the rod and the character's animator. Both are
 * fetched from their handles on every call, so a request whose object is missing does nothing.
 * Landing a fish needs the two together: the animator gives the character's place, the rod the
 * point where the fish starts.
 */
#include "src/Island/Panels/MiniGames/FishingActors.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/util/Random.h"
#include "src/Island/World/Actors/FishingRod.h"
#include "src/Island/World/Grid/UtilsIsland.h"
#include "src/Island/World/Objects/FishObj.h"

namespace Island {

RodFishingActors::RodFishingActors(FishingRod* r, engine::Animator* playerAnim) : rod(r), anim(playerAnim) {}

void RodFishingActors::PlayerTrigger(std::string_view name) {
    if (auto* a = anim.Get()) a->SetTrigger(name);
}

void RodFishingActors::RodTrigger(std::string_view name) {
    if (auto* r = rod.Get()) r->SetTrigger(name);
}

void RodFishingActors::RodBool(std::string_view name, bool value) {
    if (auto* r = rod.Get()) r->SetBool(name, value);
}

void RodFishingActors::ShowRod(bool shown) {
    if (auto* r = rod.Get()) r->SetActive(shown);
}

engine::Transform* RodFishingActors::RodTransform() {
    auto* r = rod.Get();
    return r ? r->transform() : nullptr;
}

engine::Vector3 RodFishingActors::LandingPoint(engine::Vector3 player, float dx, float dy) {
    // The depth is taken from the shifted y, so dy has to be added first; the player's own z plays
    // no part.
    const float y = player.y + dy;
    return {player.x + dx, y, UtilsIsland::ToZ(y)};
}

void RodFishingActors::LandFish(int fishBpKey) {
    auto* r = rod.Get();
    auto* a = anim.Get();
    if (!r || !a) return;
    // The character is the animator's object; the fish falls in front of it, never behind.
    const engine::Vector3 at = LandingPoint(a->transform()->position(), engine::Random::Range(-0.5f, 0.5f),
                                            engine::Random::Range(-0.5f, -0.4f));
    // For a character at (2, 3) the fish lands at x 1.5 to 2.5 and y 2.5 to 2.6.
    FishObj::Build(fishBpKey, r->GetFishPointPos(), at);
}

}  // namespace Island
