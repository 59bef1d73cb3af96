/*
 * Checks how the audio system picks its backend and that sources behave alike on both. The first
 * group calls Audio::Init itself, under an SDL driver variable set for the test, and looks at the
 * backend, the log and the running sources. The second group is parameterised: its fixture starts
 * either the silent backend or the mixer on SDL's dummy device, then the same cases run on each.
 * Time passes differently there, by simulated frames or by the wall clock, and the fixture's
 * advance helpers hide that. The driver variable has to be set before Init, because SDL reads it
 * while opening audio.
 */
#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "AudioTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Core.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // Keeps the name as a bare pointer, so it must outlive the object; the string literals used
    // here do. The old value is copied into a string, since setenv may invalidate what getenv
    // returned.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly over a newer value.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    // Empty means the variable was not set at all, which differs from being set to an empty text.
    // The destructor then unsets it.
    std::optional<std::string> old_;
};

class AudioInitTest : public test::EngineTest {};

TEST_F(AudioInitTest, SilentWhenAskedAndWithoutInit) {
    EXPECT_EQ(Audio::Backend().Name(), "silent");  // made on first use
    Audio::Init(true);
    EXPECT_TRUE(Audio::IsSilent());
}

TEST_F(AudioInitTest, OpensTheMixerOnTheDummyDevice) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    LogCapture log;
    Audio::Init(false);
    EXPECT_EQ(Audio::Backend().Name(), "sdl2_mixer");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioInitTest, NoDeviceMeansSilenceWithOneInfoLineNotFailure) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
    LogCapture log;
    Audio::Init(false);
    EXPECT_TRUE(Audio::IsSilent());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
    EXPECT_TRUE(log.Contains("no audio device"));

    // And the silent backend plays as usual.
    AudioSource source;
    source.SetClip(test::MakeClip("fx", 0.1));
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    // Twice the clip's length of 0.1 s, so the sound must have ended by then.
    Engine::Instance().RunSeconds(0.2);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioInitTest, InitAgainReplacesTheBackendAndStopsSources) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    AudioSource source;
    source.SetClip(test::MakeClip("bgm", 1.0));
    source.SetLoop(true);
    // The sequence covers mixer to silent and silent to mixer. The source loops, so it can't run
    // out by itself: when it stops playing, Init has stopped it.
    for (bool silent : {false, true, false}) {
        SCOPED_TRACE(silent);
        source.Play();
        ASSERT_TRUE(source.isPlaying());
        Audio::Init(silent);
        EXPECT_EQ(Audio::IsSilent(), silent);
        EXPECT_FALSE(source.isPlaying());
    }
}

TEST_F(AudioInitTest, MixerRefusesVoicesPastItsChannelLimitWithAWarning) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    Audio::Init(false);
    ASSERT_FALSE(Audio::IsSilent());
    AudioSource source;
    auto clip = test::MakeClip("fx", 2.0);
    LogCapture log;
    const int extra = 5;
    // The 2 s clip keeps early voices from ending while the loop still adds more. The last 5
    // requests find no channel, and each must log one warning. The voices belong to one source, so
    // a single Stop brings the count to zero.
    for (int i = 0; i < SdlAudioBackend::kMaxVoices + extra; ++i) source.PlayOneShot(clip, 0.01f);
    EXPECT_EQ(Audio::Backend().ActiveVoiceCount(), static_cast<size_t>(SdlAudioBackend::kMaxVoices));
    EXPECT_EQ(log.Count(LogLevel::Warning), static_cast<size_t>(extra));
    source.Stop();
    EXPECT_EQ(Audio::Backend().ActiveVoiceCount(), 0u);
}

// The same behaviour on both backends. The mixer backend runs on the dummy device, which consumes
// sound in real time, so its cases wait on the wall clock (with generous bounds).
class AudioBackendTest : public test::EngineTest, public ::testing::WithParamInterface<bool> {
protected:
    // The base fixture goes first, then Init replaces whatever backend was there. The assert ends
    // the setup if the mixer fell back to silence, as the mixer cases would otherwise test the
    // wrong backend.
    void SetUp() override {
        test::EngineTest::SetUp();
        Audio::Init(silent());
        ASSERT_EQ(Audio::IsSilent(), silent());
    }
    [[nodiscard]] bool silent() const { return GetParam(); }

