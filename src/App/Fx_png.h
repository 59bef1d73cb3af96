#pragma once
// Records the line-drawn vine as numbered PNG frames: on its first frame it plays the vine, then
// saves the main camera's picture every 0.15 s as "Fx_CardVine_<c>.png" in the data folder's
// "Fx_CardVine" folder (c = 1, 2, ...); the K key saves one more with the current number. A frame
// that spans two intervals saves once, under the higher number. A scene carries it with its vine.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/App/Game/Fx_Card_Vine.h"

namespace App {

class Fx_png final : public engine::ComponentT<Fx_png> {
public:
    static constexpr std::string_view kTypeName = "Fx_png";
    static constexpr float kInterval = 0.15f;
    static constexpr std::string_view kFolder = "Fx_CardVine";
    static constexpr std::string_view kPrefix = "Fx_CardVine_";

    void Start() override;
    void Update() override;
    void ReadFields(engine::FieldReader& reader) override;
    void RemapReferences(const Remap& map) override;

    /// Captures the main camera and saves it under the current number.
    void SavePng();

    /// Seconds since the start.
    float t = 0.0f;
    /// Number of the last saved frame.
    int c = 0;
    engine::Handle<Game::Fx_Card_Vine_Old> fx_Card_Vine;
};

/// Registers the developer tools' components (Fx_png and the line-drawn vine) by type name.
void RegisterDevToolsComponents();

}  // namespace App
