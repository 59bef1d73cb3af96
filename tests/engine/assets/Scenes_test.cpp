/*
 * Registers scene files with SceneManager, loads them by name and inspects the objects they
 * create. Scenes::RegisterFromFolder returns how many files it registered, which tells the tests
 * whether a file was taken, skipped or lost to an existing scene. The objects are built later, in
 * LoadScene, by whichever builder then holds the name.
 */
#include "engine/assets/Scenes.h"

#include <gtest/gtest.h>

#include "AssetsFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine::test {
namespace {

using ScenesTest = AssetsTest;

std::vector<std::string> RootNames(Scene* scene) {
    std::vector<std::string> names;
    for (GameObject* go : scene->GetRootGameObjects()) names.push_back(go->name());
    return names;
}

TEST_F(ScenesTest, SceneFilesAreRegisteredAndLoaded) {
    // The folder is relative to the Resources root. The scene is registered under the name in its
    // file, "FileMain".
    EXPECT_EQ(Scenes::RegisterFromFolder("Scenes", SceneConflict::FileWins), 1);
    ASSERT_TRUE(SceneManager::HasScene("FileMain"));
    ASSERT_TRUE(SceneManager::LoadScene("FileMain"));

    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "FileMain");
    EXPECT_EQ(RootNames(SceneManager::GetActiveScene()), (std::vector<std::string>{"Canvas"}));
    // "Managers" comes from the same file but lives in the scene that survives loads, so it is
    // missing from the active scene's roots.
    EXPECT_EQ(RootNames(SceneManager::DontDestroyOnLoadScene()), (std::vector<std::string>{"Managers"}));

    GameObject* managers = GameObject::Find("Managers");
    ASSERT_NE(managers, nullptr);
    Probe* probe = managers->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    // References in a scene start at its top: the first part names a root.
    EXPECT_EQ(probe->target.Get(), GameObject::Find("Canvas/Top"));
    EXPECT_TRUE(probe->awoken);
    // References are set before Awake runs, even across roots: the probe on "Managers" points
    // below "Canvas".
    EXPECT_TRUE(probe->targetSetAtAwake);
    // Being placed in the lasting scene doesn't wake the probe a second time.
    ASSERT_EQ(Probe::Awakes().size(), 1u);
}

TEST_F(ScenesTest, ACodeBuilderOfTheSameNameIsKept) {
    int codeBuilds = 0;
    // The counter shows which builder ran: it rises for the code builder and stays put when the
    // file builds the scene.
    SceneManager::RegisterScene("FileMain", [&](Scene&) { ++codeBuilds; });
    // Without a second argument an existing registration wins, so nothing is registered and 0
    // comes back.
    EXPECT_EQ(Scenes::RegisterFromFolder("Scenes"), 0);
    SceneManager::LoadScene("FileMain");
    EXPECT_EQ(codeBuilds, 1);
    EXPECT_EQ(GameObject::Find("Canvas"), nullptr);

    // Told so, the file replaces it; code registering afterwards replaces the file again.
    EXPECT_EQ(Scenes::RegisterFromFolder("Scenes", SceneConflict::FileWins), 1);
    SceneManager::LoadScene("FileMain");
    EXPECT_EQ(codeBuilds, 1);
    EXPECT_NE(GameObject::Find("Canvas"), nullptr);
    EXPECT_EQ(Scenes::RegisterFromFolder("Scenes"), 0);  // registered already: kept

    // RegisterScene replaces whatever holds the name, so the last code registration wins over the
    // file.
    SceneManager::RegisterScene("FileMain", [&](Scene&) { ++codeBuilds; });
    SceneManager::LoadScene("FileMain");
    EXPECT_EQ(codeBuilds, 2);
}

TEST_F(ScenesTest, BrokenSceneFilesAreSkippedWithALogLine) {
    // "Bad" is valid JSON with roots of the wrong type, "Garbage" doesn't parse, "Twin" claims a
    // name that Main.scene.json uses, and "Keeps" is usable apart from its "keep" list.
    Write("Resources/Scenes/Bad.scene.json", R"({"name": "Bad", "roots": {"not": "a list"}})");
    Write("Resources/Scenes/Garbage.scene.json", "{{{");
    Write("Resources/Scenes/Twin.scene.json", R"({"name": "FileMain", "roots": []})");
    Write("Resources/Scenes/Keeps.scene.json",
          R"({"name": "Keeps", "keep": ["Nobody"], "roots": [{"name": "A"}]})");
    LogCapture log;
    // FileWins lets a file replace a scene registered earlier, but not one from another file of
    // the same call, so "Twin" is skipped.
    EXPECT_EQ(Scenes::RegisterFromFolder("Scenes", SceneConflict::FileWins),
              2);  // Keeps, and Main before Twin
    EXPECT_FALSE(SceneManager::HasScene("Bad"));
    EXPECT_TRUE(log.Contains("'roots' should be a list"));
    EXPECT_TRUE(log.Contains("Garbage"));
    EXPECT_TRUE(log.Contains("named by an earlier file"));

    SceneManager::LoadScene("Keeps");
    // An unknown name in "keep" is logged and ignored. The scene still loads, with its root "A".
    EXPECT_TRUE(log.Contains("'keep' names no root 'Nobody'"));
    EXPECT_EQ(RootNames(SceneManager::GetActiveScene()), (std::vector<std::string>{"A"}));
}

}  // namespace
}  // namespace engine::test
