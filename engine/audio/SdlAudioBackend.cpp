/*
 * Maps voice numbers onto SDL_mixer channels: a voice is an index into voices_ and also its
 * channel number. A caller acquires a voice, plays clips on it and releases it; calls with a
 * number not in use do nothing or return null, zero or false. Play stops the channel, fetches the
 * clip as device bytes, points a chunk at the start position and passes it to StartChannel. The
 * audio thread then reads those bytes, so the voice shares ownership of them until Stop has halted
 * the channel.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// A request only: the mixer may open the device with another rate or channel count, so everything
// later uses what Mix_QuerySpec reports.
constexpr int kFrequency = 44100;
// 1024 frames at 44100 Hz last about 23 ms. The mixer consumes sound in blocks, so Position
// advances in steps of about that size.
constexpr int kChunkFrames = 1024;
constexpr int kFirstChannels = 16;

// Runs on the audio thread inside the mixer's lock: counts, touches nothing else.
void CountConsumed(int /*channel*/, void* /*stream*/, int len, void* counter) {
    if (len > 0) static_cast<std::atomic<uint64_t>*>(counter)->fetch_add(static_cast<uint64_t>(len));
}
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkFrames) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0) {
        error = "the mixer reports no usable output format";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(frequency, format, channels));
}

// For 16-bit stereo, frameBytes_ is 16 / 8 * 2 = 4; chunk offsets and clip lengths are counted in
// whole frames of this size.
SdlAudioBackend::SdlAudioBackend(int frequency, uint16_t format, int channels)
    : frequency_(frequency),
      format_(format),
      channels_(channels),
      frameBytes_(SDL_AUDIO_BITSIZE(format) / 8u * static_cast<size_t>(channels)) {
    const int got = Mix_AllocateChannels(kFirstChannels);
    // Each state is allocated on its own because the mixer keeps pointers to its chunk and its
    // consumed counter, which must not move when voices_ grows.
    for (int i = 0; i < got; ++i) voices_.push_back(std::make_unique<VoiceState>());
}

SdlAudioBackend::~SdlAudioBackend() {
    // Halting first: no channel reads a chunk whose bytes are freed below.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlAudioBackend::VoiceState* SdlAudioBackend::Find(Voice voice) {
    if (voice < 0 || static_cast<size_t>(voice) >= voices_.size() || !voices_[voice]->inUse) return nullptr;
    return voices_[voice].get();
}

const SdlAudioBackend::VoiceState* SdlAudioBackend::Find(Voice voice) const {
    return const_cast<SdlAudioBackend*>(this)->Find(voice);
}

AudioBackend::Voice SdlAudioBackend::AcquireVoice() {
    for (size_t i = 0; i < voices_.size(); ++i)
        if (!voices_[i]->inUse) {
            voices_[i]->inUse = true;
            return static_cast<Voice>(i);
        }
    // Every voice is taken: double the channels up to kMaxVoices, so 16 become 32, then 64. At
    // 256, want equals had, the mixer is not asked, and got = 0 leads to the refusal below.
    const size_t had = voices_.size();
    const int want = std::min(std::max(static_cast<int>(had) * 2, kFirstChannels), kMaxVoices);
    const int got = static_cast<int>(had) < want ? Mix_AllocateChannels(want) : 0;
    if (got <= static_cast<int>(had)) {
        Log::Warning("Audio: all ", had, " mixer channels are in use");
        return kNoVoice;
    }
    while (voices_.size() < static_cast<size_t>(got)) voices_.push_back(std::make_unique<VoiceState>());
    voices_[had]->inUse = true;
    return static_cast<Voice>(had);
}

void SdlAudioBackend::ReleaseVoice(Voice voice) {
    VoiceState* v = Find(voice);
    if (!v) return;
    // Must run while inUse is still set, because Stop looks the voice up through Find and would
    // otherwise leave the channel playing. The resets below give the next owner default volume and
    // no pause.
    Stop(voice);
    v->inUse = false;
    v->volume = 1.0f;
    v->paused = false;
}

