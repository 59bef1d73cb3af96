/*
 * Gives the effects one way to reach the parts of three different card overlays. Of finds the
 * interface on an object, and the calls made through it look up child renderers by path or set an
 * animator trigger. Missing objects, children, renderers or animators give nullptr or do nothing,
 * so callers must check what they get back. The lock and key cache their moving part in a handle,
 * the vine reads its own from the template, and RemapReferences keeps these handles right in
 * copies.
 */
#include "src/App/Game/Fx_Card_Skill.h"

#include "engine/animation/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiUtil.h"

namespace Game {
namespace {

engine::Renderer* RendererAt(engine::GameObject* root, std::string_view path) {
    auto* t = root ? root->transform()->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<engine::Renderer>() : nullptr;
}

// Searches only while the handle is empty or its object is gone. A failed search leaves the cache
// empty, so the next call tries again.
engine::GameObject* ChildObject(engine::GameObject* root, engine::Handle<engine::GameObject>& cache,
                                std::string_view path) {
    if (!cache && root)
        if (auto* t = root->transform()->Find(path)) cache = t->gameObject();
    return cache.Get();
}

}  // namespace

Fx_Card_Skill* Fx_Card_Skill::Of(engine::GameObject* go) {
    // Asks for the interface type, so one call finds a vine, lock or key overlay without the
    // caller knowing which.
    return go ? go->GetComponent<Fx_Card_Skill>() : nullptr;
}

void Fx_Card_Skill::Trigger(engine::GameObject* go, std::string_view trigger) {
    if (!go) return;
    if (auto* animator = go->GetComponentInChildren<engine::Animator>(true)) animator->SetTrigger(trigger);
}

// ---------------------------------------------------------------- vine

engine::GameObject* Fx_Card_Vine::Game() {
    return gameObject();
}

std::shared_ptr<engine::Material> Fx_Card_Vine::mat() {
    // The renderer is looked up on each call and not cached, so this handle needs no remapping in
    // a copy.
    auto* r = RendererAt(gameObject(), "Img");
    return r ? r->material() : nullptr;
}

void Fx_Card_Vine::SetMat(std::shared_ptr<engine::Material> material) {
    // Without a renderer on "Img" the material is dropped silently, and mat() goes on returning
    // nullptr.
    if (auto* r = RendererAt(gameObject(), "Img")) r->SetMaterial(std::move(material));
}

void Fx_Card_Vine::Show() {
    Trigger(gameObject(), "Play");
}

void Fx_Card_Vine::ReadFields(engine::FieldReader& reader) {
    // CoreObj returns just this handle and has no path look-up to fall back on, unlike the lock
    // and key.
    reader.ReadObject("coreObj", coreObj);
}

void Fx_Card_Vine::RemapReferences(const Remap& map) {
    engine::Component::RemapReferences(map);
    engine::RemapHandle(coreObj, map);
}

// ---------------------------------------------------------------- lock

engine::GameObject* Fx_Card_Lock::Game() {
    return gameObject();
}

engine::GameObject* Fx_Card_Lock::CoreObj() {
    return ChildObject(gameObject(), core, "Lock_Key");
}

std::shared_ptr<engine::Material> Fx_Card_Lock::mat() {
    auto* r = RendererAt(gameObject(), "Lock_Key");
    return r ? r->material() : nullptr;
}

void Fx_Card_Lock::SetMat(std::shared_ptr<engine::Material> material) {
    if (auto* r = RendererAt(gameObject(), "Lock_Key")) r->SetMaterial(std::move(material));
}

void Fx_Card_Lock::Play() {
    Trigger(gameObject(), "Play");
}

void Fx_Card_Lock::RemapReferences(const Remap& map) {
    engine::Component::RemapReferences(map);
    // The cache may already be filled when the overlay is copied. ChildObject accepts any live
    // handle, so without this step the copy would keep returning the original's part.
    engine::RemapHandle(core, map);
}

// ---------------------------------------------------------------- key

engine::GameObject* Fx_Card_Key::Game() {
    return gameObject();
}

engine::GameObject* Fx_Card_Key::CoreObj() {
    return ChildObject(gameObject(), core, "Lock_Key");
}

void Fx_Card_Key::RemapReferences(const Remap& map) {
    engine::Component::RemapReferences(map);
    engine::RemapHandle(core, map);
}

}  // namespace Game

namespace Game {

void RegisterFxComponents() {
    // Each concrete overlay needs its own line here; the Fx_Card_Skill interface is not a
    // component and is not registered.
    engine::ComponentRegistry::Register<Fx_Card_Vine>();
    engine::ComponentRegistry::Register<Fx_Card_Lock>();
    engine::ComponentRegistry::Register<Fx_Card_Key>();
}

}  // namespace Game
