#pragma once
// GameObject: a named node with a Transform and a list of components. A scene owns its root
// objects; an object owns its children (in sibling order) and its components.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Scene;
class Transform;
class RectTransform;

class GameObject final : public Object {
public:
    /// Creates an object under `parent` (or as a root of the active scene). With `rect` it gets a
    /// RectTransform (UI objects) instead of a Transform.
    static GameObject* Create(std::string name, Transform* parent = nullptr, bool rect = false);
    ~GameObject() override;

    [[nodiscard]] Transform* transform() const { return transform_; }
    /// The RectTransform of a UI object, nullptr otherwise.
    [[nodiscard]] RectTransform* rectTransform() const;
    [[nodiscard]] Scene* scene() const;

    [[nodiscard]] const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    [[nodiscard]] bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    [[nodiscard]] int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Runs OnEnable/Awake or OnDisable on the subtree as its activity changes.
    void SetActive(bool active);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }
    /// Attaches a component made elsewhere (by the template loader, by Instantiate).
    Component* AttachComponent(std::unique_ptr<Component> component);

    template <class T>
    [[nodiscard]] T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->IsDestroying())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->IsDestroying())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// Depth first, this object first; inactive objects only with includeInactive.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (auto* t = child->template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const {
        for (const GameObject* go = this; go; go = go->parent_)
            if (auto* t = go->GetComponent<T>()) return t;
        return nullptr;
    }
    [[nodiscard]] Component* GetComponentByTypeName(std::string_view typeName) const;
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    [[nodiscard]] GameObject* parent() const { return parent_; }
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

    /// An active object by name, or by a slash path from a root ("UIMgr/Top"); nullptr when none.
    static GameObject* Find(std::string_view nameOrPath);
    /// Active objects with the tag.
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Transform;
    friend class World;
    friend class Scene;
    GameObject() = default;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (!c->IsDestroying())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& child : children_) child->template CollectInChildren<T>(out, includeInactive);
    }
    void UpdateActiveInHierarchy(bool parentActive);

    Transform* transform_ = nullptr;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots only; children ask their root
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool isRect_ = false;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->template GetComponent<T>() : nullptr;
}

/// Copies an object tree (components by Clone) under `parent`; the copy of the root is named
/// "<name>(Clone)". Awake/OnEnable of the copy run after the whole tree exists.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                        bool worldPositionStays = false);
template <class T>
T* Instantiate(const T& originalComponent, Transform* parent = nullptr) {
    GameObject* copy = Instantiate(*originalComponent.gameObject(), parent);
    return copy ? copy->template GetComponent<T>() : nullptr;
}

/// Destroys a game object (with its children) or a component at the end of the frame.
void Destroy(Object* object);
/// Destroys after `delaySeconds` of scaled time.
void Destroy(Object* object, float delaySeconds);
/// Destroys now; for tools and tests, never during the frame loop's iteration of the same object.
void DestroyImmediate(Object* object);
/// Moves a root object (or the root of the given object) to the scene kept across loads.
void DontDestroyOnLoad(GameObject* object);

template <class T>
[[nodiscard]] T* FindObjectOfType(bool includeInactive = false);
template <class T>
[[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false);

/// While one lives, newly created components wait to be awoken until the last batch closes, so
/// a whole tree (a template, a scene) exists before any Awake runs.
class ActivationBatch {
public:
    ActivationBatch();
    ~ActivationBatch();
    ActivationBatch(const ActivationBatch&) = delete;
    ActivationBatch& operator=(const ActivationBatch&) = delete;
};

}  // namespace engine

#include "engine/core/Scene.h"

namespace engine {
template <class T>
T* FindObjectOfType(bool includeInactive) {
    for (Scene* scene : SceneManager::LoadedScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            if (auto* t = root->template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Scene* scene : SceneManager::LoadedScenes())
        for (GameObject* root : scene->GetRootGameObjects()) {
            auto part = root->template GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
    return out;
}
}  // namespace engine
