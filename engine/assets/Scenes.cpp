/*
 * Turns scene JSON into a SceneAsset, builds its roots through NodeBuilder and registers scenes
 * with the SceneManager. FromJson checks the shape once and copies the parts out, so Build can
 * rely on "keep" being a boolean or a list of strings. Registering builds nothing: it stores a
 * callback that runs Build when the SceneManager calls it.
 */
#include "engine/assets/Scenes.h"

#include <algorithm>
#include <set>

#include "engine/assets/NodeBuilder.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

// A boolean applies to all roots alike; a list matches exact names, so several roots of one listed
// name are all kept.
bool Keeps(const Json& keep, const std::string& rootName) {
    if (keep.is_boolean()) return keep.get<bool>();
    if (!keep.is_array()) return false;
    return std::any_of(keep.begin(), keep.end(),
                       [&](const Json& k) { return k.is_string() && k.get<std::string>() == rootName; });
}

}  // namespace

std::shared_ptr<SceneAsset> SceneAsset::FromJson(std::string fileName, std::string source, const Json& json) {
    const std::string label = "Scene '" + source + "'";
    if (!json.is_object()) {
        Log::Error(label, ": a scene file should hold an object");
        return nullptr;
    }
    // This has to come before the copy of "roots" below, because copying JSON recurses as deep as
    // it nests.
    if (!detail::JsonDepthAtMost(json, detail::kMaxJsonDepth)) {
        Log::Error(label, " nests deeper than ", detail::kMaxJsonDepth, " levels; refused");
        return nullptr;
    }
    FieldReader keys(json, label, nullptr);
    std::string name = std::move(fileName);
    keys.Read("name", name);
    // The value is not used; asking for it marks the key as read, so UnreadFields doesn't report
    // it as unknown.
    keys.Raw("comment");
    Json roots = Json::array();
    if (const Json* r = keys.Raw("roots")) {
        if (!r->is_array()) {
            Log::Error(label, ": 'roots' should be a list of nodes");
            return nullptr;
        }
        roots = *r;
    }
    Json keep = false;
    if (const Json* k = keys.Raw("keep")) {
        const bool names =
            k->is_array() && std::all_of(k->begin(), k->end(), [](const Json& e) { return e.is_string(); });
        // A malformed "keep" leaves the default false and the scene still loads, unlike malformed
        // "roots", which refuse the whole file.
        if (k->is_boolean() || names)
            keep = *k;
        else
            Log::Error(label, ": 'keep' should be true or a list of root names");
    }
    for (const auto& e : keys.errors()) Log::Error(e);
    for (const auto& f : keys.UnreadFields()) Log::Error(label, ": unknown key '", f, "'");
    if (name.empty()) {
        Log::Error(label, ": the scene has no name");
        return nullptr;
    }
    return std::make_shared<SceneAsset>(std::move(name), std::move(source), std::move(roots),
                                        std::move(keep));
}

void SceneAsset::Build(std::vector<std::string>* problems) const {
    // The batch also spans the reparenting and the keep moves below, so Awake and OnEnable don't
    // run while the roots still hang under the temporary holder.
    ActivationBatch batch;
    // The roots are built under one holder first, so references can name any root by path;
    // then they become roots of the active scene, in file order.
    GameObject* holder = GameObject::Create("", nullptr);
    detail::NodeBuilder builder("Scene '" + source_ + "'", problems);
    builder.BuildRoots(roots_, holder->transform());
    // The pointers are copied first because SetParent takes each root out of the list of children
    // being walked.
    std::vector<GameObject*> roots;
    for (const auto& child : holder->children()) roots.push_back(child.get());
    for (GameObject* root : roots) root->transform()->SetParent(nullptr, false);
    // Only once the roots have moved out, else they would be destroyed with their holder.
    DestroyImmediate(holder);

    if (keep_.is_array())
        for (const auto& k : keep_) {
            const std::string name = k.get<std::string>();
            if (std::none_of(roots.begin(), roots.end(), [&](GameObject* r) { return r->name() == name; })) {
                std::string text = "Scene '" + source_ + "': 'keep' names no root '" + name + "'";
                Log::Error(text);
                if (problems) problems->push_back(std::move(text));
            }
        }
    for (GameObject* root : roots)
        if (Keeps(keep_, root->name())) DontDestroyOnLoad(root);
}

void SceneAsset::BuildUnder(Transform* parent, std::vector<std::string>* problems) const {
    ActivationBatch batch;
    detail::NodeBuilder builder("Scene '" + source_ + "'", problems);
    builder.BuildRoots(roots_, parent);
}

bool Scenes::Register(std::shared_ptr<const SceneAsset> scene, SceneConflict conflict) {
    if (!scene) return false;
    const std::string name = scene->name();
    if (conflict == SceneConflict::CodeWins && SceneManager::HasScene(name)) {
        Log::Info("Scene '", name, "' is registered already; the file ", scene->source(), " is not used");
        return false;
    }
    // The callback shares ownership of the asset, so the scene can still be built after the
    // Resources cache has dropped it.
    SceneManager::RegisterScene(name, [scene](Scene&) { scene->Build(); });
    return true;
}

int Scenes::RegisterFromFolder(std::string_view folder, SceneConflict conflict) {
    int count = 0;
    std::set<std::string, std::less<>> seen;
    for (const auto& path : Resources::List(typeid(SceneAsset), folder)) {
        auto scene = Resources::Load<SceneAsset>(path);
        if (!scene) continue;
        // Names are tracked per call because with FileWins a later file would otherwise replace an
        // earlier one. If A/Main and B/Main are both named "Main", A/Main comes first in path
        // order and B/Main is skipped, even when Register turned A/Main down.
        if (!seen.insert(scene->name()).second) {
            Log::Error("Scene '", scene->name(), "' of ", scene->source(),
                       " is named by an earlier file too; skipped");
            continue;
        }
        if (Register(scene, conflict)) ++count;
    }
    return count;
}

}  // namespace engine
