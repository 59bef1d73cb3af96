#pragma once
// Scenes and the scene manager. A scene is registered by name with a function that builds its
// objects (from code, or from a scene file through engine/assets). Loading a scene destroys the
// objects of the scene before it; objects moved to the kept scene survive.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int handle);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] int handle() const { return handle_; }
    [[nodiscard]] std::vector<GameObject*> GetRootGameObjects() const;
    [[nodiscard]] size_t rootCount() const { return roots_.size(); }
    /// The root object at `index` (0..rootCount-1), without copying the list.
    [[nodiscard]] GameObject* rootAt(size_t index) const { return roots_[index].get(); }

private:
    friend class GameObject;
    friend class World;
    friend class SceneManager;
    std::string name_;
    int handle_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

/// A scene load spread over frames. Progress climbs to 0.9 and stays there while
/// allowSceneActivation is false; the switch happens at the frame's scene-change step.
class SceneLoadOperation : public AsyncOperation {
public:
    explicit SceneLoadOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}
    bool allowSceneActivation = true;
    [[nodiscard]] const std::string& sceneName() const { return sceneName_; }

private:
    friend class SceneManager;
    std::string sceneName_;
    int framesLoading_ = 0;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    /// Registers (or replaces) how a scene is built.
    static void RegisterScene(std::string name, Builder build);
    [[nodiscard]] static bool HasScene(std::string_view name);
    [[nodiscard]] static std::vector<std::string> RegisteredScenes();

    /// The scene new objects go into; there is always one (an empty "Untitled" at first).
    static Scene* GetActiveScene();
    /// The scene of objects kept across loads.
    static Scene* DontDestroyOnLoadScene();
    /// Active scene and the kept scene.
    static std::vector<Scene*> LoadedScenes();
    /// The position of `scene` in LoadedScenes(), -1 when it isn't loaded (no list is made).
    static int LoadedSceneIndex(const Scene* scene);

    /// Loads a scene: at once between frames, at the frame's scene-change step inside one.
    /// An unknown name is logged and refused (returns false).
    static bool LoadScene(std::string_view name);
    /// Starts a load over several frames; nullptr (and a log line) for an unknown name.
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);

    /// Called after a scene has been built and its objects awoken.
    static void AddSceneLoaded(std::function<void(Scene&)> fn);

    /// Frame-loop step: advances async loads and applies a pending switch.
    static void ProcessPendingLoads();
    /// Destroys every scene (kept one too); keeps the registrations.
    static void Reset();

private:
    static void SwitchTo(const std::string& name);
};

}  // namespace engine
