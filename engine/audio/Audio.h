#pragma once
// The audio service: which backend plays the sounds, and the frame-loop hook that advances it.
//
//   Audio::Init(headless);   // SDL2_mixer, or the silent backend when asked or when no device opens
//   ...                      // AudioSource components play clips
//   Audio::Shutdown();       // at exit
//
// Until Init runs, the first source that plays gets a silent backend, so code and tests that never
// open sound still see sources play and end on time. The backend is advanced once per frame in
// the Render phase by the unscaled frame time (sound ignores Time::timeScale).

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioSource;

class Audio {
public:
    /// Opens the sound output: SDL2_mixer unless `silent`. When no audio device can be opened
    /// (common on servers and CI) the silent backend takes over with one info line. A second Init
    /// replaces the backend; every source stops.
    static void Init(bool silent);
    /// Stops every source and closes the output.
    static void Shutdown();

    /// The backend in use (a silent one is made when Init never ran).
    [[nodiscard]] static AudioBackend& Backend();
    [[nodiscard]] static bool IsSilent() { return Backend().IsSilent(); }

    /// Advances the backend by `realSeconds` and lets sources notice clips that ended.
    static void Update(double realSeconds);

private:
    friend class AudioSource;
    friend class AudioListener;
    static void Register(AudioSource* source);
    static void Unregister(AudioSource* source);
    /// After the listener's volume changed.
    static void ApplyVolumes();
    static void ApplyPauseAll();
};

}  // namespace engine
