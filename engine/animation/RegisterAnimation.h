#pragma once
// One call at start-up (and in tests that load templates) makes the animation facility known:
// the Animator and Animation components by type name, the built-in animated properties, and the
// asset kinds "AnimationClip" (.anim.json) and "AnimatorController" (.controller.json), so
// Resources, bundles and template fields load them. Calling it again does nothing.

namespace engine {

void RegisterAnimationComponents();

}  // namespace engine
