/*
 * Teaches the asset system to build clips and animator controllers from JSON files, chosen by file
 * ending. Each loader parses the bytes through one shared helper and passes the result to the
 * type's own FromJson.
 */
#include "engine/animation/AnimationAssets.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetKinds.h"
#include "engine/core/Log.h"
#include "engine/util/Json.h"

namespace engine {

namespace {

std::optional<Json> ParseAsset(const AssetLoadContext& c, const char* kind) {
    // Logs the asset and returns an empty optional on bad syntax, which the loaders turn into a
    // null asset. Whether valid JSON makes a sensible asset is left to FromJson.
    std::optional<Json> json = ParseJson(c.bytes());
    if (!json) Log::Error(kind, " ", c.Describe(), ": not valid JSON");
    return json;
}

}  // namespace

void RegisterAnimationAssetKinds() {
    AssetKinds::Register<AnimationClip>("AnimationClip", {".anim.json"},
                                        [](const AssetLoadContext& c) -> std::shared_ptr<AnimationClip> {
                                            auto json = ParseAsset(c, "AnimationClip");
                                            return json ? AnimationClip::FromJson(*json, c.name()) : nullptr;
                                        });
    AssetKinds::Register<AnimatorController>(
        "AnimatorController", {".controller.json"},
        [](const AssetLoadContext& c) -> std::shared_ptr<AnimatorController> {
            auto json = ParseAsset(c, "AnimatorController");
            if (!json) return nullptr;
            // The context outlives the parse: clips come from the controller's own source.
            return AnimatorController::FromJson(
                *json, c.name(), [&c](const std::string& path) { return c.Load<AnimationClip>(path); });
        });
}

}  // namespace engine
