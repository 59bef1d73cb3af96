#pragma once
// The overlays that mark vine, lock and key cards. Each is a component on the overlay's own
// object (made from a template by FxControl and hung under the card's "Rot/Card"), and all of
// them answer the one interface the effects use: the overlay object, its moving part, the
// material the effects cut and fade, and its two animation cues.
//
//   Fx_Card_Vine   CoreObj: the object set in the template ("coreObj"); mat: the renderer on
//                  "Img"; Show(): animation trigger "Play" (the vine grows when the card turns up)
//   Fx_Card_Lock   CoreObj and mat: child "Lock_Key" and its renderer; Play(): trigger "Play"
//                  (the lock opens)
//   Fx_Card_Key    CoreObj: child "Lock_Key"; mat: a material only an effect sets
//
// Look-ups are cached as handles; a copy of an overlay (Instantiate) points at its own children.
// Main thread only.

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class GameObject;
class Material;
class Renderer;
}  // namespace engine

namespace Game {

class Fx_Card_Skill {
public:
    virtual ~Fx_Card_Skill() = default;
    /// The overlay's own object.
    [[nodiscard]] virtual engine::GameObject* Game() = 0;
    /// The moving part; nullptr when the overlay has none.
    [[nodiscard]] virtual engine::GameObject* CoreObj() = 0;
    [[nodiscard]] virtual std::shared_ptr<engine::Material> mat() = 0;
    virtual void SetMat(std::shared_ptr<engine::Material> material) = 0;
    virtual void Show() = 0;
    virtual void Play() = 0;

    /// The overlay component on `go`, if any.
    [[nodiscard]] static Fx_Card_Skill* Of(engine::GameObject* go);
    /// Sets a trigger on the first animator at or below `go`; nothing when there is none.
    static void Trigger(engine::GameObject* go, std::string_view trigger);
};

class Fx_Card_Vine final : public engine::ComponentT<Fx_Card_Vine>, public Fx_Card_Skill {
public:
    static constexpr std::string_view kTypeName = "Fx_Card_Vine";

    engine::GameObject* Game() override;
    engine::GameObject* CoreObj() override { return coreObj.Get(); }
    std::shared_ptr<engine::Material> mat() override;
    void SetMat(std::shared_ptr<engine::Material> material) override;
    void Show() override;
    void Play() override {}

    void ReadFields(engine::FieldReader& reader) override;
    void RemapReferences(const Remap& map) override;

    engine::Handle<engine::GameObject> coreObj;
};

class Fx_Card_Lock final : public engine::ComponentT<Fx_Card_Lock>, public Fx_Card_Skill {
public:
    static constexpr std::string_view kTypeName = "Fx_Card_Lock";

    engine::GameObject* Game() override;
    engine::GameObject* CoreObj() override;
    std::shared_ptr<engine::Material> mat() override;
    void SetMat(std::shared_ptr<engine::Material> material) override;
    void Show() override {}
    void Play() override;

    void RemapReferences(const Remap& map) override;

private:
    engine::Handle<engine::GameObject> core;
};

class Fx_Card_Key final : public engine::ComponentT<Fx_Card_Key>, public Fx_Card_Skill {
public:
    static constexpr std::string_view kTypeName = "Fx_Card_Key";

    engine::GameObject* Game() override;
    engine::GameObject* CoreObj() override;
    std::shared_ptr<engine::Material> mat() override { return material; }
    void SetMat(std::shared_ptr<engine::Material> m) override { material = std::move(m); }
    void Show() override {}
    void Play() override {}

    void RemapReferences(const Remap& map) override;

private:
    engine::Handle<engine::GameObject> core;
    std::shared_ptr<engine::Material> material;
};

}  // namespace Game

namespace Game {
/// Registers the overlay components for templates.
void RegisterFxComponents();
}  // namespace Game
