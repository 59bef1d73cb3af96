#pragma once
// Sending an event to an object: every active and enabled component of it that implements the
// handler interface is called, in component order. Handlers may deactivate or destroy objects
// (the walk holds handles, never raw pointers across calls). A handler that throws is logged.
//
//   ExecuteEvents::Execute(go, data, &IPointerClickHandler::OnPointerClick);
//   GameObject* h = ExecuteEvents::GetEventHandler<IDragHandler>(go);  // go or its first parent that handles
//   it

#include <exception>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UiCast.h"

namespace engine::ExecuteEvents {

template <class H>
[[nodiscard]] bool CanHandle(const GameObject* go) {
    if (!go || !go->activeInHierarchy()) return false;
    for (const auto& c : go->components())
        if (!c->IsDestroying() && ui_detail::UiCast<H>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

/// True when some component handled the event.
template <class H, class D>
bool Execute(GameObject* target, D& data, void (H::*method)(D&)) {
    if (!target || !target->activeInHierarchy()) return false;
    std::vector<Handle<Component>> handlers;
    for (const auto& c : target->components())
        if (!c->IsDestroying() && ui_detail::UiCast<H>(c.get()) && c->isActiveAndEnabled())
            handlers.emplace_back(c.get());
    for (auto& h : handlers) {
        Component* c = h.Get();
        if (!c || c->IsDestroying() || !c->isActiveAndEnabled()) continue;
        try {
            (ui_detail::UiCast<H>(c)->*method)(data);
        } catch (const std::exception& e) {
            Log::Error("UI event handler on '", c->gameObject() ? c->gameObject()->name() : "",
                       "' threw: ", e.what());
        }
    }
    return !handlers.empty();
}

/// The object itself or its nearest parent that handles H; nullptr when none.
template <class H>
[[nodiscard]] GameObject* GetEventHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->parent())
        if (CanHandle<H>(g)) return g;
    return nullptr;
}

/// Sends the event to GetEventHandler<H>(root); returns the object that handled it, or nullptr.
template <class H, class D>
GameObject* ExecuteHierarchy(GameObject* root, D& data, void (H::*method)(D&)) {
    GameObject* target = GetEventHandler<H>(root);
    if (!target) return nullptr;
    Handle<GameObject> keep(target);
    Execute(target, data, method);
    return keep.Get();
}

}  // namespace engine::ExecuteEvents
