/*
 * Turns JSON into shared templates and builds object trees from them: Parse hands its parsed text
 * to FromJson, which checks shape and depth, and Instantiate leaves the building to a fresh
 * NodeBuilder, so one template can be instantiated repeatedly.
 */
#include "engine/assets/Template.h"

#include "engine/assets/NodeBuilder.h"
#include "engine/assets/ResourcesResolver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Templates read asset fields through the resolver; whoever links templates gets the
// Resources one, and may install another afterwards.
const bool kResolverInstalled = [] {
    // Runs during static initialisation, whose order across source files isn't fixed; a
    // replacement installed from another static initialiser could be overwritten here.
    InstallResourcesResolver();
    return true;
}();
}  // namespace

std::shared_ptr<Template> Template::FromJson(std::string name, std::string source, Json root) {
    if (!root.is_object()) {
        Log::Error("Template '", source, "': the root should be a node object");
        return nullptr;
    }
    // Must come before anything copies or prints the tree, since both recurse as deep as it nests.
    if (!detail::JsonDepthAtMost(root, detail::kMaxJsonDepth)) {
        Log::Error("Template '", source, "' nests deeper than ", detail::kMaxJsonDepth, " levels; refused");
        return nullptr;
    }
    return std::make_shared<Template>(std::move(name), std::move(source), std::move(root));
}

std::shared_ptr<Template> Template::Parse(std::string name, std::string source, std::string_view text) {
    auto json = ParseJson(text, "Template '" + source + "'");
    if (!json) {
        Log::Error("Template '", source, "' is no valid JSON");
        return nullptr;
    }
    // The moves come last because the error line above still reads source.
    return FromJson(std::move(name), std::move(source), std::move(*json));
}

GameObject* Template::Instantiate(Transform* parent, std::vector<std::string>* problems) const {
    (void)kResolverInstalled;
    // Declared before the builder so it is destroyed after it, once BuildInstance has resolved the
    // references.
    ActivationBatch batch;
    detail::NodeBuilder builder("Template '" + source_ + "'", problems);
    return builder.BuildInstance(*this, parent);
}

}  // namespace engine
