#pragma once
// Which properties a clip can animate, by (component type name, property name). A clip's curve
// names a type and a property; when a player binds the clip to an object tree it looks the pair
// up here. Game components add their own animated properties the same way:
//
//   engine::AnimationBindings::Register<Spinner>("Spinner", "turnSpeed",
//       [](Spinner& s, float v) { s.SetTurnSpeed(v); });
//
// Built in (registered on first use):
//   Transform (and RectTransform):  localPosition.x/y/z, localScale.x/y/z, localEulerAngles.x/y/z
//   RectTransform:                  anchoredPosition.x/y, sizeDelta.x/y, pivot.x/y
//   GameObject:                     active (the object's own SetActive; a value ≥ 0.5 is on)
//   any component type:             enabled (≥ 0.5 is on)
//   SpriteRenderer:                 color.r/g/b/a, sprite (object curve), flipX, flipY
//   any Graphic (Image, Text, ...): color.r/g/b/a
//   Image:                          sprite (object curve), fillAmount
//   CanvasGroup:                    alpha
// A property written "m_Name.x" is read as "name.x".
//
// A binding registered for a type also serves the types derived from it when it is registered
// with `derived = true` (how "color.r" of Graphic reaches Image and Text, and "enabled" every
// component): the curve's type finds the component by its own type name, and a binding of a
// base type takes it when the component is one of its kind.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentRegistry.h"

namespace engine {

class AnimationBindings {
public:
    /// Writes a sampled float. `target` is the component (or, for "GameObject", the object).
    using FloatSetter = std::function<void(Object& target, float value)>;
    /// Writes an asset of an object curve (nullptr for an empty key; keys whose asset is missing
    /// are skipped).
    using ObjectSetter = std::function<void(Object& target, const std::shared_ptr<void>& asset)>;
    /// Finds the target of a binding on an object: nullptr when the object has none.
    using Finder = std::function<Object*(GameObject& object, std::string_view typeName)>;

    struct Binding {
        std::string type;
        std::string property;
        Finder find;
        /// Set for bindings that serve derived types: is this component one of ours?
        std::function<bool(Component&)> accepts;
        FloatSetter setFloat;    // float properties
        ObjectSetter setObject;  // object properties
        /// Turns an object key's asset path into the asset (nullptr when missing).
        std::function<std::shared_ptr<void>(const std::string& path)> resolve;
        /// Bool-like properties are never interpolated: the value in force is the last key's.
        bool discrete = false;
    };

    /// A float property of components of type T (found by exact type name, or by kind with
    /// `derived`).
    template <class T>
    static void Register(std::string typeName, std::string property, std::function<void(T&, float)> set,
                         bool derived = false, bool discrete = false) {
        Binding b;
        b.type = std::move(typeName);
        b.property = std::move(property);
        b.find = FindComponent<T>();
        // Through a plain pointer: the cast's own null test on a reference's address warns.
        if (derived)
            b.accepts = [](Component& c) {
                const Component* p = std::addressof(c);
                return dynamic_cast<const T*>(p) != nullptr;
            };
        b.setFloat = [set = std::move(set)](Object& o, float v) { set(static_cast<T&>(o), v); };
        b.discrete = discrete;
        Add(std::move(b));
    }
    /// A bool property: the curve's value ≥ 0.5 is true.
    template <class T>
    static void RegisterBool(std::string typeName, std::string property, std::function<void(T&, bool)> set,
                             bool derived = false) {
        Register<T>(
            std::move(typeName), std::move(property),
            [set = std::move(set)](T& t, float v) { set(t, v >= 0.5f); }, derived, true);
    }
    /// An asset property: key values are asset paths resolved as kind A through the installed
    /// AssetResolver (FieldReader::SetResolver), once per clip and path.
    template <class T, class A>
    static void RegisterAsset(std::string typeName, std::string property,
                              std::function<void(T&, std::shared_ptr<A>)> set, bool derived = false) {
        Binding b;
        b.type = std::move(typeName);
        b.property = std::move(property);
        b.find = FindComponent<T>();
        // Through a plain pointer: the cast's own null test on a reference's address warns.
        if (derived)
            b.accepts = [](Component& c) {
                const Component* p = std::addressof(c);
                return dynamic_cast<const T*>(p) != nullptr;
            };
        b.setObject = [set = std::move(set)](Object& o, const std::shared_ptr<void>& a) {
            set(static_cast<T&>(o), std::static_pointer_cast<A>(a));
        };
        b.resolve = [](const std::string& path) -> std::shared_ptr<void> {
            // Through a FieldReader, the one door to the installed AssetResolver.
            Json fields = Json::object();
            fields["asset"] = path;
            FieldReader reader(fields, "", nullptr);
            std::shared_ptr<A> asset;
            reader.ReadAsset<A>("asset", asset);
            return asset;
        };
        Add(std::move(b));
    }
    /// A raw binding (any finder and setter). A later binding of the same pair replaces it.
    static void Add(Binding binding);

    /// The binding of (type, property), nullptr when none. With `component` (the one the curve's
    /// type found), bindings of base types that accept it are tried too.
    [[nodiscard]] static const Binding* Find(std::string_view type, std::string_view property,
                                             Component* component = nullptr);
    /// "m_LocalPosition.x" → "localPosition.x"; other names unchanged.
    [[nodiscard]] static std::string NormalizeProperty(std::string_view property);

private:
    template <class T>
    static Finder FindComponent() {
        return [](GameObject& go, std::string_view typeName) -> Object* {
            Component* c = go.GetComponentByTypeName(typeName);
            return c ? dynamic_cast<T*>(c) : nullptr;
        };
    }
};

}  // namespace engine
