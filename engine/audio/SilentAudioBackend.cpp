/*
 * Simulates playback with a clock instead of a device. Play records the clip's length and start
 * position in a slot, Update moves the active, unpaused slots forward, and the queries read the
 * result. A voice is an index into slots_; released slots are reused, and calls with a number not
 * in use change nothing.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

SilentAudioBackend::Slot* SilentAudioBackend::Find(Voice voice) {
    if (voice < 0 || static_cast<size_t>(voice) >= slots_.size() || !slots_[voice].inUse) return nullptr;
    // Points into slots_, so it is valid only until AcquireVoice grows the vector.
    return &slots_[voice];
}

const SilentAudioBackend::Slot* SilentAudioBackend::Find(Voice voice) const {
    return const_cast<SilentAudioBackend*>(this)->Find(voice);
}

AudioBackend::Voice SilentAudioBackend::AcquireVoice() {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (!slots_[i].inUse) {
            slots_[i] = Slot{};
            slots_[i].inUse = true;
            return static_cast<Voice>(i);
        }
    slots_.push_back(Slot{});
    slots_.back().inUse = true;
    return static_cast<Voice>(slots_.size() - 1);
}

void SilentAudioBackend::ReleaseVoice(Voice voice) {
    if (Slot* s = Find(voice)) *s = Slot{};
}

void SilentAudioBackend::Play(Voice voice, std::shared_ptr<const AudioClip> clip, double fromSeconds,
                              bool loop, bool paused) {
    Slot* s = Find(voice);
    if (!s) return;
    s->clip = std::move(clip);
    s->length = s->clip ? s->clip->lengthSeconds() : 0.0;
    // A negative or non-finite start becomes 0 and one past the end becomes the length, which
    // leaves the voice inactive even when looping.
    s->position = std::clamp(std::isfinite(fromSeconds) ? fromSeconds : 0.0, 0.0, s->length);
    s->loop = loop;
    s->paused = paused;
    // Nothing to play (no clip, empty clip, or started at its very end) ends at once.
    s->active = s->length > 0.0 && s->position < s->length;
    if (!s->active) s->clip.reset();
}

void SilentAudioBackend::Stop(Voice voice) {
    if (Slot* s = Find(voice)) {
        s->active = false;
        s->paused = false;
        s->position = 0.0;
        s->clip.reset();
    }
}

void SilentAudioBackend::SetPaused(Voice voice, bool paused) {
    if (Slot* s = Find(voice)) s->paused = paused;
}

void SilentAudioBackend::SetLoop(Voice voice, bool loop) {
    // Needs no restart: Update reads the flag when the position next reaches the end.
    if (Slot* s = Find(voice)) s->loop = loop;
}

void SilentAudioBackend::SetVolume(Voice voice, float volume) {
    if (Slot* s = Find(voice)) s->volume = volume;
}

bool SilentAudioBackend::IsActive(Voice voice) const {
    const Slot* s = Find(voice);
    return s && s->active;
}

bool SilentAudioBackend::IsPaused(Voice voice) const {
    const Slot* s = Find(voice);
    return s && s->paused;
}

double SilentAudioBackend::Position(Voice voice) const {
    const Slot* s = Find(voice);
    return s && s->active ? s->position : 0.0;
}

float SilentAudioBackend::Volume(Voice voice) const {
    const Slot* s = Find(voice);
    return s ? s->volume : 0.0f;
}

size_t SilentAudioBackend::ActiveVoiceCount() const {
    return static_cast<size_t>(
        std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.active; }));
}

void SilentAudioBackend::Update(double realSeconds) {
    // The negated test rejects NaN along with zero and negative steps; an infinite step would make
    // fmod return NaN.
    if (pauseAll_ || !(realSeconds > 0.0) || !std::isfinite(realSeconds)) return;
    for (Slot& s : slots_) {
        if (!s.active || s.paused) continue;
        s.position += realSeconds;
        if (s.position < s.length) continue;
        if (s.loop) {
            // With a 2 s clip at 1.5 s, a 5 s step gives 6.5 mod 2 = 0.5, so several wraps in one
            // step work. Active slots have a length above 0, so the divisor is not zero.
            s.position = std::fmod(s.position, s.length);
        } else {
            s.active = false;
            s.position = 0.0;
            s.clip.reset();
        }
    }
}

}  // namespace engine
