/*
 * Captures numbered pictures while a vine animation plays. Update adds up frame time and counts
 * whole intervals; when the count rises, SavePng writes a picture named after it.
 */
#include "src/App/Fx_png.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/util/Mathf.h"
#include "src/App/PngMgr.h"

namespace App {

void Fx_png::Start() {
    if (fx_Card_Vine)
        fx_Card_Vine->Play();
    else
        engine::Log::Warning("Fx_png: no vine to play");
}

void Fx_png::Update() {
    t += engine::Time::deltaTime;
    // At t = 0.31, n is 2. If c is still 0, it jumps to 2 and number 1 is never written.
    const int n = engine::FloatToInt(t / kInterval);
    if (n > c) {
        c = n;
        SavePng();
    }
    // Checked after the interval, so pressing K in a frame that has just saved uses the same new
    // number.
    if (engine::Input::GetKeyDown(engine::KeyCode::K)) SavePng();
}

void Fx_png::SavePng() {
    engine::Log::Info("SavePng");
    auto capture = PngMgr::GetCameraCapture(engine::Camera::main());
    PngMgr::SavePng(capture.get(), std::string(kPrefix) + std::to_string(c), kFolder);
}

void Fx_png::ReadFields(engine::FieldReader& reader) {
    reader.Read("t", t);
    reader.Read("c", c);
    reader.ReadComponentRef("fx_Card_Vine", fx_Card_Vine);
}

void RegisterDevToolsComponents() {
    engine::ComponentRegistry::Register<Fx_png>();
    engine::ComponentRegistry::Register<Game::Fx_Card_Vine_Old>();
}

void Fx_png::RemapReferences(const Remap& map) {
    // Points a copied recorder at the vine that map gives for the old one; a result of another
    // type leaves the handle empty.
    if (fx_Card_Vine) fx_Card_Vine = dynamic_cast<Game::Fx_Card_Vine_Old*>(map.Map(fx_Card_Vine.Get()));
}

}  // namespace App
