#pragma once
// Small helpers shared by the UI components.

#include "engine/core/Component.h"

namespace engine {

/// After Instantiate: points a handle at the copy of its target when the target was copied too.
template <class T>
void RemapHandle(Handle<T>& handle, const Component::Remap& map) {
    if (T* p = handle.Get()) handle = Handle<T>(dynamic_cast<T*>(map.Map(p)));
}

}  // namespace engine
