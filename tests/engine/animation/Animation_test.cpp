/*
 * Drives the Animation component frame by frame on a building whose child "Door" is moved by three
 * clips, and reads the door's x back. The clips start at 0, 10 and 20, so x tells which one drew
 * and how far it had come. The first frame after a start draws the starting time and time moves on
 * afterwards, so at speed 1 the n-th frame of 0.25 s shows (n − 1) · 0.25 s. The fixture turns
 * automatic playing off, so nothing runs until a test starts it.
 */
#include "engine/animation/Animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimationTestSupport.h"
#include "engine/core/Log.h"

using namespace engine;
using animtest::Clip;

namespace {

/// A clip named `name` moving child "Door" along x from `from` to `from + 1` over 1 s.
std::shared_ptr<AnimationClip> Move(const std::string& name, float from, const char* wrap = "Default") {
    // The joined text is a temporary that lives to the end of the full expression, so the pointer
    // stays valid while Clip reads it. `wrap` goes in unescaped and must not hold a quote.
    return Clip(("{\"wrapMode\": \"" + std::string(wrap) +
                 "\", \"curves\": [{\"path\": \"Door\", \"property\": \"localPosition.x\", \"keys\": [[0, " +
                 std::to_string(from) + "], [1, " + std::to_string(from + 1.0f) + "]]}]}")
                    .c_str(),
                name.c_str());
}

class AnimationTest : public animtest::AnimationTest {
protected:
    void SetUp() override {
        animtest::AnimationTest::SetUp();
        building = GameObject::Create("Building");
        door = GameObject::Create("Door", building->transform());
        anim = building->AddComponent<Animation>();
        anim->SetPlayAutomatically(false);
        anim->AddClip(Move("Building_12_Idle", 0.0f));
        anim->AddClip(Move("Building_12_Open", 10.0f));
        anim->AddClip(Move("Building_12_Spin", 20.0f, "Loop"));
    }
    float X() const { return door->transform()->localPosition().x; }

