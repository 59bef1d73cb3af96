#pragma once
// The listener: a global volume that scales every source, and a global pause that holds every
// source still (their own play and pause state unchanged, isPlaying stays true). A scene's camera
// carries an AudioListener component, as scene files expect; the settings are static and do not
// depend on it.

#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class AudioListener final : public ComponentT<AudioListener> {
public:
    static constexpr std::string_view kTypeName = "AudioListener";

    /// 0..1, 1 at start (and after Engine::Reset).
    [[nodiscard]] static float volume();
    static void SetVolume(float volume);
    [[nodiscard]] static bool pause();
    static void SetPause(bool paused);
};

}  // namespace engine
