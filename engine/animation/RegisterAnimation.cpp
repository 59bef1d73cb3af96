/*
 * Registers the animation components, built-in properties and asset kinds once per process,
 * guarded by a static flag.
 */
#include "engine/animation/RegisterAnimation.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationAssets.h"
#include "engine/animation/AnimationBindings.h"
#include "engine/animation/Animator.h"

namespace engine {

void RegisterAnimationComponents() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a nested call would return at once.
    done = true;
    ComponentRegistry::Register<Animator>();
    ComponentRegistry::Register<Animation>();
    (void)AnimationBindings::Find("Transform",
                                  "localPosition.x");  // the built-ins, now rather than mid-frame
    RegisterAnimationAssetKinds();
}

}  // namespace engine
