/*
 * Builds, searches, copies and destroys the tree of game objects. Ownership runs downward through
 * unique_ptr, from a scene to its roots and from an object to its children and components, while
 * parent and scene links are plain pointers. Create places an object in that tree, AttachComponent
 * hands its components to World, and SetActive spreads activity changes down through
 * UpdateActiveInHierarchy. Instantiate copies a tree in two passes, cloning first and redirecting
 * references second, inside an ActivationBatch. Deferred destruction goes through World's queue,
 * and immediate destruction first takes the object out of its owner.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

GameObject* GameObject::Create(std::string name, Transform* parent, bool rect) {
    std::unique_ptr<GameObject> go(new GameObject());
    GameObject* raw = go.get();
    raw->SetName(std::move(name));
    std::unique_ptr<Transform> t;
    if (rect)
        t = std::make_unique<RectTransform>();
    else
        t = std::make_unique<Transform>();
    // The transform is put in place here and not through AttachComponent, which refuses
    // transforms. It is therefore the first entry in the component list and is not passed to World
    // for registration or activation.
    t->isTransform_ = true;
    t->gameObject_ = raw;
    raw->transform_ = t.get();
    raw->isRect_ = rect;
    raw->components_.push_back(std::move(t));
    if (parent && parent->gameObject()) {
        GameObject* p = parent->gameObject();
        raw->parent_ = p;
        // Activity is copied straight from the parent without callbacks, since the new object
        // holds nothing but its transform. A child of an inactive parent thus starts inactive,
        // though its own activeSelf is true.
        raw->activeInHierarchy_ = p->activeInHierarchy_;
        raw->layer_ = p->layer_;
        p->children_.push_back(std::move(go));
        // Layout groups re-arrange when a child appears; callbacks may add components, so index.
        for (size_t i = 0, n = p->components_.size(); i < n && i < p->components_.size(); ++i) {
            // The starting count leaves out components added by a callback, and the check against
            // the current size stops the loop if a callback removed some.
            Component* c = p->components_[i].get();
            if (c->IsAwake() && !c->IsDestroying()) c->OnTransformChildrenChanged();
        }
    } else {
        Scene* scene = SceneManager::GetActiveScene();
        raw->scene_ = scene;
        scene->roots_.push_back(std::move(go));
    }
    return raw;
}

// The transform was attached first, so it is destroyed last and is still there while the other
// components' destructors run.
GameObject::~GameObject() {
    // Children first, then components in reverse order of attachment.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

// The flag is set once in Create, together with the transform's real type, which makes the static
// cast valid.
RectTransform* GameObject::rectTransform() const {
    return isRect_ ? static_cast<RectTransform*>(transform_) : nullptr;
}

Scene* GameObject::scene() const {
    const GameObject* go = this;
    while (go->parent_) go = go->parent_;
    return go->scene_;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    Component* raw = component.get();
    raw->gameObject_ = this;
    if (dynamic_cast<Transform*>(raw)) {
        Log::Error("GameObject '", name(), "' already has a transform; a second one is refused");
        return nullptr;
    }
    components_.push_back(std::move(component));
    // The component is already in the list and knows its owner here, so callbacks run by
    // activation can find it through GetComponent. On an inactive object it is only registered;
    // UpdateActiveInHierarchy activates it later.
    World::Instance().Register(raw);
    if (activeInHierarchy_) World::Instance().Activate(raw);
    return raw;
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
    for (const auto& c : components_)
        if (!c->IsDestroying() && c->TypeName() == typeName) return c.get();
    return nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root has no parent to hold it back, so it counts as having an active one.
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // An unchanged result ends the walk for the whole branch. If a parent turns on while this
    // object's activeSelf is false, the result stays false and nothing below is visited.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Callbacks may add, remove or destroy things: walk snapshots.
    std::vector<Handle<Component>> comps;
    comps.reserve(components_.size());
    for (const auto& c : components_) comps.emplace_back(c.get());
    for (auto& h : comps) {
        Component* c = h.Get();
        // An earlier callback may have destroyed this component or moved it elsewhere, so the
        // handle and the owner are checked again.
        if (!c || c->gameObject_ != this || c->isTransform_) continue;
        if (now)
            World::Instance().Activate(c);
        else
            World::Instance().Deactivate(c);
    }
    std::vector<Handle<GameObject>> kids;
    kids.reserve(children_.size());
    for (const auto& child : children_) kids.emplace_back(child.get());
    for (auto& h : kids) {
        GameObject* child = h.Get();
        // The member is passed and not the local value, because a callback above may have switched
        // this object again in the meantime.
        if (child && child->parent_ == this) child->UpdateActiveInHierarchy(activeInHierarchy_);
    }
}

// Searches depth first, the object before its children. An inactive object hides its whole
// subtree.
static GameObject* FindByName(GameObject* go, std::string_view name) {
    if (!go->activeInHierarchy()) return nullptr;
    if (go->name() == name) return go;
    for (const auto& child : go->children())
        if (GameObject* found = FindByName(child.get(), name)) return found;
    return nullptr;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    size_t slash = nameOrPath.find('/');
    for (Scene* scene : SceneManager::LoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (slash == std::string_view::npos) {
                if (GameObject* found = FindByName(root, nameOrPath)) return found;
                continue;
            }
            // For "UIMgr/Top" the root must be named "UIMgr", and "Top" is looked up from its
            // transform. If that fails, later roots of the same name are still tried.
            if (root->name() != nameOrPath.substr(0, slash) || !root->activeInHierarchy()) continue;
            Transform* t = root->transform()->Find(nameOrPath.substr(slash + 1));
            if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
    }
    return nullptr;
}

static void CollectWithTag(GameObject* go, std::string_view tag, std::vector<GameObject*>& out) {
    if (!go->activeInHierarchy()) return;
    if (go->CompareTag(tag)) out.push_back(go);
    for (const auto& child : go->children()) CollectWithTag(child.get(), tag, out);
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (Scene* scene : SceneManager::LoadedScenes())
        for (GameObject* root : scene->GetRootGameObjects()) CollectWithTag(root, tag, out);
    return out;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    // Gathers every match and takes the first, so it costs a full walk of the loaded scenes even
    // when the first object fits.
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

// ---- Instantiate ----

namespace {

// Pairs each original object, transform and component with its copy. Anything not listed maps to
// itself, so references that point outside the copied tree keep their target.
struct CloneMap final : Component::Remap {
    std::vector<std::pair<Object*, Object*>> pairs;
    Object* Map(Object* original) const override {
        for (const auto& [from, to] : pairs)
            if (from == original) return to;
        return original;
    }
};

GameObject* CloneTree(const GameObject& src, Transform* parent, CloneMap& map,
                      std::vector<GameObject*>& created) {
    bool rect = src.rectTransform() != nullptr;
    GameObject* copy = GameObject::Create(src.name(), parent, rect);
    map.pairs.emplace_back(const_cast<GameObject*>(&src), copy);
    map.pairs.emplace_back(src.transform(), copy->transform());
    copy->SetTag(src.tag());
    copy->SetLayer(src.layer());
    // The transform's values: copy-assign through its own copy.
    {
        auto t = src.transform()->Clone();
        auto* st = static_cast<Transform*>(t.get());
        if (rect) {
            auto* from = static_cast<RectTransform*>(st);
            auto* to = copy->rectTransform();
            to->SetAnchors(from->anchorMin(), from->anchorMax());
            to->SetPivot(from->pivot());
            to->SetSizeDelta(from->sizeDelta());
            to->SetAnchoredPosition(from->anchoredPosition());
            // The anchored position carries no depth, so z is copied separately while x and y keep
            // what the setters above produced.
            Vector3 lp = to->localPosition();
            lp.z = from->localPosition().z;
            to->SetLocalPosition(lp);
        } else {
            copy->transform()->SetLocalPosition(st->localPosition());
        }
        copy->transform()->SetLocalEulerAngles(st->localEulerAngles());
        copy->transform()->SetLocalScale(st->localScale());
    }
    // Done before components are attached, so those of an inactive copy are registered without
    // being activated, and children created later inherit the inactive state.
    if (!src.activeSelf()) copy->SetActive(false);
    created.push_back(copy);
    for (const auto& c : src.components()) {
        if (dynamic_cast<const Transform*>(c.get()) || c->IsDestroying()) continue;
        auto cloned = c->Clone();
        if (!cloned) {
            Log::Error("Instantiate: component ", c->TypeName(), " of '", src.name(),
                       "' can't be copied; skipped");
            continue;
        }
        Component* raw = copy->AttachComponent(std::move(cloned));
        map.pairs.emplace_back(c.get(), raw);
    }
    for (const auto& child : src.children()) CloneTree(*child, copy->transform(), map, created);
    return copy;
}

}  // namespace

GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    CloneMap map;
    std::vector<GameObject*> created;
    GameObject* copy = nullptr;
    {
        // The batch must outlive the remapping below: Awake runs once it closes, and by then
        // references already lead into the copy.
        ActivationBatch batch;
        copy = CloneTree(original, parent, map, created);
        copy->SetName(original.name() + "(Clone)");
        if (worldPositionStays) {
            copy->transform()->SetPosition(original.transform()->position());
        }
        // A separate pass is needed because a component may refer to an object that is cloned
        // after it.
        for (GameObject* go : created)
            for (const auto& c : go->components()) c->RemapReferences(map);
    }
    return copy;
}

void Destroy(Object* object) {
    Destroy(object, 0.0f);
}

void Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    World::Instance().QueueDestroy(object, delaySeconds);
}

void DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // Detach hands over ownership, so the tree is already out of its parent or scene when it
        // is destroyed.
        auto owned = World::Detach(go);
        if (owned) World::Instance().DestroyTreeNow(std::move(owned));
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        World::Instance().DestroyComponentNow(c);
    }
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object;
    while (root->parent()) root = root->parent();
    Scene* kept = SceneManager::DontDestroyOnLoadScene();
    Scene* from = root->scene();
    // A root that is already kept stays where it is, which makes repeated calls harmless.
    if (!from || from == kept) return;
    auto owned = World::DetachRoot(*from, root);
    if (!owned) return;
    World::AttachRoot(*kept, std::move(owned));
}

// Opening and closing are tied to scope, so the batch also ends on an early return or an
// exception.
ActivationBatch::ActivationBatch() {
    World::Instance().BeginBatch();
}
ActivationBatch::~ActivationBatch() {
    World::Instance().EndBatch();
}

}  // namespace engine