    GameObject* building = nullptr;
    GameObject* door = nullptr;
    Animation* anim = nullptr;
};

TEST_F(AnimationTest, ClipsKeepTheirOrderAndPlayByName) {
    std::vector<std::string> names;
    for (const auto& s : anim->states()) names.push_back(s.name());
    EXPECT_EQ(names, (std::vector<std::string>{"Building_12_Idle", "Building_12_Open", "Building_12_Spin"}));
    EXPECT_EQ(anim->GetClipCount(), 3);
    EXPECT_EQ(anim->GetState(0)->name(), "Building_12_Idle");
    // Indexes run from 0 to 2; one past the end gives null.
    EXPECT_EQ(anim->GetState(3), nullptr);
    EXPECT_EQ(anim->GetClip("Building_12_Open")->name, "Building_12_Open");
    EXPECT_EQ(anim->clip()->name, "Building_12_Idle");  // the first, without a default set

    EXPECT_FALSE(anim->isPlaying());
    EXPECT_TRUE(anim->Play("Building_12_Open"));
    EXPECT_TRUE(anim->IsPlaying("Building_12_Open"));
    Frame(0.25f);
    EXPECT_FLOAT_EQ(X(), 10.0f);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(X(), 10.25f);

    EXPECT_TRUE(anim->Play("Building_12_Idle"));  // stops the other
    EXPECT_FALSE(anim->IsPlaying("Building_12_Open"));
    // Being stopped by another clip's start also takes the state back to 0.
    EXPECT_FLOAT_EQ(anim->GetState("Building_12_Open")->time(), 0.0f);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(X(), 0.0f);
}

TEST_F(AnimationTest, OnceEndsOnItsLastFrameAndStops) {
    anim->Play("Building_12_Open");
    // These frames show 0, 0.25, 0.5 and 0.75, so the end is still ahead.
    for (int i = 0; i < 4; ++i) Frame(0.25f);
    EXPECT_TRUE(anim->isPlaying());
    Frame(0.25f);  // reaches 1 s
    EXPECT_FLOAT_EQ(X(), 11.0f);
    EXPECT_FALSE(anim->isPlaying());
    // The state's time goes back to 0, but the door stays at the last frame's 11.
    EXPECT_FLOAT_EQ(anim->GetState("Building_12_Open")->time(), 0.0f);
    // No clip here gives −5, so any write by the component would show.
    door->transform()->SetLocalPosition({-5, 0, 0});
    Frame(0.25f);
    EXPECT_FLOAT_EQ(X(), -5.0f);  // a stopped clip writes nothing
}

struct WrapCase {
    WrapMode mode;
    float xAfterSixFrames;  // 0, 0.25 ... 1.25 s into a 1 s clip from 10 to 11
    bool playing;
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class AnimationWrap : public AnimationTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(AnimationWrap, WrapModeDecidesWhatFollowsTheEnd) {
    // The mode is set on the state and decides over the clip's own, which is Default.
    anim->GetState("Building_12_Open")->SetWrapMode(GetParam().mode);
    anim->Play("Building_12_Open");
    for (int i = 0; i < 6; ++i) Frame(0.25f);
    EXPECT_FLOAT_EQ(X(), GetParam().xAfterSixFrames);
    EXPECT_EQ(anim->isPlaying(), GetParam().playing);
}

// The sixth frame lies at 1.25 s. Once ended at 1 and left x at 11; ClampForever holds 11 but
// still counts as playing; Loop wraps to 0.25; PingPong comes back to 0.75.
INSTANTIATE_TEST_SUITE_P(Modes, AnimationWrap,
                         ::testing::Values(WrapCase{WrapMode::Once, 11.0f, false},
                                           WrapCase{WrapMode::ClampForever, 11.0f, true},
                                           WrapCase{WrapMode::Loop, 10.25f, true},
                                           WrapCase{WrapMode::PingPong, 10.75f, true}));

TEST_F(AnimationTest, TheClipsOwnWrapModeAppliesByDefault) {
    anim->Play("Building_12_Spin");
    for (int i = 0; i < 7; ++i) Frame(0.25f);
    // The seventh frame lies at 1.5 s, which the clip's Loop brings to 0.5.
    EXPECT_FLOAT_EQ(X(), 20.5f);
    EXPECT_TRUE(anim->isPlaying());
}

TEST_F(AnimationTest, PlayingAPlayingClipDoesNotRestartItButRewindDoes) {
    anim->Play("Building_12_Open");
    Frame(0.25f);
    Frame(0.25f);
    anim->Play("Building_12_Open");
    Frame(0.25f);
    // The third frame shows 0.5 s; had the second Play restarted the clip, x would be 10 here.
    EXPECT_FLOAT_EQ(X(), 10.5f);
    // The clip goes on playing, from its start.
    anim->Rewind("Building_12_Open");
    Frame(0.25f);
    EXPECT_FLOAT_EQ(X(), 10.0f);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(X(), 10.25f);
}

TEST_F(AnimationTest, StopKeepsThePoseAndSampleDrawsAtOnce) {
    anim->Play("Building_12_Open");
    Frame(0.25f);
    Frame(0.25f);
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
    Frame(0.25f);
    // The last time drawn was 0.25 s, and the frame after Stop wrote nothing.
    EXPECT_FLOAT_EQ(X(), 10.25f);

    anim->Play("Building_12_Open");
    anim->GetState("Building_12_Open")->SetNormalizedTime(0.5f);
    // Draws the time just set, half of 1 s, without a frame and without moving time on.
    anim->Sample();
    EXPECT_FLOAT_EQ(X(), 10.5f);
    Frame(0.25f);  // shown at the time set, then on from there
    EXPECT_FLOAT_EQ(X(), 10.5f);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(X(), 10.75f);
}

TEST_F(AnimationTest, SpeedScalesTimeAndAnUnknownClipIsLogged) {
    anim->GetState("Building_12_Open")->SetSpeed(2.0f);
    anim->Play("Building_12_Open");
    Frame(0.25f);
    Frame(0.25f);
    // The second frame has moved by 0.25 · 2 = 0.5 s.
    EXPECT_FLOAT_EQ(X(), 10.5f);

    LogCapture log;
    EXPECT_FALSE(anim->Play("Building_12_Close"));
    EXPECT_TRUE(log.Contains("no clip 'Building_12_Close'"));
    // A Play that finds no clip leaves the running one alone.
    EXPECT_TRUE(anim->IsPlaying("Building_12_Open"));
}

TEST_F(AnimationTest, PlayAutomaticallyStartsTheDefaultClipWhenEnabled) {
    GameObject* star = GameObject::Create("Star");
    GameObject::Create("Door", star->transform());
    // Holds activation back while it exists, so the clips and the default are in place before
    // OnEnable looks for something to play. It is made with new so that the test chooses when it
    // ends.
    ActivationBatch* batch = new ActivationBatch();
    auto* a = star->AddComponent<Animation>();
    a->AddClip(Move("WinStar_Idle", 0.0f, "Loop"));
    a->AddClip(Move("WinStar", 5.0f));
    a->SetClip(a->GetClip("WinStar"));
    delete batch;  // Awake and OnEnable now
    EXPECT_TRUE(a->IsPlaying("WinStar"));
    // Without a name Play takes the default clip, not the first in the list.
    EXPECT_TRUE(a->Play());
    EXPECT_FALSE(a->IsPlaying("WinStar_Idle"));

    // Automatic playing is left on here, but with no clips there is nothing to start.
    auto* silent = GameObject::Create("Silent")->AddComponent<Animation>();
    EXPECT_FALSE(silent->isPlaying());
    LogCapture log;
    EXPECT_FALSE(silent->Play());
    EXPECT_TRUE(log.Contains("no clip to play"));
}

TEST_F(AnimationTest, NothingAdvancesWhileTheObjectIsOff) {
    anim->Play("Building_12_Open");
    Frame(0.25f);
    Frame(0.25f);
    building->SetActive(false);
    Frame(0.25f);
    Frame(0.25f);
    building->SetActive(true);
    Frame(0.25f);
    // The frames drew 0 and 0.25, then 0.5 after the pause. Had the two frames in between counted,
    // x would be 11.
    EXPECT_FLOAT_EQ(X(), 10.5f);
}

TEST_F(AnimationTest, ReadsClipsInOrderFromPaths) {
    resolver->Put<AnimationClip>("Anim/Idle", Move("Building_1_Idle", 0.0f, "Loop"));
    resolver->Put<AnimationClip>("Anim/Make", Move("Building_1_Make", 3.0f));
    // "Anim/Gone" is not in the resolver: it costs one error and is left out, while the others
    // keep their order. "clip" picks the default by the clip's name, not by its path.
    Json fields = Json::parse(R"({"clips": ["Anim/Idle", "Anim/Make", "Anim/Gone"], "clip": "Building_1_Make",
                                  "playAutomatically": false, "wrapMode": "ClampForever"})");
    FieldReader reader(fields, "Animation", nullptr);
    auto component = ComponentRegistry::Create("Animation");
    ASSERT_NE(component, nullptr);
    component->ReadFields(reader);
    ASSERT_EQ(reader.errors().size(), 1u);
    EXPECT_NE(reader.errors()[0].find("Anim/Gone"), std::string::npos);
    EXPECT_TRUE(reader.UnreadFields().empty());
    auto* a = static_cast<Animation*>(component.get());
    ASSERT_EQ(a->GetClipCount(), 2);
    EXPECT_EQ(a->GetState(1)->name(), "Building_1_Make");
    EXPECT_EQ(a->clip()->name, "Building_1_Make");
    EXPECT_FALSE(a->playAutomatically());
    // The component's mode reaches its states and wins over the Loop of the clip itself.
    EXPECT_EQ(a->GetState(0)->wrapMode(), WrapMode::ClampForever);
}

}  // namespace
