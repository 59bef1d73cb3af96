/*
 * Drives the audio manager through table rows, generated WAV files and simulated seconds. A sound
 * or music request looks up its row by id, takes the clip name and volume from it and plays on a
 * source under one holder object, which is made when first needed and survives scene loads. Sounds
 * and music reuse one player per clip, while PlaySound3D gives each shot an object of its own. The
 * current music id is kept apart from the players, so it outlasts pausing, a switched-off music
 * setting and even the loss of the holder.
 */
#include "src/Common/AudioMgr.h"

#include <gtest/gtest.h>

#include "ResourcesFixture.h"
#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/storage/PrefStore.h"
#include "src/Common/AppFace.h"
#include "src/Common/TimeMgr.h"

namespace {

using Common::AppFace;
using Common::AudioMgr;
using engine::AudioSource;

// Volume is in percent, so 80 plays at 0.8. Rows 0 and 5 share the clip "tap" at different
// volumes, and row 4 names a clip that SetUp doesn't write.
constexpr const char* kRows = R"([
  {"Key": 0, "name": "tap", "volume": 100},
  {"Key": 1, "name": "music_a", "volume": 80, "loop": true},
  {"Key": 2, "name": "music_b", "volume": 100, "loop": true},
  {"Key": 3, "name": "half", "volume": 50},
  {"Key": 4, "name": "missing"},
  {"Key": 5, "name": "tap", "volume": 30}
])";

class AudioMgrTest : public common_test::ResourcesTest {
protected:
    void SetUp() override {
        ResourcesTest::SetUp();
        Ship("TBL_Audio", kRows);
        // The lengths count in the tests: "tap" and "half" are over within 0.3 s, while the music
        // outlasts the half-second waits.
        WriteWav("tap", 0.1);
        WriteWav("music_a", 2.0);
        WriteWav("music_b", 2.0);
        WriteWav("half", 0.2);
    }
    void TearDown() override {
        AppFace::SetClickSoundPlayer({});
        ResourcesTest::TearDown();
    }
    static void Seconds(double s) { engine::Engine::Instance().RunSeconds(s); }
};

TEST_F(AudioMgrTest, SwitchesAreOnUnlessTheirEntryIsOtherThanOne) {
    struct Case {
        const char* entry;
        bool (*get)();
        void (*set)(bool);
    };
    const Case cases[] = {{"orMusic", AudioMgr::orMusic, AudioMgr::SetOrMusic},
                          {"orSound", AudioMgr::orSound, AudioMgr::SetOrSound},
                          {"orVibrate", AudioMgr::orVibrate, AudioMgr::SetOrVibrate}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(c.entry));
        EXPECT_TRUE(c.get());
        // A value that the setters don't write: it reads as off, since only 1 or a missing entry
        // means on.
        engine::PlayerPrefs::SetInt(c.entry, 2);
        EXPECT_FALSE(c.get());
        c.set(true);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(c.entry), 1);
        EXPECT_TRUE(c.get());
        c.set(false);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(c.entry), 0);
        EXPECT_FALSE(c.get());
    }
}

TEST_F(AudioMgrTest, RequestsThatPlayNothing) {
    EXPECT_EQ(AudioMgr::PlaySound(99), nullptr);
    EXPECT_EQ(AudioMgr::PlaySound3D(99), nullptr);
    AudioMgr::PlayBGM(99);
    // An unknown id doesn't become the current music, so the -1 for none stays and PlayCurBGM has
    // nothing to start.
    EXPECT_EQ(AudioMgr::curMusicId(), -1);
    EXPECT_FALSE(AudioMgr::PlayCurBGM());
    EXPECT_EQ(AudioMgr::musicGame(), nullptr) << "no row, no holder";

    AudioMgr::SetOrSound(false);
    EXPECT_EQ(AudioMgr::PlaySound(0), nullptr);
    EXPECT_EQ(AudioMgr::PlaySound3D(0), nullptr);
    EXPECT_EQ(AudioMgr::musicGame(), nullptr) << "sound off makes no holder";
}

