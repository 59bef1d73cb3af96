/*
 * Gives each object, copies included, the next id and its own life record, which the destructor
 * clears for remaining Handles.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
uint64_t g_nextId = 1;
}

Object::Object() : id_(g_nextId++), life_(std::make_shared<ObjectLife>()) {
    life_->object = this;
}

Object::Object(const Object& other)
    : id_(g_nextId++), name_(other.name_), life_(std::make_shared<ObjectLife>()) {
    life_->object = this;
}

Object::~Object() {
    life_->object = nullptr;
}

}  // namespace engine
