#pragma once
// The island scene's player part: the physics layer matrix, the player character from its
// template, and the camera that follows it.
//
// Layers: the character's body ("Player") meets only the ground's sea and boundary colliders
// (Default); its hands ("PlayerTrigger") meet the objects' colliders ("MapObj", and Default for trees
// and stones), which also
// meet the sea and boundaries so animals stay on land; trigger circles meet nothing (the
// character finds them by a box query). Pairs nothing reads cost time in every fixed step.

#include "engine/util/MathTypes.h"

namespace engine {
class GameObject;
}

namespace Island {

inline constexpr int kPlayerLayer = 8;
inline constexpr int kPlayerTriggerLayer = 9;
inline constexpr int kMapObjLayer = 10;
inline constexpr int kIslandTriggerCircleLayer = 7;
/// Where the character starts: in front of the start building.
inline constexpr engine::Vector3 kPlayerStart{0.0f, -1.3f, 0.0f};

/// Names the layers and sets which of them meet.
void SetIslandLayers();
/// The character under the scene root and the camera's follow; nullptr without the template.
engine::GameObject* BuildIslandPlayer();

}  // namespace Island