TEST_F(AudioMgrTest, ASoundPlaysOnTheOnePlayerOfItsClip) {
    AudioSource* player = AudioMgr::PlaySound(0);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FLOAT_EQ(player->volume(), 1.0f);
    EXPECT_FALSE(player->loop());

    engine::GameObject* holder = AudioMgr::musicGame();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->name(), "AudioMgr");
    EXPECT_NE(holder->GetComponent<AudioMgr>(), nullptr);
    EXPECT_EQ(AudioMgr::musicGameObj(), holder->GetComponent<Common::AudioManageObj>());
    EXPECT_EQ(holder->scene(), engine::SceneManager::DontDestroyOnLoadScene());
    EXPECT_EQ(player->gameObject(), holder);

    // Row 5 shares the clip: the same player, at its own volume, restarted.
    Frames(3);
    // The player has to have moved on from 0 first, or the zero checked below wouldn't show a
    // restart.
    EXPECT_GT(player->time(), 0.0f);
    EXPECT_EQ(AudioMgr::PlaySound(5), player);
    EXPECT_FLOAT_EQ(player->volume(), 0.3f);
    EXPECT_FLOAT_EQ(player->time(), 0.0f);
    EXPECT_EQ(holder->GetComponents<AudioSource>().size(), 1u);
    // Six rows name five different clips; "missing" has no file, which leaves four.
    EXPECT_EQ(AudioMgr::audioClip().size(), 4u) << "tap loaded once for two rows";

    AudioMgr::StopAllSound();
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(AudioMgrTest, MusicSwitchedOffStillBecomesCurrent) {
    AudioMgr::SetOrMusic(false);
    // The id is recorded although no player is made. That lets PlayCurBGM start the music once the
    // switch is on; its true result says that there is a current music, not that it is heard.
    AudioMgr::PlayBGM(1);
    EXPECT_EQ(AudioMgr::curMusicId(), 1);
    EXPECT_EQ(AudioMgr::MusicPlayer("music_a"), nullptr);
    EXPECT_TRUE(AudioMgr::PlayCurBGM());
    EXPECT_EQ(AudioMgr::MusicPlayer("music_a"), nullptr);

    AudioMgr::SetOrMusic(true);
    EXPECT_TRUE(AudioMgr::PlayCurBGM());
    AudioSource* music = AudioMgr::MusicPlayer("music_a");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop());
    EXPECT_FLOAT_EQ(music->volume(), 0.8f);
}

TEST_F(AudioMgrTest, OneMusicAtATimeAndReplayingRestarts) {
    AudioMgr::PlayBGM(1);
    AudioSource* a = AudioMgr::MusicPlayer("music_a");
    ASSERT_NE(a, nullptr);
    Seconds(0.5);
    AudioMgr::PlayBGM(2);
    AudioSource* b = AudioMgr::MusicPlayer("music_b");
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    EXPECT_EQ(AudioMgr::curMusicId(), 2);

    Seconds(0.5);
    EXPECT_GT(b->time(), 0.3f);
    AudioMgr::PlayBGM(2);
    EXPECT_TRUE(b->isPlaying());
    EXPECT_LT(b->time(), 0.05f) << "playing music again starts it over";

    AudioMgr::PlayBGM(1);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    EXPECT_NE(a, b);
}

TEST_F(AudioMgrTest, PausingKeepsTheCurrentMusic) {
    AudioMgr::PlayBGM(1);
    AudioSource* a = AudioMgr::MusicPlayer("music_a");
    AudioMgr::PauseAllBGM();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(AudioMgr::curMusicId(), 1);
    AudioMgr::PlayCurBGM();
    EXPECT_TRUE(a->isPlaying());
    AudioMgr::StopAllBGM();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(AudioMgr::curMusicId(), 1);
}

TEST_F(AudioMgrTest, StopBGMFadesOutAndPauses) {
    AudioMgr::PlayBGM(1);
    AudioSource* a = AudioMgr::MusicPlayer("music_a");
    // The fade runs from the row's 0.8 down to 0: after 0.25 s it is part way and still playing,
    // and by 0.6 s it has reached 0 and the player has stopped. A name without a player is
    // ignored.
    AudioMgr::StopBGM("music_a");
    AudioMgr::StopBGM("no such music");
    Seconds(0.25);
    EXPECT_GT(a->volume(), 0.0f);
    EXPECT_LT(a->volume(), 0.8f);
    EXPECT_TRUE(a->isPlaying());
    Seconds(0.35);
    EXPECT_FLOAT_EQ(a->volume(), 0.0f);
    EXPECT_FALSE(a->isPlaying());

    AudioMgr::PlayBGM(1);
    EXPECT_FLOAT_EQ(a->volume(), 0.8f);
    EXPECT_TRUE(a->isPlaying());
}

