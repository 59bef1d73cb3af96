#pragma once
// Components are made by type name, so templates and scene files (JSON) can carry engine and game
// components with their serialized fields. Each component type registers itself once and reads
// its own fields from a FieldReader; fields it doesn't read are reported as unknown.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/util/MathTypes.h"

namespace engine {

using Json = nlohmann::ordered_json;

/// Turns an asset path from a template ("UI/btn_green") into a loaded asset of a kind; the assets
/// library installs one. Returns nullptr when there is no such asset.
class AssetResolver {
public:
    virtual ~AssetResolver() = default;
    [[nodiscard]] virtual std::shared_ptr<void> Resolve(std::type_index kind, const std::string& path) = 0;
};

/// Reads the fields of one component from its JSON object. Every read marks the field as known;
/// a wrong type keeps the default and records an error naming the field.
class FieldReader {
public:
    FieldReader(const Json& fields, std::string context, GameObject* owner);

    [[nodiscard]] bool Has(std::string_view name) const;
    void Read(std::string_view name, bool& out);
    void Read(std::string_view name, int& out);
    void Read(std::string_view name, float& out);
    void Read(std::string_view name, double& out);
    void Read(std::string_view name, std::string& out);
    void Read(std::string_view name, Vector2& out);  // [x, y]
    void Read(std::string_view name, Vector3& out);  // [x, y, z]
    void Read(std::string_view name, Vector4& out);  // [x, y, z, w]
    void Read(std::string_view name, Color& out);    // "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1
    void Read(std::string_view name, Rect& out);     // [x, y, w, h]
    void Read(std::string_view name, std::vector<int>& out);
    void Read(std::string_view name, std::vector<float>& out);
    void Read(std::string_view name, std::vector<std::string>& out);
    void Read(std::string_view name, std::vector<Vector3>& out);
    /// An enum written as its integer or as one of `names` (index = value).
    template <class E>
    void ReadEnum(std::string_view name, E& out, const std::vector<std::string_view>& names) {
        int v = static_cast<int>(out);
        ReadEnumIndex(name, v, names);
        out = static_cast<E>(v);
    }
    /// An asset by path, resolved through the installed resolver; nullptr when missing (an error).
    template <class T>
    void ReadAsset(std::string_view name, std::shared_ptr<T>& out) {
        std::string path;
        if (!ReadAssetPath(name, path)) return;
        out = std::static_pointer_cast<T>(ResolveAsset(std::type_index(typeid(T)), path, name));
    }
    /// A reference to an object of the same template by slash path from the template root
    /// ("" or "." is the root itself), resolved once the whole tree exists.
    void ReadObject(std::string_view name, Handle<GameObject>& out);
    template <class T>
    void ReadComponentRef(std::string_view name, Handle<T>& out) {
        std::string path;
        if (!ReadObjectPath(name, path)) return;
        Handle<T>* target = &out;
        Defer(
            [target, path](GameObject* root) {
                Transform* t = FindPath(root, path);
                *target = t ? Handle<T>(t->gameObject()->template GetComponent<T>()) : Handle<T>();
                return t != nullptr && target->Get() != nullptr;
            },
            path);
    }
    /// The raw JSON of a field (nullptr when absent), marked as read.
    const Json* Raw(std::string_view name);

    /// Field names present but never read.
    [[nodiscard]] std::vector<std::string> UnreadFields() const;
    [[nodiscard]] const std::vector<std::string>& errors() const { return errors_; }
    void AddError(std::string text) { errors_.push_back(context_ + ": " + std::move(text)); }

    using Fixup = std::function<bool(GameObject* root)>;
    struct DeferredRef {
        Fixup fn;
        std::string description;
    };
    /// Object references waiting for the tree; the template loader runs them.
    std::vector<DeferredRef>& deferred() { return deferred_; }

    static void SetResolver(std::shared_ptr<AssetResolver> resolver);
    static Transform* FindPath(GameObject* root, const std::string& path);

private:
    const Json* Field(std::string_view name);
    void ReadEnumIndex(std::string_view name, int& out, const std::vector<std::string_view>& names);
    bool ReadAssetPath(std::string_view name, std::string& out);
    bool ReadObjectPath(std::string_view name, std::string& out);
    std::shared_ptr<void> ResolveAsset(std::type_index kind, const std::string& path, std::string_view field);
    void Defer(Fixup fn, const std::string& path);
    void WrongType(std::string_view name, const char* expected);

    const Json& fields_;
    std::string context_;
    GameObject* owner_;
    std::vector<std::string> read_;
    std::vector<std::string> errors_;
    std::vector<DeferredRef> deferred_;
};

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    static void Register(std::string typeName, Factory make);
    template <class T>
    static void Register() {
        Register(std::string(T::kTypeName), [] { return std::make_unique<T>(); });
    }
    [[nodiscard]] static bool Has(std::string_view typeName);
    /// nullptr for an unknown type name.
    [[nodiscard]] static std::unique_ptr<Component> Create(std::string_view typeName);
    [[nodiscard]] static std::vector<std::string> Names();
};

/// Registers a component type at start-up: ENGINE_REGISTER_COMPONENT(Image);
#define ENGINE_REGISTER_COMPONENT(Type)                \
    static const bool engine_registered_##Type = [] {  \
        ::engine::ComponentRegistry::Register<Type>(); \
        return true;                                   \
    }()

}  // namespace engine
