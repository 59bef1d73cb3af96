#pragma once
// Components: the behaviour attached to a GameObject. The frame loop calls the lifecycle hooks:
// Awake once when the object is first active, OnEnable/OnDisable as it (or the component) turns on
// and off, Start once before its first Update, Update/FixedUpdate/LateUpdate every frame while
// active and enabled, OnDestroy once when destroyed (only if it was awoken).

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
class FieldReader;

class Component : public Object {
public:
    Component() = default;
    /// A copy belongs to no object yet and has run no hook.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    ~Component() override = default;

    [[nodiscard]] GameObject* gameObject() const { return gameObject_; }
    [[nodiscard]] const std::string& name() const override;
    [[nodiscard]] Transform* transform() const;
    [[nodiscard]] const std::string& tag() const;
    [[nodiscard]] bool CompareTag(std::string_view tag) const;

    template <class T>
    [[nodiscard]] T* GetComponent() const;

    [[nodiscard]] bool enabled() const { return enabled_; }
    /// Runs OnEnable/OnDisable when the component is live; Transforms can't be disabled.
    void SetEnabled(bool enabled);
    [[nodiscard]] bool isActiveAndEnabled() const;

    /// The registered type name ("Image", "UIButton"): used by templates and the automation tree.
    [[nodiscard]] virtual std::string_view TypeName() const = 0;
    /// A copy for Instantiate; components that can't be copied return nullptr (and are skipped).
    [[nodiscard]] virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    /// After Instantiate: maps a reference to an object of the original tree to its copy
    /// (returns the argument when it is outside the tree).
    struct Remap {
        virtual ~Remap() = default;
        [[nodiscard]] virtual Object* Map(Object* original) const = 0;
    };
    virtual void RemapReferences(const Remap&) {}
    /// Reads the serialized fields of a template or scene file (see ComponentRegistry.h).
    virtual void ReadFields(FieldReader&) {}
    /// Adds what a player would see of this component (a card's face, a counter) to the node the
    /// automation interface reports for its object.
    virtual void DescribeState(nlohmann::ordered_json& /*node*/) const {}

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // Physics callbacks (delivered by engine/physics).
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    // Hierarchy notifications.
    virtual void OnTransformParentChanged() {}
    virtual void OnTransformChildrenChanged() {}
    virtual void OnRectTransformDimensionsChange() {}

    [[nodiscard]] bool IsAwake() const { return awoken_; }
    [[nodiscard]] bool HasStarted() const { return started_; }

protected:
    /// Transforms are never disabled.
    [[nodiscard]] virtual bool CanDisable() const { return true; }

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable is owed
    bool started_ = false;
    bool isTransform_ = false;
    int64_t listIndex_ = -1;  // slot in the frame loop's component list
};

/// Gives a component its type name (Derived::kTypeName) and copy-based cloning.
///   class Spinner : public engine::ComponentT<Spinner> {
///   public: static constexpr std::string_view kTypeName = "Spinner"; ... };
template <class Derived, class Base = Component>
class ComponentT : public Base {
public:
    using Base::Base;
    [[nodiscard]] std::string_view TypeName() const override { return Derived::kTypeName; }
    [[nodiscard]] std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine

// GameObject needs the complete Component; Component::GetComponent is defined there.
#include "engine/core/GameObject.h"