TEST_F(AudioMgrTest, PlayingMusicAgainCancelsItsFadeOut) {
    AudioMgr::PlayBGM(1);
    AudioSource* a = AudioMgr::MusicPlayer("music_a");
    AudioMgr::StopBGM("music_a");
    Seconds(0.2);
    AudioMgr::PlayBGM(1);
    // Long enough for the first fade to have finished. Had it gone on beside the new start, the
    // music would be silent and stopped by now.
    Seconds(0.6);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_FLOAT_EQ(a->volume(), 0.8f);
}

TEST_F(AudioMgrTest, OneShotVolumesAndLifetime) {
    struct Case {
        float ratio;
        float volume;
    };
    // A negative ratio means the row's own volume, 0.5 here; the others multiply it, so 0.5 gives
    // 0.25, 0 gives silence and 2 gives 1.0.
    const Case cases[] = {{-1.0f, 0.5f}, {0.5f, 0.25f}, {0.0f, 0.0f}, {2.0f, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        AudioSource* shot = AudioMgr::PlaySound3D(3, 0, c.ratio);
        ASSERT_NE(shot, nullptr);
        EXPECT_FLOAT_EQ(shot->volume(), c.volume);
        EXPECT_EQ(shot->gameObject()->name(), "half");
        EXPECT_EQ(shot->gameObject()->parent(), AudioMgr::musicGame());
        EXPECT_TRUE(shot->isPlaying());
    }
    engine::GameObject* holder = AudioMgr::musicGame();
    // Each call adds a child object, even for the same clip, so the four shots overlap; a child
    // goes once its 0.2 s clip is over.
    EXPECT_EQ(holder->children().size(), 4u);
    Seconds(0.3);
    EXPECT_TRUE(holder->children().empty()) << "one-shots go after their clip";
}

TEST_F(AudioMgrTest, OneShotGapPerClip) {
    ASSERT_NE(AudioMgr::PlaySound3D(0, 500, -1), nullptr);
    Seconds(0.2);
    EXPECT_EQ(AudioMgr::PlaySound3D(0, 500, -1), nullptr) << "200 ms after: inside the gap";
    EXPECT_NE(AudioMgr::PlaySound3D(3, 500, -1), nullptr) << "another clip has its own gap";
    // Row 5 plays "tap" as well, so this falls inside that clip's gap and passes only because it
    // asks for a gap of 0.
    EXPECT_NE(AudioMgr::PlaySound3D(5, 0, -1), nullptr) << "gap 0 always plays";
    Seconds(10.0);
    EXPECT_NE(AudioMgr::PlaySound3D(0, 500, -1), nullptr);
}

TEST_F(AudioMgrTest, ABackwardJumpOfTheGameClockDoesNotSilenceOneShots) {
    const Common::DateTime start = Common::TimeUtil::Make(2024, 5, 1, 12);
    Common::TimeUtil::SetDeviceClock([start] { return start; });
    ASSERT_NE(AudioMgr::PlaySound3D(0, 500, -1), nullptr);
    // A first network time an hour behind the device.
    Common::TimeMgr::Instance().SyncTime(start - std::chrono::hours(1), false);
    // The device clock stands still at noon. With the game clock dropped to 11:00, a gap taken as
    // its now minus its then would be about -3,600,000 ms, below 500 for an hour, and shots would
    // be refused. The 0.6 s that run here have to be enough.
    Seconds(0.6);
    EXPECT_NE(AudioMgr::PlaySound3D(0, 500, -1), nullptr);
}

TEST_F(AudioMgrTest, MissingClipsAreLoggedSkippedAndTriedAgain) {
    engine::LogCapture log;
    EXPECT_EQ(AudioMgr::PlaySound(4), nullptr);
    EXPECT_TRUE(log.Contains("missing"));
    // A failed load leaves no entry behind, not even a null one, so a later LoadAudio tries the
    // clip again.
    EXPECT_EQ(AudioMgr::audioClip().count("missing"), 0u);
    EXPECT_NE(AudioMgr::PlaySound(0), nullptr) << "the other rows still play";

    WriteWav("missing", 0.1);
    AudioMgr::LoadAudio();
    EXPECT_EQ(AudioMgr::audioClip().count("missing"), 1u);
    EXPECT_NE(AudioMgr::PlaySound(4), nullptr);
}

TEST_F(AudioMgrTest, ADestroyedHolderIsMadeAgain) {
    ASSERT_NE(AudioMgr::PlaySound(0), nullptr);
    engine::GameObject* holder = AudioMgr::musicGame();
    AudioMgr::PlayBGM(1);
    engine::Destroy(holder);
    Frames(1);
    EXPECT_EQ(AudioMgr::musicGame(), nullptr);
    EXPECT_EQ(AudioMgr::SoundPlayer("tap"), nullptr);

    AudioSource* again = AudioMgr::PlaySound(0);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isPlaying());
    EXPECT_NE(AudioMgr::musicGame(), nullptr);
    // The current id outlived the holder, so the music comes back on a newly made player.
    EXPECT_TRUE(AudioMgr::PlayCurBGM());
    ASSERT_NE(AudioMgr::MusicPlayer("music_a"), nullptr);
    EXPECT_TRUE(AudioMgr::MusicPlayer("music_a")->isPlaying());
}

