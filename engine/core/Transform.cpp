/*
 * Stores position, angles and scale relative to the parent and derives world values from the chain
 * of parents. The world matrix is cached: setters call MarkDirty, and localToWorldMatrix rebuilds
 * on the next read. The hierarchy itself lives in the GameObjects, so SetParent and
 * SetSiblingIndex move the owning pointers between lists and then notify components.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
}

Vector3 Transform::position() const {
    return localToWorldMatrix().GetPosition();
}

void Transform::SetPosition(Vector3 p) {
    Transform* par = parent();
    // The world point is converted into the parent's space; without a parent the two spaces are
    // the same.
    SetLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

void Transform::SetLocalEulerAngles(Vector3 euler) {
    localEuler_ = euler;
    MarkDirty();
}

// World angles are the plain sum of the angles up the chain, and SetEulerAngles subtracts the same
// sum. Under a parent at z 30, a child at z 15 reads 45, and setting 45 stores 15 again.
Vector3 Transform::eulerAngles() const {
    Vector3 sum = localEuler_;
    for (Transform* p = parent(); p; p = p->parent()) sum += p->localEuler_;
    return sum;
}

void Transform::SetEulerAngles(Vector3 euler) {
    Transform* par = parent();
    SetLocalEulerAngles(par ? euler - par->eulerAngles() : euler);
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    // Scales multiply per component, and rotations between the levels play no part.
    for (Transform* p = parent(); p; p = p->parent()) s = Vector3::Scale(s, p->localScale_);
    return s;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        // localPosition() is virtual, so a RectTransform supplies its anchor-based position here
        // in place of the stored one.
        Matrix4x4 local = Matrix4x4::TRS(localPosition(), localEuler_, localScale_);
        Transform* par = parent();
        // Reading the parent's matrix rebuilds any dirty ancestor first, which upholds the rule
        // MarkDirty relies on: a clean node has no dirty ancestor.
        world_ = par ? par->localToWorldMatrix() * local : local;
        dirty_ = false;
        // One counter for every transform: a renderer moved to another object still sees a change.
        static uint64_t counter = 0;
        worldVersion_ = ++counter;
    }
    return world_;
}

Vector3 Transform::TransformDirection(Vector3 v) const {
    // Uses rotation alone, so a direction keeps its length whatever the scale or position.
    return Matrix4x4::RotateEuler(eulerAngles()).MultiplyVector(v);
}

Vector3 Transform::InverseTransformDirection(Vector3 v) const {
    return Matrix4x4::RotateEuler(eulerAngles()).InverseAffine().MultiplyVector(v);
}

void Transform::MarkDirty() {
    // A clean child implies clean ancestors, so a dirty node already has a dirty subtree.
    if (dirty_) return;
    dirty_ = true;
    GameObject* go = gameObject();
    if (!go) return;
    for (const auto& child : go->children()) child->transform()->MarkDirty();
}

Transform* Transform::parent() const {
    GameObject* go = gameObject();
    return go && go->parent() ? go->parent()->transform() : nullptr;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // The walk starts at this transform, so a transform counts as a child of itself. SetParent
    // relies on that to refuse an object as its own parent.
    for (const Transform* t = this; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

static void NotifyChildrenChanged(GameObject* go) {
    if (!go) return;
    for (const auto& c : go->components())
        if (c->IsAwake()) c->OnTransformChildrenChanged();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* go = gameObject();
    if (!go) return;
    if (newParent == parent()) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("SetParent: '", go->name(), "' can't be moved under its own descendant '",
                   newParent->gameObject()->name(), "'");
        return;
    }
    // World values are read while the old parent is still attached; after the detach they could no
    // longer be worked out.
    Vector3 worldPos = position();
    Vector3 worldEuler = eulerAngles();
    Vector3 worldScale = lossyScale();
    Scene* scene = go->scene();
    GameObject* oldParent = go->parent();

    // Detach hands over ownership, and the object must be put into a new list below or it would be
    // destroyed with this pointer.
    auto owned = World::Detach(go);
    if (!owned) return;
    if (newParent) {
        GameObject* p = newParent->gameObject();
        go->parent_ = p;
        go->scene_ = nullptr;
        p->children_.push_back(std::move(owned));
    } else {
        go->parent_ = nullptr;
        // An object moved to the top level stays in the scene it came from, with the active scene
        // as fallback.
        World::AttachRoot(scene ? *scene : *SceneManager::GetActiveScene(), std::move(owned));
    }
    dirty_ = false;  // force MarkDirty to walk the whole subtree
    MarkDirty();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerAngles(worldEuler);
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
        // A world scale of 2 under a parent scale of 4 stores 0.5. A parent scale of 0 can't be
        // divided out, so the world scale is stored unchanged.
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
        SetLocalScale(
            {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
    }
    // Runs once the new parent and transform are set, so the callbacks that follow see the final
    // state. A root counts as having an active parent.
    go->UpdateActiveInHierarchy(go->parent_ ? go->parent_->activeInHierarchy_ : true);
    for (const auto& c : go->components())
        if (c->IsAwake()) c->OnTransformParentChanged();
    NotifyChildrenChanged(oldParent);
    NotifyChildrenChanged(go->parent_);
}

int Transform::childCount() const {
    GameObject* go = gameObject();
    return go ? static_cast<int>(go->children().size()) : 0;
}

Transform* Transform::GetChild(int index) const {
    GameObject* go = gameObject();
    if (!go || index < 0 || index >= static_cast<int>(go->children().size())) {
        Log::Error("GetChild: index ", index, " out of range for '", go ? go->name() : std::string(), "'");
        return nullptr;
    }
    return go->children()[static_cast<size_t>(index)]->transform();
}

// Follows names down from this transform, taking the first match among the children at each level.
// "a/b" looks for "a", then for "b" below it. Empty parts are skipped, so "a//b" works the same,
// and an empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // Without a slash, part already holds the whole remainder, so an empty path ends the loop.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (const auto& child : t->gameObject()->children())
            if (child->name() == part) {
                next = child->transform();
                break;
            }
        if (!next) return nullptr;
        t = next;
    }
    return const_cast<Transform*>(t);
}

static std::vector<std::unique_ptr<GameObject>>* SiblingList(GameObject* go) {
    if (GameObject* p = go->parent())
        return &const_cast<std::vector<std::unique_ptr<GameObject>>&>(p->children());
    // Roots have no parent list; their owning pointers sit in the scene, and callers handle them
    // separately.
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    GameObject* go = gameObject();
    if (!go) return 0;
    if (auto* list = SiblingList(go)) {
        for (size_t i = 0; i < list->size(); ++i)
            if ((*list)[i].get() == go) return static_cast<int>(i);
        return 0;
    }
    if (Scene* s = go->scene()) {
        for (size_t i = 0; i < s->rootCount(); ++i)
            if (s->rootAt(i) == go) return static_cast<int>(i);
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* go = gameObject();
    if (!go) return;
    auto* list = SiblingList(go);
    if (!list) {
        if (Scene* s = go->scene()) World::MoveRoot(*s, go, index);
        return;
    }
    int from = GetSiblingIndex();
    // The list contains this object, so it has at least one entry and the clamp range is valid.
    int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == to) return;
    auto owned = std::move((*list)[static_cast<size_t>(from)]);
    list->erase(list->begin() + from);
    // The index is the final position, counted after the removal: moving A to 1 in A, B, C gives
    // B, A, C.
    list->insert(list->begin() + to, std::move(owned));
    NotifyChildrenChanged(go->parent());
}

void Transform::SetAsLastSibling() {
    // The large index relies on SetSiblingIndex clamping it to the end of a parent's list.
    SetSiblingIndex(1 << 30);
}

std::string Transform::GetPath() const {
    std::string path = gameObject() ? gameObject()->name() : std::string();
    // Each ancestor's name goes in front, so the path reads from the root down, such as
    // "Root/Panel/Button".
    for (Transform* p = parent(); p; p = p->parent()) path = p->gameObject()->name() + "/" + path;
    return path;
}

}  // namespace engine
