/*
 * Supplies the component that template tests put into their trees. Reading fills its fields from
 * the template, and Awake then notes how much of the tree and its references existed at that
 * moment. The notes go both into the instance and into one list shared by all instances, which
 * keeps the order of waking.
 */
#pragma once
// A component with one field of each kind templates carry, which records what it saw at Awake.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine::test {

class Probe final : public ComponentT<Probe> {
public:
    // This is the string templates write as "type" to get this component.
    static constexpr std::string_view kTypeName = "TestProbe";

    std::string label;
    std::string type;  // named like the entry's own key: only settable under "fields"
    float speed = 0.0f;
    std::vector<int> counts;
    Handle<GameObject> target;
    Handle<Probe> peer;
    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<Material> material;
    std::shared_ptr<AudioClip> clip;

    // What Awake saw.
    bool awoken = false;
    // CountTree returns at least 1, so -1 can only mean that Awake has not run.
    int treeSizeAtAwake = -1;
    bool targetSetAtAwake = false;

    struct AwakeRecord {
        std::string label;
        int treeSize;
    };
    // The list is created on first use and outlives the probes. It comes back by reference, so a
    // caller can also empty it; otherwise records add up across trees.
    static std::vector<AwakeRecord>& Awakes() {
        static std::vector<AwakeRecord> awakes;
        return awakes;
    }

    // A key that is not read here is reported as an unknown field, so a new member needs its line
    // here too.
    void ReadFields(FieldReader& f) override {
        f.Read("label", label);
        f.Read("type", type);
        f.Read("speed", speed);
        f.Read("counts", counts);
        f.ReadObject("target", target);
        f.ReadComponentRef("peer", peer);
        f.ReadAsset("sprite", sprite);
        f.ReadAsset("material", material);
        f.ReadAsset("clip", clip);
    }

    void Awake() override {
        awoken = true;
        // Counting starts at the topmost node, not at this one, so nodes still missing anywhere in
        // the tree show up.
        treeSizeAtAwake = CountTree(transform()->root());
        targetSetAtAwake = static_cast<bool>(target);
        Awakes().push_back({label, treeSizeAtAwake});
    }

    // Counts the node itself plus everything beneath it, inactive nodes included. The argument
    // must not be null.
    static int CountTree(Transform* t) {
        int n = 1;
        for (int i = 0; i < t->childCount(); ++i) n += CountTree(t->GetChild(i));
        return n;
    }
};

// Has to run before a template using the type is instantiated, or the entry is reported as an
// unknown component type.
inline void RegisterTestComponents() {
    ComponentRegistry::Register<Probe>();
}

}  // namespace engine::test