    /// Lets `seconds` of sound time pass, running frames.
    void Advance(double seconds) const {
        if (silent()) {
            Engine::Instance().RunSeconds(seconds);
            return;
        }
        // The dummy device follows real time, so this waits on the clock. A sleep may last longer
        // than 5 ms while the frame is still told 0.005, so engine time can lag behind the sound.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Engine::Instance().RunFrame(0.005);
        }
    }
    /// Runs frames until `done` holds, at most `seconds` of sound time.
    bool AdvanceUntil(const std::function<bool()>& done, double seconds) const {
        // Checks before each 10 ms step and once more at the end, so a condition met by the last
        // step still counts. On the mixer a step can overshoot, so `seconds` is a nominal bound
        // and not a wall-clock one.
        for (double t = 0.0; t < seconds; t += 0.01) {
            if (done()) return true;
            Advance(0.01);
        }
        return done();
    }
    static AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, bool loop) {
        // Reads the clip's name before the next line moves the pointer away.
        auto* source = GameObject::Create(clip->name())->AddComponent<AudioSource>();
        source->SetClip(std::move(clip));
        source->SetLoop(loop);
        return source;
    }
    // Built with the fixture object, before SetUp runs, so the dummy driver is in place when Init
    // opens the device. It is put back when the fixture is destroyed, after TearDown.
    ScopedEnv driver_{"SDL_AUDIODRIVER", "dummy"};
};

TEST_P(AudioBackendTest, ShortClipEndsAndGivesItsVoiceBack) {
    auto* source = MakeSource(test::MakeClip("fx", 0.1), false);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(AdvanceUntil([&] { return !source->isPlaying(); }, 3.0));
    // Runs a little longer before counting, so a voice given back in the frame after the sound's
    // end also passes.
    Advance(0.01);
    EXPECT_EQ(Audio::Backend().ActiveVoiceCount(), 0u);
}

TEST_P(AudioBackendTest, LoopOutlastsItsClipAndTimeStaysInside) {
    auto* source = MakeSource(test::MakeClip("bgm", 0.1), true);
    source->Play();
    // Three and a half clip lengths. The time must wrap to a position inside the clip; a running
    // total of 0.35 would fail the bound below.
    Advance(0.35);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GE(source->time(), 0.0f);
    EXPECT_LT(source->time(), 0.1f);
}

TEST_P(AudioBackendTest, TimeAdvancesAndPauseHoldsIt) {
    auto* source = MakeSource(test::MakeClip("bgm", 3.0), false);
    source->Play();
    EXPECT_TRUE(AdvanceUntil([&] { return source->time() > 0.1f; }, 2.0));
    source->Pause();
    const float held = source->time();
    Advance(0.2);
    EXPECT_FLOAT_EQ(source->time(), held);
    EXPECT_FALSE(source->isPlaying());
    source->UnPause();
    EXPECT_TRUE(AdvanceUntil([&] { return source->time() > held + 0.05f; }, 2.0));
}

TEST_P(AudioBackendTest, LoopStartedMidClipKeepsPlaying) {
    // Starts with 0.05 s left of the 0.2 s clip. Over 0.5 s the first pass ends and the loop goes
    // round about twice more, so later passes must cover the whole clip and not just its tail.
    auto* source = MakeSource(test::MakeClip("bgm", 0.2, 44100), true);
    source->SetTime(0.15f);
    source->Play();
    EXPECT_NEAR(source->time(), 0.15f, 0.05f);
    Advance(0.5);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_LT(source->time(), 0.2f);
}

TEST_P(AudioBackendTest, SeveralMusicLoopsAndEffectsMixAtOnce) {
    auto* musicA = MakeSource(test::MakeClip("bgm_a", 1.0), true);
    auto* musicB = MakeSource(test::MakeClip("bgm_b", 1.0, 22050), true);
    auto* effects = MakeSource(test::MakeClip("fx", 2.0), false);
    musicA->Play();
    musicB->Play();
    // More voices than the mixer starts with.
    for (int i = 0; i < 40; ++i) effects->PlayOneShot(effects->clip(), 0.1f);
    Advance(0.05);
    EXPECT_TRUE(musicA->isPlaying());
    EXPECT_TRUE(musicB->isPlaying());
    EXPECT_TRUE(effects->isPlaying());
    // 40 one-shots and 2 loops. The 2 s effect clip is far from its end after 0.05 s. Stopping the
    // effects and the first loop must leave the other loop's voice alone.
    EXPECT_EQ(Audio::Backend().ActiveVoiceCount(), 42u);
    effects->Stop();
    musicA->Stop();
    EXPECT_EQ(Audio::Backend().ActiveVoiceCount(), 1u);
    EXPECT_TRUE(musicB->isPlaying());
}

// True selects the silent backend. The generator turns the flag into a readable suffix for the
// test name.
INSTANTIATE_TEST_SUITE_P(Backends, AudioBackendTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Silent" : "Mixer");
                         });

}  // namespace