std::shared_ptr<const SdlAudioBackend::Bytes> SdlAudioBackend::DeviceBytes(
    const std::shared_ptr<const AudioClip>& clip) {
    auto it = cache_.find(clip.get());
    if (it != cache_.end() && it->second.clip.lock() == clip) return it->second.bytes;
    // Forget copies of clips that are gone (a new clip may reuse an old one's address).
    std::erase_if(cache_, [](const auto& entry) { return entry.second.clip.expired(); });

    const auto samples = clip->data();
    std::span<const uint8_t> in(reinterpret_cast<const uint8_t*>(samples.data()), samples.size_bytes());
    auto bytes = std::make_shared<Bytes>();
    std::string error;
    if (!audio_detail::ConvertPcm(in, AUDIO_S16SYS, clip->channels(), clip->frequency(), format_, channels_,
                                  frequency_, *bytes, error)) {
        Log::Warning("Audio: cannot convert \"", clip->name(), "\" for the device: ", error);
        bytes->clear();
    }
    // Drops a trailing partial frame: with 4-byte frames, 4099 bytes become 4096. The offsets in
    // Play and the length in Position rely on whole frames.
    bytes->resize(bytes->size() / frameBytes_ * frameBytes_);
    // A failed conversion is cached too, as empty bytes: the warning is not repeated while the
    // clip lives, and Play finds zero frames and ends at once.
    cache_[clip.get()] = CachedClip{clip, bytes};
    return bytes;
}

void SdlAudioBackend::Play(Voice voice, std::shared_ptr<const AudioClip> clip, double fromSeconds, bool loop,
                           bool paused) {
    VoiceState* v = Find(voice);
    if (!v) return;
    Stop(voice);
    v->paused = paused;
    v->loop = loop;
    if (!clip) return;
    auto bytes = DeviceBytes(clip);
    const size_t frames = bytes->size() / frameBytes_;
    const double from = std::isfinite(fromSeconds) ? std::max(fromSeconds, 0.0) : 0.0;
    // With 4-byte frames at 44100 Hz, 0.5 s is frame 22050, byte offset 88200. startSeconds is
    // computed back from the rounded frame, so Position agrees with what is heard.
    const size_t startFrame = std::min(static_cast<size_t>(std::llround(from * frequency_)), frames);
    if (startFrame >= frames) return;  // nothing left to play: ends at once

    v->clip = std::move(clip);
    // Keeps the bytes under the chunk alive. Position also takes the clip's length from them, even
    // when the rotated copy is what plays.
    v->clipBytes = bytes;
    v->startSeconds = static_cast<double>(startFrame) / frequency_;
    const size_t offset = startFrame * frameBytes_;
    if (loop && offset > 0) {
        // The rest of the clip followed by its beginning, looped, sounds exactly like the clip
        // looped from here, with no gap at the wrap.
        auto rotated = std::make_shared<Bytes>(bytes->size());
        // For a ten-frame clip started at frame 7, this copies frames 7 to 9 and the next line
        // adds 0 to 6.
        std::memcpy(rotated->data(), bytes->data() + offset, bytes->size() - offset);
        std::memcpy(rotated->data() + (bytes->size() - offset), bytes->data(), offset);
        v->rotated = rotated;
        v->chunk.abuf = const_cast<Uint8*>(rotated->data());
        v->chunk.alen = static_cast<Uint32>(rotated->size());
    } else {
        v->chunk.abuf = const_cast<Uint8*>(bytes->data() + offset);
        v->chunk.alen = static_cast<Uint32>(bytes->size() - offset);
    }
    v->chunk.allocated = 0;  // our bytes: the mixer must never free them
    v->chunk.volume = MIX_MAX_VOLUME;
    StartChannel(voice, *v);
}

void SdlAudioBackend::StartChannel(Voice voice, VoiceState& v) {
    // A voice started during a global pause must be held from the start, since SetPauseAll acts
    // only on voices active when it is called.
    const bool held = v.paused || pauseAll_;
    // The channel is idle here, so effects registered now survive the start (starting a busy
    // channel would drop them). A failed start can leave the counter registered: clear first.
    Mix_UnregisterAllEffects(voice);
    v.consumed.store(0);
    Mix_RegisterEffect(voice, CountConsumed, nullptr, &v.consumed);
    Mix_Volume(voice, held ? 0 : MixerVolume(v.volume));
    if (Mix_PlayChannel(voice, &v.chunk, v.loop ? -1 : 0) < 0) {
        Log::Warning("Audio: cannot play \"", v.clip->name(), "\": ", Mix_GetError());
        Mix_HaltChannel(voice);
        v.clip.reset();
        v.clipBytes.reset();
        v.rotated.reset();
        return;
    }
    v.active = true;
    if (held) {
        // Started silent and paused at once, so not even the first mixed block is heard.
        Mix_Pause(voice);
        Mix_Volume(voice, MixerVolume(v.volume));
    }
}

