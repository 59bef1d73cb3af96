/*
 * Keeps the scene registry, the active and kept scenes and the queued loads in one static state,
 * and carries out scene switches. LoadScene switches at once outside a frame; inside one it leaves
 * the name for ProcessPendingLoads, so objects aren't destroyed while the frame is still using
 * them. Both kinds of load end in SwitchTo, which destroys the old roots, builds the new scene and
 * then runs the loaded callbacks.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
struct SceneState {
    // The transparent std::less<> lets HasScene look up a string_view without building a string.
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> kept;
    // Empty means no switch is waiting; a later LoadScene in the same frame overwrites an earlier
    // one.
    std::string pendingSync;
    std::vector<std::shared_ptr<SceneLoadOperation>> asyncLoads;
    std::vector<std::function<void(Scene&)>> loadedCallbacks;
    int nextHandle = 1;
};
SceneState& State() {
    static SceneState state;
    return state;
}

void DestroyRoots(Scene& scene, std::vector<std::unique_ptr<GameObject>>& roots) {
    // OnDestroy may create objects in the dying scene; a few rounds clear those too.
    for (int round = 0; round < 4 && !roots.empty(); ++round) {
        // Taking the list out first means roots added during destruction land in the emptied
        // vector, not in the one being iterated.
        auto dying = std::move(roots);
        roots.clear();
        for (auto& root : dying) World::Instance().DestroyTreeNow(std::move(root));
    }
    (void)scene;
}
}  // namespace

Scene::Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

void SceneManager::RegisterScene(std::string name, Builder build) {
    State().builders[std::move(name)] = std::move(build);
}

bool SceneManager::HasScene(std::string_view name) {
    return State().builders.find(name) != State().builders.end();
}

std::vector<std::string> SceneManager::RegisteredScenes() {
    std::vector<std::string> out;
    for (const auto& [name, fn] : State().builders) out.push_back(name);
    return out;
}

Scene* SceneManager::GetActiveScene() {
    auto& s = State();
    // Both scenes are made on first use and draw handles from one counter, which Reset doesn't
    // rewind.
    if (!s.active) s.active = std::make_unique<Scene>("Untitled", s.nextHandle++);
    return s.active.get();
}

Scene* SceneManager::DontDestroyOnLoadScene() {
    auto& s = State();
    if (!s.kept) s.kept = std::make_unique<Scene>("DontDestroyOnLoad", s.nextHandle++);
    return s.kept.get();
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    auto& s = State();
    std::vector<Scene*> out;
    if (s.active) out.push_back(s.active.get());
    if (s.kept) out.push_back(s.kept.get());
    return out;
}

int SceneManager::LoadedSceneIndex(const Scene* scene) {
    auto& s = State();
    int index = 0;
    // The order must match LoadedScenes(). A missing scene takes no position, so the kept scene
    // has index 0 when there is no active one.
    for (const Scene* loaded : {s.active.get(), s.kept.get()}) {
        if (!loaded) continue;
        if (loaded == scene) return index;
        ++index;
    }
    return -1;
}

bool SceneManager::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("Scene '", name, "' couldn't be loaded because it is not registered");
        return false;
    }
    if (Engine::Instance().InFrame())
        State().pendingSync = std::string(name);
    else
        SwitchTo(std::string(name));
    return true;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("Scene '", name, "' couldn't be loaded because it is not registered");
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOperation>(std::string(name));
    State().asyncLoads.push_back(op);
    return op;
}

void SceneManager::AddSceneLoaded(std::function<void(Scene&)> fn) {
    State().loadedCallbacks.push_back(std::move(fn));
}

void SceneManager::ProcessPendingLoads() {
    auto& s = State();
    if (!s.pendingSync.empty()) {
        // The name is taken out before the switch, so a load requested by the builder or a
        // callback is stored as a new request and not wiped afterwards.
        std::string name = std::move(s.pendingSync);
        s.pendingSync.clear();
        SwitchTo(name);
    }
    // Async loads run one at a time, in the order they were asked for.
    if (s.asyncLoads.empty()) return;
    // This shared copy keeps the operation, and the name passed to SwitchTo, alive once the queue
    // entry is erased.
    std::shared_ptr<SceneLoadOperation> op = s.asyncLoads.front();
    op->framesLoading_++;
    // Progress goes 0.3, 0.6, 0.9, so a load can activate on its third step at the earliest. While
    // activation is disallowed it stays at the front and holds back the loads behind it.
    op->SetProgress(std::min(0.9f, 0.3f * static_cast<float>(op->framesLoading_)));
    if (op->progress() >= 0.9f && op->allowSceneActivation) {
        // Removed before the switch because building the scene may queue further loads and change
        // the vector.
        s.asyncLoads.erase(s.asyncLoads.begin());
        SwitchTo(op->sceneName());
        op->Finish();
    }
}

void SceneManager::SwitchTo(const std::string& name) {
    auto& s = State();
    auto it = s.builders.find(name);
    if (it == s.builders.end()) {
        Log::Error("Scene '", name, "' couldn't be loaded because it is not registered");
        return;
    }
    // The old scene stays active while its objects are destroyed, so GetActiveScene() still
    // returns it from their OnDestroy.
    if (s.active) DestroyRoots(*s.active, s.active->roots_);
    s.active = std::make_unique<Scene>(name, s.nextHandle++);
    Builder build = it->second;  // a copy: the builder may register scenes
    {
        // The batch ends with this block, before the loaded callbacks run.
        ActivationBatch batch;
        try {
            build(*s.active);
        } catch (const std::exception& e) {
            // A builder that throws a std::exception leaves whatever it had built in the active
            // scene, and the callbacks still run.
            Log::Error("Building scene '", name, "' threw: ", e.what());
        }
    }
    // Iterating a copy lets a callback register another one; the newcomer is first called on the
    // next load.
    auto callbacks = s.loadedCallbacks;
    for (auto& fn : callbacks) fn(*s.active);
}

void SceneManager::Reset() {
    auto& s = State();
    if (s.active) DestroyRoots(*s.active, s.active->roots_);
    if (s.kept) DestroyRoots(*s.kept, s.kept->roots_);
    s.active.reset();
    s.kept.reset();
    s.pendingSync.clear();
    s.asyncLoads.clear();
    s.loadedCallbacks.clear();
}

}  // namespace engine
