/*
 * Forwards a component's name, transform and tag to its game object, with fallbacks while it has
 * none, and turns changes of the enabled flag into World activation calls.
 */
#include "engine/core/Component.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

const std::string& Component::name() const {
    return gameObject_ ? gameObject_->name() : Object::name();
}

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::tag() const {
    static const std::string kUntagged = "Untagged";
    return gameObject_ ? gameObject_->tag() : kUntagged;
}

bool Component::CompareTag(std::string_view t) const {
    return tag() == t;
}

void Component::SetEnabled(bool enabled) {
    if (!CanDisable() || enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored here, so a component switched while unattached or on an inactive
    // object keeps the choice without World being called.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || IsDestroying()) return;
    if (enabled)
        World::Instance().Activate(this);
    else
        World::Instance().Deactivate(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

}  // namespace engine
