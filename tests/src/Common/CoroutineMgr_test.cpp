/*
 * Checks the shared host object that runs delayed calls. Instance() creates the host on demand and
 * keeps it in the scene that survives loads, so a sequence started by Wait outlives the scene it
 * was started in. Wait returns a handle for Stop, and a host being destroyed takes its pending
 * sequences with it.
 */
#include "src/Common/CoroutineMgr.h"

#include <gtest/gtest.h>

#include "CommonFixture.h"
#include "engine/core/Core.h"
#include "engine/routine/Routines.h"

namespace {

using Common::CoroutineMgr;

// Looks at root objects only, across the loaded scenes. The host lives in the DontDestroyOnLoad
// scene, so the counts of 1 below need that scene to be in the list.
int CountNamed(const std::string& name) {
    int n = 0;
    for (engine::Scene* scene : engine::SceneManager::LoadedScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects())
            if (root->name() == name) ++n;
    return n;
}

using CoroutineMgrTest = common_test::CommonTest;

TEST_F(CoroutineMgrTest, OneHostKeptAcrossSceneLoads) {
    CoroutineMgr& first = CoroutineMgr::Instance();
    EXPECT_EQ(&first, &CoroutineMgr::Instance());
    EXPECT_EQ(CountNamed("CoroutineMgr"), 1);
    EXPECT_EQ(first.gameObject()->scene(), engine::SceneManager::DontDestroyOnLoadScene());
}

TEST_F(CoroutineMgrTest, SequencesSurviveSceneChanges) {
    engine::SceneManager::RegisterScene("A", [](engine::Scene&) {});
    engine::SceneManager::RegisterScene("B", [](engine::Scene&) {});
    ASSERT_TRUE(engine::SceneManager::LoadScene("A"));
    int calls = 0;
    auto handle = CoroutineMgr::Instance().Wait(0.5f, [&] { ++calls; });
    ASSERT_TRUE(engine::SceneManager::LoadScene("B"));
    // Ten frames take less than the half second asked for, so the call must still be pending after
    // the scene change.
    Frames(10);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(engine::Routines::IsRunning(handle));
    engine::Engine::Instance().RunSeconds(0.6);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(CountNamed("CoroutineMgr"), 1);
}

TEST_F(CoroutineMgrTest, AWaitOfZeroCallsOnALaterFrame) {
    int calls = 0;
    CoroutineMgr::Instance().Wait(0.0f, [&] { ++calls; });
    // Even a zero wait never calls from inside Wait itself, so a caller can finish its own setup
    // first.
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    CoroutineMgr::Instance().Wait(0.0f, nullptr);  // no action: just ends
    Frames(2);
    EXPECT_EQ(engine::Routines::Count(&CoroutineMgr::Instance()), 0u);
}

TEST_F(CoroutineMgrTest, AStoppedSequenceNeverCalls) {
    int calls = 0;
    auto handle = CoroutineMgr::Instance().Wait(0.1f, [&] { ++calls; });
    CoroutineMgr::Instance().Stop(handle);
    // Runs well past the 0.1 seconds, so a call that was merely late would show up.
    engine::Engine::Instance().RunSeconds(0.5);
    EXPECT_EQ(calls, 0);
}

TEST_F(CoroutineMgrTest, ADestroyedHostIsReplaced) {
    CoroutineMgr* first = &CoroutineMgr::Instance();
    int calls = 0;
    first->Wait(0.1f, [&] { ++calls; });
    engine::Destroy(first->gameObject());
    // Asked for again in the frame it is going away: a new host takes the new sequence.
    CoroutineMgr& second = CoroutineMgr::Instance();
    EXPECT_NE(first, &second);
    second.Wait(0.1f, [&] { calls += 10; });
    engine::Engine::Instance().RunSeconds(0.5);
    // The first host's sequence would add 1 and the second's adds 10, so 10 means only the new one
    // ran; 11 would mean the old one survived.
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(CountNamed("CoroutineMgr"), 1);
}

}  // namespace
