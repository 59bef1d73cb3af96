/*
 * Keeps the global volume and pause as plain statics, and tells Audio only when a value really
 * changes.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

namespace {
float g_volume = 1.0f;
bool g_pause = false;
}  // namespace

ENGINE_REGISTER_COMPONENT(AudioListener);

float AudioListener::volume() {
    return g_volume;
}

void AudioListener::SetVolume(float volume) {
    // Clamping NaN would leave NaN, so non-finite input becomes silence.
    const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (v == g_volume) return;
    // Store first: the sources read this value back during ApplyVolumes.
    g_volume = v;
    Audio::ApplyVolumes();
}

bool AudioListener::pause() {
    return g_pause;
}

void AudioListener::SetPause(bool paused) {
    if (paused == g_pause) return;
    g_pause = paused;
    Audio::ApplyPauseAll();
}

}  // namespace engine
