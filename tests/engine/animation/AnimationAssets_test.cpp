/*
 * Loads clips and animator controllers by path from files, both directly and through component
 * fields, and checks that bad or absent files give null. A fresh temporary folder is the resources
 * root for each test. The resources resolver goes in after the base set-up, because that has just
 * installed the empty map-backed one.
 */
#include "engine/animation/AnimationAssets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "AnimationTestSupport.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/ResourcesResolver.h"
#include "engine/core/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class AnimationAssetsTest : public animtest::AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        static int counter = 0;
        // The process id keeps parallel runs apart, the counter the tests of one process.
        root = fs::temp_directory_path() /
               ("cove-anim-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids come round again, so a folder left under the same name is cleared first.
        fs::remove_all(root);
        fs::create_directories(root / "Anim");
        Resources::SetRoot(root.string());
        InstallResourcesResolver();
    }
    void TearDown() override {
        Resources::SetRoot("");
        std::error_code ec;
        // With an error_code a failed removal does not throw out of the teardown.
        fs::remove_all(root, ec);
        AnimationTest::TearDown();
    }
    void Write(const std::string& file, const std::string& text) {
        // The folder part of `file` must exist already; SetUp makes just Anim.
        std::ofstream(root / file, std::ios::binary) << text;
    }

    fs::path root;
};

TEST_F(AnimationAssetsTest, ClipsAndControllersLoadFromTheResourcesFolder) {
    Write("Anim/Door_Open.anim.json",
          R"({"curves": [{"path": "Door", "property": "localPosition.y", "keys": [[0, 0], [1, 2]]}]})");
    Write("Anim/Door.controller.json", R"({"states": [{"name": "Open", "clip": "Anim/Door_Open"}]})");

    auto clip = Resources::Load<AnimationClip>("Anim/Door_Open");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "Door_Open");  // named after its file
    auto controller = Resources::Load<AnimatorController>("Anim/Door");
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->name, "Door");
    EXPECT_EQ(controller->states[0].clip, clip);  // the one loaded clip, shared

    // Template fields reach them through the resources resolver.
    GameObject* gate = GameObject::Create("Gate");
    // The name matches the curve's path "Door", which is looked up below the object that carries
    // the component.
    GameObject* door = GameObject::Create("Door", gate->transform());
    Json fields = Json::parse(R"({"controller": "Anim/Door"})");
    FieldReader reader(fields, "Animator", gate);
    auto* animator = gate->AddComponent<Animator>();
    animator->ReadFields(reader);
    EXPECT_TRUE(reader.errors().empty());
    EXPECT_EQ(animator->runtimeAnimatorController(), controller);

    Json legacy = Json::parse(R"({"clips": ["Anim/Door_Open"], "playAutomatically": false})");
    FieldReader legacyReader(legacy, "Animation", gate);
    auto* animation = gate->AddComponent<Animation>();
    animation->ReadFields(legacyReader);
    EXPECT_TRUE(legacyReader.errors().empty());
    ASSERT_EQ(animation->GetClipCount(), 1);
    EXPECT_EQ(animation->GetClip("Door_Open"), clip);
    EXPECT_TRUE(animation->Play("Door_Open"));
    Frame(0.25f);
    Frame(0.25f);
    // The first frame draws time 0 and the second 0.25 s; on a line from 0 to 2 over 1 s that is
    // 0.5.
    EXPECT_FLOAT_EQ(door->transform()->localPosition().y, 0.5f);
}

TEST_F(AnimationAssetsTest, BrokenFilesLoadAsNothingWithALogLine) {
    // This one is valid JSON with a number as the property name; the controller below breaks off
    // inside its list, so it already fails to parse.
    Write("Anim/Bad.anim.json", R"({"curves": [{"property": 3}]})");
    Write("Anim/Torn.controller.json", R"({"states": [)");
    LogCapture log;
    EXPECT_EQ(Resources::Load<AnimationClip>("Anim/Bad"), nullptr);
    EXPECT_TRUE(log.Contains("AnimationClip 'Bad'"));
    EXPECT_EQ(Resources::Load<AnimatorController>("Anim/Torn"), nullptr);
    EXPECT_TRUE(log.Contains("Torn"));
    EXPECT_EQ(Resources::Load<AnimationClip>("Anim/Missing"), nullptr);
}

}  // namespace
