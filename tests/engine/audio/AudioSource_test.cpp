/*
 * Drives AudioSource components against the audio backend and checks what they report after given
 * stretches of engine time. A typical test makes a source, starts it, advances the engine frame by
 * frame and then compares isPlaying and time with the clip's length. Voice counts and gains are
 * read from the backend itself, which shows whether a source really released or adjusted its
 * voices. The listener's volume and pause apply to all sources, so tests that change them affect
 * everything playing. The last test creates sources by type name and fills them from JSON fields.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <vector>

#include "AudioTestSupport.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Core.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// One frame of the headless clock is 1/60 s; positions are checked to within one frame.
constexpr float kFrame = 1.0f / 60.0f;

// Starts audio after the engine fixture's own setup and offers shortcuts to the clock, to new
// sources and to the backend's voices.
class AudioSourceTest : public test::EngineTest {
protected:
    void SetUp() override {
        // The base setup comes first because audio is started on top of the engine it prepares.
        test::EngineTest::SetUp();
        Audio::Init(true);
    }
    static void Seconds(double s) { Engine::Instance().RunSeconds(s); }
    // Creates an object to carry the source. The returned pointer does not own it, so it is valid
    // only while that object lives.
    static AudioSource* MakeSource(const std::string& name, std::shared_ptr<AudioClip> clip,
                                   bool loop = false) {
        auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
        source->SetClip(std::move(clip));
        source->SetLoop(loop);
        return source;
    }
    static size_t Voices() { return Audio::Backend().ActiveVoiceCount(); }
    /// Gains of the playing voices, in voice order.
    static std::vector<float> Gains() {
        // Walks voice numbers 0 to 63 and skips idle ones, so positions in the result follow the
        // voice numbers and not the numbers themselves.
        std::vector<float> out;
        for (int v = 0; v < 64; ++v)
            if (Audio::Backend().IsActive(v)) out.push_back(Audio::Backend().Volume(v));
        return out;
    }
};

// 0.25 s plus 0.3 s pass the end of the 0.5 s clip. Once ended, the source reports time 0 and not
// the clip's length.
TEST_F(AudioSourceTest, PlaysUntilTheClipEndsThenStopsByItself) {
    auto* source = MakeSource("fx", test::MakeClip("fx", 0.5));
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.25);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25f, kFrame);
    Seconds(0.3);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_EQ(Voices(), 0u);  // the voice went back to the backend
}

TEST_F(AudioSourceTest, LoopWrapsAndTurningLoopOffLetsItEnd) {
    auto* source = MakeSource("bgm", test::MakeClip("bgm", 0.5), true);
    source->Play();
    Seconds(1.2);
    EXPECT_TRUE(source->isPlaying());
    // 1.2 s in a 0.5 s loop is two full rounds and 0.2 s into the third.
    EXPECT_NEAR(source->time(), 0.2f, kFrame);
    source->SetLoop(false);
    Seconds(0.2);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.4f, kFrame);
    // Brings the position from 0.4 s to 0.55 s, past the end, where the source now stops instead
    // of wrapping.
    Seconds(0.15);
    EXPECT_FALSE(source->isPlaying());
}

// On a paused source Play continues from the held position, just as UnPause does. On a source that
// is already playing it starts over, which the next test checks.
TEST_F(AudioSourceTest, PauseHoldsTimeAndPlayOrUnPauseResumes) {
    const struct {
        const char* how;
        void (AudioSource::*resume)();
    } cases[] = {{"Play", &AudioSource::Play}, {"UnPause", &AudioSource::UnPause}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        auto* source = MakeSource("bgm", test::MakeClip("bgm", 2.0));
        source->Play();
        Seconds(0.5);
        source->Pause();
        EXPECT_FALSE(source->isPlaying());
        const float held = source->time();
        EXPECT_NEAR(held, 0.5f, kFrame);
        Seconds(1.0);
        // Compared exactly, since not even a single frame may advance a paused source.
        EXPECT_EQ(source->time(), held);
        (source->*c.resume)();
        EXPECT_TRUE(source->isPlaying());
        Seconds(0.25);
        EXPECT_NEAR(source->time(), held + 0.25f, kFrame);
        source->Stop();
    }
}

TEST_F(AudioSourceTest, PlayRestartsStopRewindsUnPauseIgnoresAStoppedSource) {
    auto* source = MakeSource("fx", test::MakeClip("fx", 1.0));
    source->Play();
    Seconds(0.5);
    source->Play();
    // No frame has run since Play, so the position must be zero and the usual tolerance of one
    // frame is not needed.
    EXPECT_NEAR(source->time(), 0.0f, 1e-6f);
    Seconds(0.5);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    // A stopped source has nothing to resume, so this must leave it silent.
    source->UnPause();
    EXPECT_FALSE(source->isPlaying());
}

// Seeking works in every state and does not change whether the source is playing. Values outside
// the 2 s clip are clamped, so -3 becomes 0 and 99 becomes the end.
TEST_F(AudioSourceTest, SetTimeSeeksOrSetsTheNextStart) {
    auto* source = MakeSource("bgm", test::MakeClip("bgm", 2.0));
    source->SetTime(1.5f);  // stopped: where the next Play starts
    EXPECT_FLOAT_EQ(source->time(), 1.5f);
    source->Play();
    Seconds(0.25);
    EXPECT_NEAR(source->time(), 1.75f, kFrame);
    source->SetTime(0.5f);  // playing: seeks
    EXPECT_NEAR(source->time(), 0.5f, 1e-6f);
    source->Pause();
    source->SetTime(1.0f);  // paused: seeks and stays paused
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(source->time(), 1.0f, 1e-6f);
    source->UnPause();
    source->SetTime(-3.0f);
    EXPECT_EQ(source->time(), 0.0f);
    source->SetTime(99.0f);  // clamped to the end, so it ends at the next frame
    Seconds(kFrame);
    EXPECT_FALSE(source->isPlaying());
}

// The first tap runs from 0 to 0.2 s and the second from 0.1 to 0.3 s. At 0.25 s only the second
// is left, and at 0.35 s neither is. The source counts as playing as long as any one-shot sounds,
// even without a clip of its own.
TEST_F(AudioSourceTest, OneShotsLayerOnTopAndEndOnTheirOwn) {
    auto* source = MakeSource("ui", nullptr);
    auto tap = test::MakeClip("tap", 0.2);
    source->PlayOneShot(tap);
    Seconds(0.1);
    source->PlayOneShot(tap, 0.5f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip(), nullptr);  // one-shots leave the source's clip alone
    EXPECT_EQ(Voices(), 2u);
    Seconds(0.15);
    EXPECT_EQ(Voices(), 1u);
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.1);
    EXPECT_EQ(Voices(), 0u);
    EXPECT_FALSE(source->isPlaying());

    source->PlayOneShot(tap);
    // Pause, UnPause and Stop also govern one-shots, not just the source's main clip.
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Voices(), 0u);

    LogCapture log;
    // A null clip is refused with a warning and must not take up a voice.
    source->PlayOneShot(nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(Voices(), 0u);
}

// After 0.4 s the 0.3 s effect has ended by itself and the first music was stopped by hand. The
// second must be at 0.4 s, undisturbed by either.
TEST_F(AudioSourceTest, SeveralSourcesPlayAtOnceEachOnItsOwnVoice) {
    auto* musicA = MakeSource("bgm_a", test::MakeClip("bgm_a", 1.0), true);
    auto* musicB = MakeSource("bgm_b", test::MakeClip("bgm_b", 1.5), true);
    auto* effect = MakeSource("fx", test::MakeClip("fx", 0.3));
    musicA->Play();
    musicB->Play();
    effect->Play();
    Seconds(0.2);
    EXPECT_TRUE(musicA->isPlaying());
    EXPECT_TRUE(musicB->isPlaying());
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_EQ(Voices(), 3u);
    musicA->Stop();
    Seconds(0.2);
    EXPECT_FALSE(musicA->isPlaying());
    EXPECT_TRUE(musicB->isPlaying());
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_NEAR(musicB->time(), 0.4f, kFrame);
}

// The result is limited to the range 0 to 1. With volume 0.5 and scale 4 the one-shot's product is
// 2, capped to 1. Limiting the scale to 1 beforehand would give 0.5 instead, so the cap has to
// come after multiplying.
TEST_F(AudioSourceTest, GainIsVolumeTimesListenerTimesOneShotScaleAndZeroWhenMuted) {
    const struct {
        float volume;
        bool mute;
        float listener;
        float scale;
        float clipGain, shotGain;
    } cases[] = {
        {1.0f, false, 1.0f, 1.0f, 1.0f, 1.0f},   {0.5f, false, 1.0f, 0.5f, 0.5f, 0.25f},
        {0.5f, false, 0.5f, 1.0f, 0.25f, 0.25f}, {0.8f, true, 1.0f, 1.0f, 0.0f, 0.0f},
        {2.0f, false, 1.0f, 3.0f, 1.0f, 1.0f},   {-1.0f, false, 1.0f, 1.0f, 0.0f, 0.0f},
        {0.5f, false, 1.0f, 4.0f, 0.5f, 1.0f},  // a scaled one-shot is capped at full gain
    };
    auto clip = test::MakeClip("bgm", 1.0);
    auto* source = MakeSource("bgm", clip, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "volume " << c.volume << " mute " << c.mute << " listener "
                                          << c.listener << " scale " << c.scale);
        // Each case starts over at full, unmuted volume, because the source is reused and the
        // listener's volume is shared by all sources.
        source->Stop();
        AudioListener::SetVolume(1.0f);
        source->SetMute(false);
        source->SetVolume(1.0f);
        source->Play();
        source->PlayOneShot(clip, c.scale);
        // Changes after the start apply to what is playing.
        source->SetVolume(c.volume);
        source->SetMute(c.mute);
        AudioListener::SetVolume(c.listener);
        const auto gains = Gains();
        // Muted voices stay active with gain 0, so there are two in every case: the looping clip
        // first, then the one-shot.
        ASSERT_EQ(gains.size(), 2u);
        EXPECT_FLOAT_EQ(gains[0], c.clipGain);
        EXPECT_FLOAT_EQ(gains[1], c.shotGain);
    }
}

// Unlike a source's own Pause, the listener's pause leaves isPlaying true and only holds the
// position. A source started meanwhile waits at 0, and its 0.2 s then run out within the 0.25 s
// after release.
TEST_F(AudioSourceTest, ListenerPauseHoldsEverySourceWithoutStoppingIt) {
    auto* music = MakeSource("bgm", test::MakeClip("bgm", 2.0), true);
    music->Play();
    Seconds(0.5);
    AudioListener::SetPause(true);
    auto* effect = MakeSource("fx", test::MakeClip("fx", 0.2));
    effect->Play();  // starts held
    Seconds(1.0);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_NEAR(music->time(), 0.5f, kFrame);
    EXPECT_EQ(effect->time(), 0.0f);
    AudioListener::SetPause(false);
    Seconds(0.25);
    EXPECT_NEAR(music->time(), 0.75f, kFrame);
    EXPECT_FALSE(effect->isPlaying());
}

// Volume and pause belong to the listener as a whole and not to one object, so without this reset
// they would carry over into whatever runs next.
TEST_F(AudioSourceTest, EngineResetRestoresTheListener) {
    AudioListener::SetVolume(0.3f);
    AudioListener::SetPause(true);
    Engine::Instance().Reset();
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FALSE(AudioListener::pause());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenEnabledAndDisablingStops) {
    for (bool playOnAwake : {true, false}) {
        SCOPED_TRACE(playOnAwake);
        auto* go = GameObject::Create("holder");
        // The object is inactive while its source is set up, so the clip and the play-on-awake
        // flag are in place when activation reads them.
        go->SetActive(false);
        auto* source = go->AddComponent<AudioSource>();
        source->SetClip(test::MakeClip("bgm", 1.0));
        source->SetLoop(true);
        source->SetPlayOnAwake(playOnAwake);
        go->SetActive(true);
        EXPECT_EQ(source->isPlaying(), playOnAwake);
        // Started by hand so that there is a playing source to stop in both cases, including the
        // one that did not start by itself.
        source->Play();
        go->SetActive(false);
        EXPECT_FALSE(source->isPlaying());
        EXPECT_EQ(Voices(), 0u);
        Destroy(go);
        // Lets a frame pass after Destroy before the next case builds its own object.
        Seconds(kFrame);
    }
}

// Both ways of starting are refused, each with its own warning, and the message carries the quoted
// name so the source can be found.
TEST_F(AudioSourceTest, AnInactiveSourceRefusesToPlay) {
    auto* source = MakeSource("fx", test::MakeClip("fx", 1.0));
    source->SetEnabled(false);
    LogCapture log;
    source->Play();
    source->PlayOneShot(source->clip());
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains("\"fx\""));
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsSound) {
    auto clip = test::MakeClip("bgm", 1.0);
    auto* source = MakeSource("bgm", clip, true);
    source->Play();
    source->PlayOneShot(clip);
    EXPECT_EQ(Voices(), 2u);
    // The looping clip would never end by itself, so both voices can only go away because the
    // object does.
    Destroy(source->gameObject());
    Seconds(kFrame);
    EXPECT_EQ(Voices(), 0u);
    // The one remaining reference is the local variable, so the destroyed source has let go of the
    // clip as well.
    EXPECT_EQ(clip.use_count(), 1);  // no voice keeps the clip any more
}

TEST_F(AudioSourceTest, InstantiateCopiesSettingsNotPlayback) {
    auto* source = MakeSource("bgm", test::MakeClip("bgm", 1.0), true);
    source->SetVolume(0.4f);
    source->SetMute(true);
    source->SetPitch(1.5f);
    source->SetPlayOnAwake(false);
    source->Play();
    Seconds(0.3);
    // The copy is made while the original plays, to show that the running state and position stay
    // behind. The clip is shared, not duplicated, as the pointer comparison below shows.
    auto* copy = Instantiate(*source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->clip(), source->clip());
    EXPECT_FLOAT_EQ(copy->volume(), 0.4f);
    EXPECT_TRUE(copy->loop());
    EXPECT_TRUE(copy->mute());
    EXPECT_FLOAT_EQ(copy->pitch(), 1.5f);
    EXPECT_FALSE(copy->isPlaying());
    EXPECT_EQ(copy->time(), 0.0f);
    EXPECT_TRUE(source->isPlaying());
}

// A new clip does not take over the old one's position. The source stops at 0 and needs another
// Play.
TEST_F(AudioSourceTest, ChangingTheClipStopsThePlayingOne) {
    auto* source = MakeSource("bgm", test::MakeClip("a", 1.0), true);
    source->Play();
    Seconds(0.3);
    source->SetClip(test::MakeClip("b", 1.0));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    source->Play();
    EXPECT_EQ(source->clip()->name(), "b");
    EXPECT_TRUE(source->isPlaying());
}

// Sources can outlive the backend, so they must cope with losing their voices and with calls made
// while there is none.
TEST_F(AudioSourceTest, ShutdownSilencesLiveSourcesThatCanPlayAgainLater) {
    auto* source = MakeSource("bgm", test::MakeClip("bgm", 1.0), true);
    source->Play();
    source->PlayOneShot(source->clip());
    Audio::Shutdown();
    EXPECT_FALSE(source->isPlaying());
    source->Stop();  // harmless with no backend
    Audio::Init(true);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // Only the clip started by the new Play has a voice. The one-shot from before the shutdown
    // does not return.
    EXPECT_EQ(Voices(), 1u);
}

// The source is a plain local variable with no GameObject, yet it starts, and engine time still
// carries its 0.2 s clip to the end.
TEST_F(AudioSourceTest, AStandaloneSourcePlaysWithoutAnObject) {
    AudioSource source;
    source.SetClip(test::MakeClip("fx", 0.2));
    source.Play();
    Seconds(0.1);
    EXPECT_TRUE(source.isPlaying());
    Seconds(0.15);
    EXPECT_FALSE(source.isPlaying());
}

// Templates make sources by type name and give them their fields; clips come from the resolver.
class ClipResolver : public AssetResolver {
public:
    explicit ClipResolver(std::shared_ptr<AudioClip> clip) : clip_(std::move(clip)) {}
    // The result has lost its type, so the requested kind must be checked before the clip is
    // handed out. Any other kind or path gives null, which the reader counts as an error.
    std::shared_ptr<void> Resolve(std::type_index kind, const std::string& path) override {
        return kind == std::type_index(typeid(AudioClip)) && path == "Audio/bgm_main" ? clip_ : nullptr;
    }

private:
    std::shared_ptr<AudioClip> clip_;
};

// Fields that are absent or faulty leave the defaults in place: no clip, volume 1, no loop, play
// on awake. A missing clip and a volume given as text count as two errors, whereas a volume of 7
// is a valid number that is limited to 1 without one.
TEST_F(AudioSourceTest, TemplatesMakeSourcesByTypeNameWithTheirFields) {
    ASSERT_TRUE(ComponentRegistry::Has("AudioListener"));
    auto clip = test::MakeClip("bgm_main", 1.0);
    FieldReader::SetResolver(std::make_shared<ClipResolver>(clip));
    const struct {
        const char* fields;
        bool hasClip;
        float volume;
        bool loop, playOnAwake;
        size_t errors;
    } cases[] = {
        {R"({"clip": "Audio/bgm_main", "volume": 0.5, "loop": true, "playOnAwake": false, "mute": true,
             "pitch": 1.2})",
         true, 0.5f, true, false, 0},
        {R"({})", false, 1.0f, false, true, 0},
        {R"({"clip": "Audio/missing", "volume": "loud"})", false, 1.0f, false, true, 2},
        {R"({"volume": 7})", false, 1.0f, false, true, 0},  // clamped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        auto made = ComponentRegistry::Create("AudioSource");
        // Only a typed view of the component. The pointer returned by Create stays the owner, so
        // it must live as long as this is used.
        auto* source = dynamic_cast<AudioSource*>(made.get());
        ASSERT_NE(source, nullptr);
        const Json json = Json::parse(c.fields);
        FieldReader reader(json, "Music/AudioSource", nullptr);
        source->ReadFields(reader);
        EXPECT_EQ(source->clip() == clip, c.hasClip);
        EXPECT_FLOAT_EQ(source->volume(), c.volume);
        EXPECT_EQ(source->loop(), c.loop);
        EXPECT_EQ(source->playOnAwake(), c.playOnAwake);
        EXPECT_EQ(reader.errors().size(), c.errors);
        // Nothing may be left over, so the source has to ask for every key in these cases, mute
        // and pitch included. A key whose value was rejected still counts as read.
        EXPECT_TRUE(reader.UnreadFields().empty());
    }
    // The resolver is set for all readers, so it is removed here to keep later tests from
    // resolving through it.
    FieldReader::SetResolver(nullptr);
}

}  // namespace
