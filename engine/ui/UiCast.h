#pragma once
// Internal to engine/ui: a dynamic_cast that remembers its answer per dynamic type. The UI walks
// every component of every object several times a frame, and a dynamic_cast walks the class tree
// comparing type names. Cached, a cast costs a short search: component classes then static_cast;
// interfaces are reached by the subobject offset the first dynamic_cast found, which is the same
// for every object of one complete type.

#include <cstddef>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace engine::ui_detail {

template <class T>
T* UiCast(Component* c) {
    if (!c) return nullptr;
    struct Entry {
        const std::type_info* type;
        bool castable;
        std::ptrdiff_t offset;
    };
    static std::vector<Entry> cache;  // the UI runs on the main thread only
    const std::type_info* type = &typeid(*c);
    const Entry* hit = nullptr;
    for (const Entry& e : cache)
        if (e.type == type) {
            hit = &e;
            break;
        }
    if (!hit) {
        T* t = dynamic_cast<T*>(c);
        std::ptrdiff_t offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0;
        cache.push_back({type, t != nullptr, offset});
        return t;
    }
    if (!hit->castable) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<T*>(c);
    else
        return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + hit->offset);
}

template <class T>
const T* UiCast(const Component* c) {
    return UiCast<T>(const_cast<Component*>(c));
}

/// The RectTransform of a UI object, nullptr otherwise.
inline RectTransform* RectOf(const GameObject* go) {
    return go ? UiCast<RectTransform>(go->transform()) : nullptr;
}

/// The first live component of `go` that is a T.
template <class T>
T* UiFind(const GameObject* go) {
    if (!go) return nullptr;
    for (const auto& c : go->components())
        if (!c->IsDestroying())
            if (T* t = UiCast<T>(c.get())) return t;
    return nullptr;
}

}  // namespace engine::ui_detail
