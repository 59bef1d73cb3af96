#pragma once
// The physics components in one include, and their registration for templates and scenes.

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

/// Registers BoxCollider2D, CircleCollider2D, PolygonCollider2D, EdgeCollider2D and Rigidbody2D
/// with the ComponentRegistry (by those names). Safe to call more than once.
void RegisterPhysicsComponents();

}  // namespace engine
