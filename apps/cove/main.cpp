#include "engine/core/Core.h"

int main() {
    engine::SceneManager::RegisterScene("Empty", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Empty");
    engine::Engine::Instance().RunFrames(1);
    return 0;
}
