#pragma once
// Object identity and weak handles. Every engine object (game object or component) has a unique
// id and a shared "life" record that is cleared when the object is destroyed, so a Handle tests
// false from then on and nothing ever calls into freed memory.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object;

struct ObjectLife {
    Object* object = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    /// A copy is a new object: new id and life, same name.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;

    [[nodiscard]] uint64_t GetInstanceID() const { return id_; }
    /// A component answers its game object's name, as the original engine does.
    [[nodiscard]] virtual const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }

    /// True once Destroy was asked for (the object still lives until the end of the frame).
    [[nodiscard]] bool IsDestroying() const { return destroying_; }

    [[nodiscard]] const std::shared_ptr<ObjectLife>& life() const { return life_; }

protected:
    void MarkDestroying() { destroying_ = true; }

private:
    friend class GameObject;
    friend class World;
    uint64_t id_;
    std::string name_;
    std::shared_ptr<ObjectLife> life_;
    bool destroying_ = false;
};

/// Weak reference to an engine object. Tests false (and Get() gives nullptr) once the object has
/// been destroyed. Never keep a raw pointer to an object across frames: keep a Handle.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}  // NOLINT: implicit like a pointer
    Handle(T* object) {        // NOLINT: implicit like a pointer
        if (object) {
            life_ = object->life();
            ptr_ = object;
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}  // NOLINT

    [[nodiscard]] T* Get() const { return (life_ && life_->object) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// Same object (or both empty/dead).
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

    void Reset() {
        life_.reset();
        ptr_ = nullptr;
    }

    /// Casts to a derived type; empty when the object is not a U.
    template <class U>
    [[nodiscard]] Handle<U> As() const {
        return Handle<U>(dynamic_cast<U*>(Get()));
    }

private:
    std::shared_ptr<ObjectLife> life_;
    T* ptr_ = nullptr;
};

}  // namespace engine
