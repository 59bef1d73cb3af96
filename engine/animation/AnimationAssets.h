#pragma once
// Animation clips and controllers as asset kinds of engine/assets: "Anim/Door_Open" loads
// Anim/Door_Open.anim.json as an AnimationClip named after the file (unless the file names
// itself), "Anim/Boy" loads Anim/Boy.controller.json as an AnimatorController whose state clips
// load from the same source (folder or bundle) by asset path.

namespace engine {

/// Registers both kinds with AssetKinds (RegisterAnimationComponents calls it).
void RegisterAnimationAssetKinds();

}  // namespace engine