void SdlAudioBackend::Stop(Voice voice) {
    VoiceState* v = Find(voice);
    if (!v) return;
    Mix_HaltChannel(voice);
    v->active = false;
    v->clip.reset();
    v->clipBytes.reset();
    v->rotated.reset();
    v->chunk = Mix_Chunk{};
}

void SdlAudioBackend::ApplyPause(Voice voice, const VoiceState& v) {
    if (!v.active) return;
    // The two pauses are independent: lifting one resumes the channel only if the other is not
    // set.
    if (v.paused || pauseAll_)
        Mix_Pause(voice);
    else
        Mix_Resume(voice);
}

void SdlAudioBackend::SetPaused(Voice voice, bool paused) {
    VoiceState* v = Find(voice);
    if (!v || v->paused == paused) return;
    v->paused = paused;
    ApplyPause(voice, *v);
}

void SdlAudioBackend::SetPauseAll(bool paused) {
    if (pauseAll_ == paused) return;
    pauseAll_ = paused;
    for (size_t i = 0; i < voices_.size(); ++i)
        if (voices_[i]->inUse) ApplyPause(static_cast<Voice>(i), *voices_[i]);
}

void SdlAudioBackend::SetLoop(Voice voice, bool loop) {
    VoiceState* v = Find(voice);
    if (!v || v->loop == loop) return;
    if (!IsActive(voice)) {
        v->loop = loop;
        return;
    }
    // A mixer channel's loop count is fixed when it starts: restart where it is now.
    const double at = Position(voice);
    // Play first stops the voice, which resets v->clip; this copy carries the clip across that.
    auto clip = v->clip;
    Play(voice, std::move(clip), at, loop, v->paused);
}

int SdlAudioBackend::MixerVolume(float volume) {
    // Written as a negation so that NaN also gives silence. Other values scale to MIX_MAX_VOLUME
    // (128): 0.5 becomes 64.
    if (!(volume > 0.0f)) return 0;
    return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

void SdlAudioBackend::SetVolume(Voice voice, float volume) {
    VoiceState* v = Find(voice);
    if (!v) return;
    v->volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    Mix_Volume(voice, MixerVolume(v->volume));
}

bool SdlAudioBackend::ChannelPlaying(Voice voice, const VoiceState& v) const {
    // Mix_Playing also reports a paused channel as playing, so a paused voice stays active and
    // Update does not mistake it for a finished one.
    return v.active && Mix_Playing(voice) != 0;
}

bool SdlAudioBackend::IsActive(Voice voice) const {
    const VoiceState* v = Find(voice);
    return v && ChannelPlaying(voice, *v);
}

bool SdlAudioBackend::IsPaused(Voice voice) const {
    const VoiceState* v = Find(voice);
    return v && v->paused;
}

double SdlAudioBackend::Position(Voice voice) const {
    const VoiceState* v = Find(voice);
    if (!v || !ChannelPlaying(voice, *v) || !v->clip) return 0.0;
    const double length = static_cast<double>(v->clipBytes->size() / frameBytes_) / frequency_;
    const double played = static_cast<double>(v->consumed.load() / frameBytes_) / frequency_;
    const double at = v->startSeconds + played;
    if (length <= 0.0) return 0.0;
    // A looping 10 s clip started at 7 s is at 12 mod 10 = 2 s after 5 s of output. Without
    // looping the result is capped at the length.
    return v->loop ? std::fmod(at, length) : std::min(at, length);
}

float SdlAudioBackend::Volume(Voice voice) const {
    const VoiceState* v = Find(voice);
    return v ? v->volume : 0.0f;
}

size_t SdlAudioBackend::ActiveVoiceCount() const {
    size_t n = 0;
    for (size_t i = 0; i < voices_.size(); ++i)
        if (voices_[i]->inUse && ChannelPlaying(static_cast<Voice>(i), *voices_[i])) ++n;
    return n;
}

void SdlAudioBackend::Update(double /*realSeconds*/) {
    // Let go of the clips of channels that finished on their own.
    for (size_t i = 0; i < voices_.size(); ++i) {
        VoiceState& v = *voices_[i];
        if (v.active && Mix_Playing(static_cast<int>(i)) == 0) Stop(static_cast<Voice>(i));
    }
}

}  // namespace engine
