#pragma once
// The tie between a physics component and its record in the physics world. A copied component
// (Instantiate) is not in the world yet, so the tie copies as empty.

namespace engine::physics {

struct ColliderEntry;
struct BodyEntry;

template <class Entry>
class WorldLink {
public:
    WorldLink() = default;
    WorldLink(const WorldLink&) {}
    WorldLink& operator=(const WorldLink&) { return *this; }

    [[nodiscard]] Entry* get() const { return entry_; }
    void set(Entry* entry) { entry_ = entry; }

private:
    Entry* entry_ = nullptr;
};

}  // namespace engine::physics
