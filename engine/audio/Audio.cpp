/*
 * Owns the one audio backend and the list of live sources, and ties both to the engine's frame
 * loop. Init installs a backend, or Backend does on first need, and Update then advances it before
 * the sources look for finished voices. Shutdown makes the sources forget their voices before the
 * backend goes, because the next backend would not know those numbers.
 */
#include "engine/audio/Audio.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Singletons.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

struct AudioState {
    std::unique_ptr<AudioBackend> backend;
    SystemId system = 0;
    bool resetHookAdded = false;
    bool singletonAdded = false;  // since the last SingletonRegistry::ResetAll
    std::vector<AudioSource*> sources;
};

// Never destroyed: sources owned by static scenes may unregister during exit.
AudioState& State() {
    static AudioState* state = new AudioState();
    return *state;
}

// Passes the listener's current pause on, since a new backend has not been told of it. The frame
// system is added only while system is 0, so replacing a backend can't make time advance twice per
// frame.
void Install(std::unique_ptr<AudioBackend> backend) {
    AudioState& s = State();
    s.backend = std::move(backend);
    s.backend->SetPauseAll(AudioListener::pause());
    if (s.system == 0)
        s.system = Engine::Instance().AddSystem(Phase::Render, "audio",
                                                [] { Audio::Update(Time::unscaledDeltaTime); });
    // Tests reset every singleton between cases: the next case starts with no backend.
    if (!s.singletonAdded) {
        s.singletonAdded = true;
        SingletonRegistry::Add([] {
            State().singletonAdded = false;
            Audio::Shutdown();
        });
    }
    // Unlike singletonAdded, this flag is never cleared, so the hook is added once per process.
    if (!s.resetHookAdded) {
        s.resetHookAdded = true;
        Engine::Instance().AddResetHook([] {
            AudioListener::SetVolume(1.0f);
            AudioListener::SetPause(false);
        });
    }
}

}  // namespace

void Audio::Init(bool silent) {
    // The old backend is gone before a new one opens, so two never exist at once.
    Shutdown();
    if (silent) {
        Install(std::make_unique<SilentAudioBackend>());
        return;
    }
    std::string error;
    if (auto sdl = SdlAudioBackend::Open(error)) {
        Install(std::move(sdl));
        return;
    }
    Log::Info("Audio: no audio device (", error, "); playing silently");
    Install(std::make_unique<SilentAudioBackend>());
}

void Audio::Shutdown() {
    AudioState& s = State();
    if (!s.backend) return;
    for (AudioSource* source : s.sources) source->DropVoices();
    s.backend.reset();
    if (s.system != 0) {
        Engine::Instance().RemoveSystem(s.system);
        s.system = 0;
    }
}

AudioBackend& Audio::Backend() {
    AudioState& s = State();
    if (!s.backend) Install(std::make_unique<SilentAudioBackend>());
    return *s.backend;
}

void Audio::Update(double realSeconds) {
    AudioState& s = State();
    if (!s.backend) return;
    // Advancing first lets Refresh see a clip that ends in this frame as inactive at once.
    s.backend->Update(realSeconds);
    // Refresh never adds or removes sources, so the list is stable here.
    for (AudioSource* source : s.sources) source->Refresh();
}

void Audio::Register(AudioSource* source) {
    State().sources.push_back(source);
}

void Audio::Unregister(AudioSource* source) {
    std::erase(State().sources, source);
}

// Sources that hold no voice return early, so this never creates a backend.
void Audio::ApplyVolumes() {
    for (AudioSource* source : State().sources) source->ApplyVolume();
}

void Audio::ApplyPauseAll() {
    AudioState& s = State();
    // Without a backend nothing is lost: Install reads the listener's pause later.
    if (s.backend) s.backend->SetPauseAll(AudioListener::pause());
}

}  // namespace engine