TEST_F(AudioMgrTest, ClicksAndVibrationGoThroughTheAppFace) {
    AudioMgr::InstallClickSound();
    AppFace::Instance().PlayClickAuio(0);
    ASSERT_NE(AudioMgr::SoundPlayer("tap"), nullptr);
    EXPECT_TRUE(AudioMgr::SoundPlayer("tap")->isPlaying());

    // The default face ignores vibration; a face of the app records it.
    class Recorder : public Common::IAppFace {
    public:
        std::vector<int> vibrations;
        void PlayClickAuio(int) override {}
        void Vibrate(int l) override { vibrations.push_back(l); }
        std::string GetLanguage(const std::string&) override { return {}; }
        std::string GetLanguage(const std::string&, const std::vector<std::string>&) override { return {}; }
        int GetLanguageKey() override { return 0; }
        std::shared_ptr<void> LoadAbByKind(std::type_index kind, std::string_view path,
                                           std::string_view name) override {
            // Passed on to the defaults, so that assets can still be loaded while this face is
            // installed.
            return AppFace::Self().LoadAbByKind(kind, path, name);
        }
        void RefreshLanguage() override {}
        bool PlayInterstitialAd(int) override { return false; }
        bool PlayRewardedAd(int, AdCallback) override { return false; }
        void Notice(const std::string&) override {}
        void NoticeMsg(const std::string&) override {}
        std::shared_ptr<WebPromise> GetWeb(const std::string&) override { return nullptr; }
        std::shared_ptr<WebPromise> GetAB(const std::string&) override { return nullptr; }
        void Log_Upload(const std::string&, const std::string&) override {}
        void Log_Upload(const std::string&) override {}
    } recorder;
    AppFace::Self().AssembleAppFace(&recorder);
    AudioMgr::Vibrate(100);
    AudioMgr::SetOrVibrate(false);
    // With the switch off the call stops in the manager, so 50 doesn't reach the face.
    AudioMgr::Vibrate(50);
    EXPECT_EQ(recorder.vibrations, std::vector<int>{100});
    AppFace::Self().AssembleAppFace(nullptr);
}

TEST_F(AudioMgrTest, FadeInRaisesTheVolumeToAHalf) {
    AudioSource* music = nullptr;
    AudioMgr::PlayBGM(2);
    music = AudioMgr::MusicPlayer("music_b");
    ASSERT_NE(music, nullptr);
    // Row 2 plays at 1.0; the fade-in first drops that to 0.02 and then climbs towards 0.5, not
    // back to the row's volume.
    AudioMgr::musicGameObj()->PlayBg(music, 1.0f);
    EXPECT_NEAR(music->volume(), 0.02f, 1e-6f) << "the first step is taken at once";
    Seconds(0.5);
    EXPECT_GT(music->volume(), 0.15f);
    EXPECT_LT(music->volume(), 0.3f);
    Seconds(1.5);
    // The tolerance is just over one step of 0.02, as the climb may end a step off the half.
    EXPECT_NEAR(music->volume(), 0.5f, 0.021f);
}

TEST_F(AudioMgrTest, AudioNowTimeIsTheGameClock) {
    // The clock is frozen, so both sides compare exactly, and the 250 ms show that the fraction of
    // the second is kept.
    const Common::DateTime start = Common::TimeUtil::Make(2024, 5, 1, 12, 0, 0, 250);
    Common::TimeUtil::SetDeviceClock([start] { return start; });
    EXPECT_EQ(AudioMgr::GetAudioNowTime(), Common::TimeUtil::ToTimeMillisecond(start));
}

}  // namespace
